/*
 * Regroups a grid's cells by word number and checks the shape of each word and, for a level, its
 * spelling. CollectWords applies the per-cell rules and builds the word map; both public checks
 * start from it, each with a walk of its own. When both are used, CheckGridInvariants belongs
 * first, because it alone compares the row widths, which the walk takes from row 0, and proves
 * that letter positions have no gaps. The first broken rule throws, so a message names one problem
 * at a time.
 */
#include "crossword/GridInvariants.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "crossword/Letters.h"

namespace {

// One cell as seen by one word. A cell where two words cross yields two claims, one under each
// word, both with the same letter.
struct Claim {
    int32_t row, col, indexOfLetter;
    std::string letter;
};

// `down` is set by the first node met for the word. The claims stand in scan order, row by row,
// until someone sorts them.
struct WordCells {
    bool down = false;
    std::vector<Claim> claims;
};

[[noreturn]] void Fail(std::string_view assetName, const std::string& rule) {
    throw GridAssetError(std::string(assetName) + ": " + rule);
}

std::string At(int32_t row, int32_t col) {
    std::string text = "(";
    text += std::to_string(row);
    text += ", ";
    text += std::to_string(col);
    text += ")";
    return text;
}

// Runs before the node enters the word map, so map keys are never negative and the lowest possible
// one is 0.
void CheckNode(std::string_view assetName, const CrosswordCellNode& node, int32_t row, int32_t col) {
    if (node.index < 0 || node.indexOfLetter < 0)
        Fail(assetName, "cell " + At(row, col) + " has a negative word number or letter position");
    if (node.isStartOfWord != (node.indexOfLetter == 0))
        Fail(assetName, "cell " + At(row, col) + " of word " + std::to_string(node.index) +
                            " has isStartOfWord " + (node.isStartOfWord ? "true" : "false") +
                            " at letter position " + std::to_string(node.indexOfLetter));
}

// Gathers every word's cells, checking the per-cell rules on the way.
std::map<int32_t, WordCells> CollectWords(const Grid& grid, std::string_view assetName) {
    std::map<int32_t, WordCells> words;
    for (int32_t r = 0; r < grid.RowCount(); ++r) {
        // The width comes from row 0, so positions past it in a longer row would not be visited.
        // CheckGridInvariants compares all widths before it gets here.
        for (int32_t c = 0; c < grid.ColumnCount(); ++c) {
            const CrosswordCell* cell = grid.CellAt(r, c);
            if (!cell)
                continue;
            // Counted in code points and not in bytes: Ж takes two bytes in UTF-8 and is one
            // letter, while a base letter followed by a combining mark is two and is refused.
            if (Utf8ToCodePoints(cell->letter).size() != 1)
                Fail(assetName, "cell " + At(r, c) + " holds \"" + cell->letter + "\", not one letter");
            const size_t acrossCount = cell->across ? cell->across->size() : 0;
            const size_t downCount = cell->down ? cell->down->size() : 0;
            // Must come before Across() and Down() are used, as they return the first node only
            // and a second would go unnoticed.
            if (acrossCount > 1 || downCount > 1)
                Fail(assetName, "cell " + At(r, c) + " has more than one node in one direction");
            if (acrossCount + downCount == 0)
                Fail(assetName, "cell " + At(r, c) + " belongs to no word");
            for (bool down : {false, true}) {
                const CrosswordCellNode* node = down ? cell->Down() : cell->Across();
                if (!node)
                    continue;
                CheckNode(assetName, *node, r, c);
                // The first node of a word fixes its direction, and each later one must agree. If
                // word 3 is met across and then again down, even in the same cell, the grid is
                // refused.
                auto [it, added] = words.try_emplace(node->index);
                if (added)
                    it->second.down = down;
                else if (it->second.down != down)
                    Fail(assetName, "word " + std::to_string(node->index) + " runs both across and down");
                it->second.claims.push_back({r, c, node->indexOfLetter, cell->letter});
            }
        }
    }
    return words;
}

// Once sorted, claim k must be letter k and lie k cells from the first. There is at least one
// claim, because CollectWords adds one whenever it creates a word, so claims[0] exists and size()
// - 1 cannot wrap.
void CheckWordShape(std::string_view assetName, int32_t index, WordCells& word) {
    auto& claims = word.claims;
    std::sort(claims.begin(), claims.end(),
              [](const Claim& a, const Claim& b) { return a.indexOfLetter < b.indexOfLetter; });
    const std::string name = "word " + std::to_string(index);
    for (size_t k = 0; k < claims.size(); ++k) {
        // Catches gaps and repeats alike: positions 0, 1, 3 and positions 0, 1, 1 both fail at k =
        // 2. The message lists all of them.
        if (claims[k].indexOfLetter != static_cast<int32_t>(k)) {
            std::string positions;
            for (const Claim& claim : claims)
                positions += (positions.empty() ? "" : ", ") + std::to_string(claim.indexOfLetter);
            Fail(assetName, name + " has letter positions " + positions + ", not 0 to " +
                                std::to_string(claims.size() - 1));
        }
        const int32_t k32 = static_cast<int32_t>(k);
        // For an across word starting at (2, 3), letter 2 must be at (2, 5); for a down word, at
        // (4, 3). Letter 0 is compared with itself, so the failure below has k of at least 1 and
        // its k - 1 is a real position.
        const int32_t wantRow = claims[0].row + (word.down ? k32 : 0);
        const int32_t wantCol = claims[0].col + (word.down ? 0 : k32);
        if (claims[k].row != wantRow || claims[k].col != wantCol)
            Fail(assetName, name + " letter " + std::to_string(k) + " is at " + At(claims[k].row, claims[k].col) +
                                ", not on the cell after letter " + std::to_string(k - 1));
    }
}

}  // namespace

void CheckGridInvariants(const Grid& grid, std::string_view assetName, bool levelSize) {
    const int32_t width = grid.ColumnCount();
    // Comes first, since everything after it relies on row 0's width holding for all rows.
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        if (static_cast<int32_t>(grid.rowList[static_cast<size_t>(r)].cells.size()) != width)
            Fail(assetName, "row " + std::to_string(r) + " has " +
                                std::to_string(grid.rowList[static_cast<size_t>(r)].cells.size()) +
                                " positions, row 0 has " + std::to_string(width));
    if (levelSize && (grid.RowCount() != Grid::LEVEL_ROWS || width != Grid::LEVEL_COLS))
        Fail(assetName, "the grid is " + std::to_string(grid.RowCount()) + " × " + std::to_string(width) +
                            ", not 10 × 14");
    auto words = CollectWords(grid, assetName);
    // The map runs in ascending order, so the first mismatch reveals the lowest missing number:
    // with words 0, 1 and 3, the loop stops at 3 and reports that 2 is skipped. A grid without
    // words passes.
    int32_t expected = 0;
    for (auto& [index, word] : words) {
        if (index != expected)
            Fail(assetName, "word numbers skip " + std::to_string(expected));
        CheckWordShape(assetName, index, word);
        ++expected;
    }
}

void CheckGridAgreesWithLevel(const Grid& grid, std::string_view assetName) {
    if (!grid.level)
        Fail(assetName, "the grid has no level");
    auto words = CollectWords(grid, assetName);
    const auto& levelWords = grid.level->words;
    // Equal counts, together with finding each number from 0 to n - 1 below, leave no room for an
    // extra word on the grid.
    if (words.size() != levelWords.size())
        Fail(assetName, "the grid has " + std::to_string(words.size()) + " words, its level " +
                            std::to_string(levelWords.size()));
    for (size_t w = 0; w < levelWords.size(); ++w) {
        const auto it = words.find(static_cast<int32_t>(w));
        if (it == words.end())
            Fail(assetName, "word " + std::to_string(w) + " of the level is not on the grid");
        auto claims = it->second.claims;
        // In a word that passed CheckWordShape, scan order is already letter order. The sort
        // matters when this check is called on its own.
        std::sort(claims.begin(), claims.end(),
                  [](const Claim& a, const Claim& b) { return a.indexOfLetter < b.indexOfLetter; });
        const std::vector<std::string> letters = LettersOfAnswer(levelWords[w].word);
        std::string spelled;
        for (const Claim& claim : claims)
            spelled += claim.letter;
        // Comparing the whole text catches missing and extra letters as well as wrong ones.
        if (spelled != BoardFormOfAnswer(levelWords[w].word))
            Fail(assetName, "word " + std::to_string(w) + " spells \"" + spelled + "\" on the grid, its level says \"" +
                                levelWords[w].word + "\"");
        // Positions count the letters from LettersOfAnswer, not bytes, so an answer of five
        // letters allows 0 to 4. Without a list there is nothing to check.
        if (levelWords[w].openedIndexes)
            for (int32_t opened : *levelWords[w].openedIndexes)
                if (opened < 0 || opened >= static_cast<int32_t>(letters.size()))
                    Fail(assetName, "word " + std::to_string(w) + " opens letter position " + std::to_string(opened) +
                                        " of " + std::to_string(letters.size()));
    }
}
