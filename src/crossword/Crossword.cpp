#include "crossword/Crossword.h"

#include <algorithm>

#include "crossword/CrosswordUtils.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view ACROSS = "across";
constexpr std::string_view DOWN = "down";

struct Box {
    int32_t top, left, bottom, right;
    int32_t Rows() const { return bottom - top + 1; }
    int32_t Cols() const { return right - left + 1; }
};

}  // namespace

Crossword::Crossword(const std::vector<std::string>& wordsIn, IRandom& shared, IRandom& order)
    : grid(GRID_ROWS, GRID_COLS), shared_(shared), order_(order) {
    for (size_t i = 0; i < wordsIn.size(); ++i)
        wordElements.emplace_back(wordsIn[i], static_cast<int32_t>(i));
    // Longest first; words of equal length keep their input order.
    std::stable_sort(wordElements.begin(), wordElements.end(), [](const WordElement& a, const WordElement& b) {
        return a.letters.size() > b.letters.size();
    });
}

std::optional<Grid> Crossword::GetGridWithMaximizedIntersections(int32_t maxTries) {
    int32_t attempt = 1;
    for (; attempt <= maxTries; ++attempt) {
        std::optional<Grid> result = GetGrid(1);
        if (!result)
            continue;
        tryBuildCount = attempt;
        if (result->intersections < 1)
            return std::nullopt;
        return result;
    }
    tryBuildCount = attempt;
    return std::nullopt;
}

std::optional<Grid> Crossword::GetGrid(int32_t maxTries) {
    badWords.clear();
    if (maxTries < 1 || wordElements.empty())
        return std::nullopt;
    for (int32_t t = 0; t < maxTries; ++t) {
        bool firstWordFits = true;
        std::optional<Grid> result = Try(firstWordFits);
        if (result)
            badWords.clear();
        if (result || !firstWordFits)
            return result;
    }
    return std::nullopt;
}

// One try; on failure badWords holds the try's last pass.
std::optional<Grid> Crossword::Try(bool& firstWordFits) {
    Clear();
    const std::string direction = RandomDirection();
    const WordElement& first = wordElements.front();
    const int32_t length = static_cast<int32_t>(first.letters.size());
    int32_t row = GRID_ROWS / 2;
    int32_t col = grid.ColumnCount() / 2;
    if (direction == ACROSS)
        col -= length / 2;
    else
        row -= length / 2;
    if (CanPlaceWordAt(first.letters, row, col, direction) == -1) {
        badWords.push_back(first);
        firstWordFits = false;
        return std::nullopt;
    }
    PlaceWordAt(first, first.index, row, col, direction);
    Box box{row, col, row + (direction == DOWN ? length - 1 : 0), col + (direction == ACROSS ? length - 1 : 0)};
    int32_t crossings = 0;

    // The remaining words in random order: each gets a key, then a stable sort.
    std::vector<std::pair<int, WordElement>> keyed;
    for (size_t i = 1; i < wordElements.size(); ++i)
        keyed.emplace_back(order_.Range(0, 2147483647), wordElements[i]);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<WordElement>> passes(1);
    for (auto& entry : keyed)
        passes[0].push_back(std::move(entry.second));

    for (size_t p = 0; p < passes.size(); ++p) {
        bool placedAny = false;
        for (size_t w = 0; w < passes[p].size(); ++w) {
            const WordElement word = passes[p][w];  // a copy: passes may grow below
            std::optional<WordPosition> position = FindBestPositionForWord(word);
            if (!position) {
                if (p + 1 == passes.size())
                    passes.emplace_back();
                passes[p + 1].push_back(word);
                continue;
            }
            PlaceWordAt(word, word.index, position->row, position->col, position->direction);
            const int32_t len = static_cast<int32_t>(word.letters.size());
            box.top = std::min(box.top, position->row);
            box.left = std::min(box.left, position->col);
            if (position->direction == ACROSS) {
                box.bottom = std::max(box.bottom, position->row);
                box.right = std::max(box.right, position->col + len - 1);
            } else {
                box.bottom = std::max(box.bottom, position->row + len - 1);
                box.right = std::max(box.right, position->col);
            }
            crossings += position->intersections;
            placedAny = true;
            if (stopOversizedTries && (box.Rows() > GRID_ROWS_MAX || box.Cols() > GRID_COLS_MAX)) {
                badWords.assign(passes[p].begin() + static_cast<std::ptrdiff_t>(w), passes[p].end());
                if (p + 1 < passes.size())
                    badWords.insert(badWords.end(), passes[p + 1].begin(), passes[p + 1].end());
                return std::nullopt;
            }
        }
        if (!placedAny) {
            badWords = passes.back();
            return std::nullopt;
        }
    }
    Grid cut = MinimizeGrid(box.top, box.bottom, box.left, box.right);
    Log::Info(std::to_string(cut.RowCount()) + " " + std::to_string(cut.ColumnCount()));
    cut.intersections = crossings;
    if (cut.RowCount() <= GRID_ROWS_MAX && cut.ColumnCount() <= GRID_COLS_MAX)
        return NormalizeGrid(cut);
    badWords = passes.back();
    return std::nullopt;
}

int32_t Crossword::CanPlaceWordAt(const std::string& word, int32_t row, int32_t col, std::string_view direction) const {
    return CanPlaceWordAt(SplitLetters(word), row, col, direction);
}

int32_t Crossword::CanPlaceWordAt(const std::vector<std::string>& letters, int32_t row, int32_t col,
                                  std::string_view direction) const {
    const int32_t rows = grid.RowCount();
    if (row < 0 || row >= rows || col < 0 || col >= static_cast<int32_t>(grid.rowList[row].cells.size()))
        return -1;
    const bool across = direction == ACROSS;
    if (!across && direction != DOWN)
        return 0;
    const int32_t length = static_cast<int32_t>(letters.size());
    auto holds = [&](int32_t r, int32_t c, int32_t k) {
        const CrosswordCell* cell = grid.CellAt(r, c);
        return cell && cell->letter == letters[static_cast<size_t>(k)];
    };
    auto occupied = [&](int32_t r, int32_t c) { return grid.CellAt(r, c) != nullptr; };
    if (across) {
        const int32_t width = static_cast<int32_t>(grid.rowList[row].cells.size());
        if (col + length > width)
            return -1;
        if (col >= 1 && occupied(row, col - 1))
            return -1;
        if (col + length < width && occupied(row, col + length))
            return -1;
        for (int32_t k = 0; row >= 1 && k < length; ++k)
            if (occupied(row - 1, col + k) && !holds(row, col + k, k))
                return -1;
        for (int32_t k = 0; row + 1 < rows && k < length; ++k)
            if (occupied(row + 1, col + k) && !holds(row, col + k, k))
                return -1;
    } else {
        if (row + length > rows)
            return -1;
        if (row >= 1 && occupied(row - 1, col))
            return -1;
        if (row + length < rows && occupied(row + length, col))
            return -1;
        for (int32_t k = 0; col >= 1 && k < length; ++k)
            if (occupied(row + k, col - 1) && !holds(row + k, col, k))
                return -1;
        for (int32_t k = 0; k < length && col + 1 < static_cast<int32_t>(grid.rowList[row + k].cells.size()); ++k)
            if (occupied(row + k, col + 1) && !holds(row + k, col, k))
                return -1;
    }
    int32_t crossings = 0;
    for (int32_t k = 0; k < length; ++k) {
        const int32_t r = across ? row : row + k;
        const int32_t c = across ? col + k : col;
        // A word never runs along cells that already carry a word in its own
        // direction: it would take over that word's nodes and the word would
        // vanish from the grid (BOAT, TO, TOE: TOE laid down over TO).
        if (const CrosswordCell* cell = grid.CellAt(r, c); cell && (across ? cell->Across() : cell->Down()))
            return -1;
        const int32_t count = CanPlaceCharAt(letters[static_cast<size_t>(k)], r, c);
        if (count == -1)
            return -1;
        crossings += count;
    }
    return crossings;
}

int32_t Crossword::CanPlaceCharAt(const std::string& letter, int32_t row, int32_t col) const {
    const CrosswordCell* cell = grid.CellAt(row, col);
    if (!cell)
        return 0;
    return cell->letter == letter ? 1 : -1;
}

void Crossword::PlaceWordAt(const WordElement& word, int32_t index, int32_t row, int32_t col,
                            std::string_view direction) {
    const bool across = direction == ACROSS;
    if (!across && direction != DOWN)
        return;
    for (int32_t k = 0; k < static_cast<int32_t>(word.letters.size()); ++k)
        AddCellToGrid(word, index, k, across ? row : row + k, across ? col + k : col, direction);
}

void Crossword::AddCellToGrid(const WordElement& word, int32_t index, int32_t k, int32_t row, int32_t col,
                              std::string_view direction) {
    const std::string& letter = word.letters[static_cast<size_t>(k)];
    auto& slot = grid.rowList[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
    if (!slot || slot->letter.empty()) {
        slot = std::make_shared<CrosswordCell>(letter);
        charIndex[letter].emplace_back(row, col);
    }
    std::vector<CrosswordCellNode> nodes{CrosswordCellNode(k == 0, index, k)};
    if (direction == DOWN)
        slot->down = std::move(nodes);
    else
        slot->across = std::move(nodes);
}

std::optional<WordPosition> Crossword::FindBestPositionForWord(const WordElement& word) {
    std::vector<WordPosition> candidates;
    for (int32_t i = 0; i < static_cast<int32_t>(word.letters.size()); ++i) {
        auto it = charIndex.find(word.letters[static_cast<size_t>(i)]);
        if (it == charIndex.end())
            continue;
        for (const RowColumnPair& at : it->second) {
            const int32_t across = CanPlaceWordAt(word.letters, at.row, at.col - i, ACROSS);
            const int32_t down = CanPlaceWordAt(word.letters, at.row - i, at.col, DOWN);
            if (across != -1)
                candidates.emplace_back(across, at.row, at.col - i, std::string(ACROSS));
            if (down != -1)
                candidates.emplace_back(down, at.row - i, at.col, std::string(DOWN));
        }
    }
    if (candidates.empty())
        return std::nullopt;
    return CrosswordUtils::Shuffle(candidates, shared_).front();
}

std::string Crossword::RandomDirection() {
    return std::string(shared_.Range(0, 2) == 0 ? ACROSS : DOWN);
}

Grid Crossword::MinimizeGrid(int32_t rowMin, int32_t rowMax, int32_t colMin, int32_t colMax) const {
    Grid cut(rowMax - rowMin + 1, colMax - colMin + 1);
    for (int32_t i = 0; i < cut.RowCount(); ++i)
        for (int32_t j = 0; j < cut.ColumnCount(); ++j)
            cut.rowList[i].cells[j] = grid.rowList[rowMin + i].cells[colMin + j];
    return cut;
}

Grid Crossword::NormalizeGrid(const Grid& layout) {
    Grid out(GRID_ROWS_MAX, GRID_COLS_MAX);
    const int32_t rows = layout.RowCount();
    const int32_t cols = layout.ColumnCount();
    const int32_t top = (GRID_ROWS_MAX - rows) / 2;
    const int32_t left = (GRID_COLS_MAX - cols) / 2;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols && j < static_cast<int32_t>(layout.rowList[i].cells.size()); ++j)
            if (top + i >= 0 && top + i < GRID_ROWS_MAX && left + j >= 0 && left + j < GRID_COLS_MAX)
                out.rowList[top + i].cells[left + j] = layout.rowList[i].cells[j];
    out.intersections = layout.intersections;
    return out;
}

void Crossword::Clear() {
    for (CrosswordCellRow& row : grid.rowList)
        for (auto& cell : row.cells)
            cell.reset();
    charIndex.clear();
}
