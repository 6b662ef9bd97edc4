/*
 * Looks for a crossword layout by depth-first search, laying one word at a time on a scratch board
 * so that it crosses words already there. SearchLayout turns away hopeless input, replaces letters
 * by numbers and starts a Search. Run lays the first word, and Grow tries the possible moves,
 * calling itself after each Place and undoing it with Remove, strictly in reverse order. Keys of
 * partial layouts already entered keep the search from exploring the same one again by another
 * order of moves. ToGrid then moves the best complete layout to the middle of a level-sized grid.
 */
#include "crossword/LayoutSearch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <unordered_set>

#include "crossword/Letters.h"

namespace {

// The values index owner_ and go into the placement keys, so they must stay 0 and 1.
enum Direction : int8_t { ACROSS = 0, DOWN = 1 };

// Row and column are those of the first letter on the scratch board, not on the finished grid.
// `crossings` counts the words already laid when this one was added, so it depends on the order of
// laying.
struct Placement {
    int32_t word = -1, row = 0, col = 0;
    Direction direction = ACROSS;
    int32_t crossings = 0;
};

// The SplitMix64 mixing step, where unsigned overflow simply wraps. Without it, XORing the packed
// placements would confuse layouts: word 1 in column 5 with word 2 in column 6 would give the same
// key as the two columns swapped.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A partial layout is the set of its placements; its key is the XOR of one
// random-looking number per placement, so the order they were made in does not
// matter.
uint64_t PlacementKey(const Placement& p) {
    // The fields take separate bit ranges: word from bit 48, row from bit 32, column from bit 8,
    // direction at the bottom. Crossings are left out on purpose, since the same layout reached in
    // another order can spread them differently over its words.
    return Mix((static_cast<uint64_t>(p.word) << 48) ^ (static_cast<uint64_t>(p.row) << 32) ^
               (static_cast<uint64_t>(p.col) << 8) ^ static_cast<uint64_t>(p.direction));
}

class Search {
public:
    // The board is three boxes high and wide, and the first word starts one box in from the top
    // and left. With 10 rows it starts at row 10 of 30, and a box holding that row reaches from
    // row 1 to row 19 at most. The initializers rely on the member order: letter_ needs rows_ and
    // cols_, and owner_ needs letter_.
    Search(const std::vector<std::vector<int32_t>>& words, const LayoutSearchOptions& options)
        : words_(words), options_(options), rows_(3 * options.maxRows), cols_(3 * options.maxCols),
          letter_(static_cast<size_t>(rows_ * cols_), -1), owner_{std::vector<int8_t>(letter_.size(), -1),
                                                                  std::vector<int8_t>(letter_.size(), -1)} {}

    // Runs the search from the longest word (the first of equals) laid at a
    // fixed place, across and then down.
    LayoutSearchOutcome Run() {
        int32_t first = 0;
        for (int32_t w = 1; w < static_cast<int32_t>(words_.size()); ++w)
            if (words_[w].size() > words_[first].size())
                first = w;
        const int32_t length = static_cast<int32_t>(words_[first].size());
        // A fixed start is enough for each direction because only relative positions count; ToGrid
        // recentres the result.
        for (Direction direction : {ACROSS, DOWN}) {
            // A word of 12 letters fits across 14 columns but not down 10 rows. SearchLayout has
            // already refused words that fit neither way.
            if (length > (direction == ACROSS ? options_.maxCols : options_.maxRows))
                continue;
            Placement start{first, options_.maxRows, options_.maxCols, direction, 0};
            const uint64_t key = PlacementKey(start);
            if (!seen_.insert(key).second)
                continue;
            // The first word counts as a step but is not held against the limit: with maxSteps at
            // 1 it is still laid, and the first new move after it ends the search.
            ++steps_;
            Place(start);
            const bool stop = Grow(key);
            Remove(start);
            if (stop)
                break;
        }
        // Tested before gaveUp_: a search for the most crossings that runs out of steps after
        // completing a layout still reports that layout.
        if (best_)
            return LayoutSearchOutcome::Found;
        return gaveUp_ ? LayoutSearchOutcome::GaveUp : LayoutSearchOutcome::NoLayout;
    }

    int64_t Steps() const { return steps_; }
    const std::optional<std::vector<Placement>>& Best() const { return best_; }

private:
    int32_t Length(int32_t word) const { return static_cast<int32_t>(words_[word].size()); }
    bool Inside(int32_t r, int32_t c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    size_t At(int32_t r, int32_t c) const { return static_cast<size_t>(r * cols_ + c); }
    // Off the board counts as free, so neighbours of a cell on the edge need no test of their own.
    bool Occupied(int32_t r, int32_t c) const { return Inside(r, c) && letter_[At(r, c)] >= 0; }

    // The generator's rules: the word stays clear of other words end to end,
    // touches them sideways only where it crosses them, never overwrites a
    // different letter and never runs along a cell that already carries a word
    // in its own direction. Returns the crossings, or -1 when it may not lie there.
    int32_t Crossings(int32_t word, int32_t row, int32_t col, Direction direction) const {
        // One of the two is 1 and the other 0. Along the word the step is (dr, dc); swapped, as
        // (dc, dr), it leads to the cells at its sides.
        const int32_t dr = direction == DOWN, dc = direction == ACROSS;
        const int32_t length = Length(word);
        // If both ends are on the board, so is everything between, and At() needs no further test.
        if (!Inside(row, col) || !Inside(row + dr * (length - 1), col + dc * (length - 1)))
            return -1;
        // The cells just before and after the word must be free, or it would read as part of a
        // longer one.
        if (Occupied(row - dr, col - dc) || Occupied(row + dr * length, col + dc * length))
            return -1;
        int32_t crossings = 0;
        for (int32_t k = 0; k < length; ++k) {
            const int32_t r = row + dr * k, c = col + dc * k;
            const size_t at = At(r, c);
            if (letter_[at] >= 0) {
                // An equal letter is not enough. Laying CAT along the last three cells of SCAT
                // matches every letter but is refused, because those cells already carry a word in
                // that direction.
                if (letter_[at] != words_[word][k] || owner_[direction][at] >= 0)
                    return -1;
                // Sideways neighbours are tested for empty cells only, as the word crossed here
                // naturally occupies some of them.
                ++crossings;
            } else if (Occupied(r - dc, c - dr) || Occupied(r + dc, c + dr)) {
                return -1;
            }
        }
        return crossings;
    }

    // Expects a placement that Crossings accepted; a crossed cell is then rewritten with the
    // letter number it already has.
    void Place(const Placement& p) {
        const int32_t dr = p.direction == DOWN, dc = p.direction == ACROSS;
        for (int32_t k = 0; k < Length(p.word); ++k) {
            const size_t at = At(p.row + dr * k, p.col + dc * k);
            letter_[at] = words_[p.word][k];
            owner_[p.direction][at] = static_cast<int8_t>(p.word);
        }
        placed_.push_back(p);
        crossings_ += p.crossings;
        top_ = std::min(top_, p.row), left_ = std::min(left_, p.col);
        bottom_ = std::max(bottom_, p.row + dr * (Length(p.word) - 1));
        right_ = std::max(right_, p.col + dc * (Length(p.word) - 1));
        // Saved so that Remove can return to the earlier box, which cannot be worked out from the
        // removed word alone.
        boxes_.push_back({top_, left_, bottom_, right_});
    }

    // `p` must be the placement laid last, because the ends of placed_ and boxes_ are dropped
    // without a look at `p`.
    void Remove(const Placement& p) {
        const int32_t dr = p.direction == DOWN, dc = p.direction == ACROSS;
        const int other = p.direction == ACROSS ? DOWN : ACROSS;
        for (int32_t k = 0; k < Length(p.word); ++k) {
            const size_t at = At(p.row + dr * k, p.col + dc * k);
            owner_[p.direction][at] = -1;
            // A crossed cell still belongs to the other word and keeps its letter.
            if (owner_[other][at] < 0)
                letter_[at] = -1;
        }
        placed_.pop_back();
        crossings_ -= p.crossings;
        boxes_.pop_back();
        if (boxes_.empty()) {
            // Back to the extremes, so that the next first word sets the box from its own ends.
            top_ = left_ = INT32_MAX, bottom_ = right_ = INT32_MIN;
        } else {
            top_ = boxes_.back()[0], left_ = boxes_.back()[1], bottom_ = boxes_.back()[2], right_ = boxes_.back()[3];
        }
    }

    // The box floats: only the extent of the whole layout counts, not where it lies. If the layout
    // spans columns 5 to 16 and a word would reach column 19, the width becomes 15 and is too much
    // for 14.
    bool FitsBox(const Placement& p) const {
        const int32_t dr = p.direction == DOWN, dc = p.direction == ACROSS;
        const int32_t top = std::min(top_, p.row), left = std::min(left_, p.col);
        const int32_t bottom = std::max(bottom_, p.row + dr * (Length(p.word) - 1));
        const int32_t right = std::max(right_, p.col + dc * (Length(p.word) - 1));
        return bottom - top + 1 <= options_.maxRows && right - left + 1 <= options_.maxCols;
    }

    // Every place where `word` crosses the layout and keeps it inside the box.
    std::vector<Placement> Moves(int32_t word) const {
        std::vector<Placement> moves;
        for (const Placement& on : placed_) {
            const int32_t dr = on.direction == DOWN, dc = on.direction == ACROSS;
            const Direction crossing = on.direction == ACROSS ? DOWN : ACROSS;
            for (int32_t k = 0; k < Length(on.word); ++k) {
                const int32_t r = on.row + dr * k, c = on.col + dc * k;
                // Letter `i` is put on the shared cell, and the start is found by stepping back
                // `i` cells: crossing row 10 downward with letter 2 starts the word at row 8.
                for (int32_t i = 0; i < Length(word); ++i) {
                    if (words_[word][i] != words_[on.word][k])
                        continue;
                    Placement p{word, crossing == DOWN ? r - i : r, crossing == ACROSS ? c - i : c, crossing, 0};
                    // Tested first because it needs no look at the cells, while Crossings walks
                    // the whole word.
                    if (!FitsBox(p))
                        continue;
                    p.crossings = Crossings(word, p.row, p.col, p.direction);
                    if (p.crossings < 1)
                        continue;
                    // A place crossing two laid words is found twice; keep it once.
                    if (std::none_of(moves.begin(), moves.end(), [&](const Placement& m) {
                            return m.row == p.row && m.col == p.col && m.direction == p.direction;
                        }))
                        moves.push_back(p);
                }
            }
        }
        return moves;
    }

    // Returns true when the search should stop (done, or out of steps).
    bool Grow(uint64_t key) {
        if (placed_.size() == words_.size()) {
            // The strict comparison keeps the earliest of equally good layouts. Copying placed_ is
            // necessary, as it is emptied again while the search unwinds.
            if (!best_ || crossings_ > bestCrossings_) {
                best_ = placed_;
                bestCrossings_ = crossings_;
            }
            // Any complete layout ends a plain search; a search for the most crossings goes on to
            // compare the rest.
            return !options_.mostCrossings;
        }
        std::vector<bool> laid(words_.size(), false);
        for (const Placement& p : placed_)
            laid[static_cast<size_t>(p.word)] = true;
        // The words with the fewest places first: a word that fits in one place
        // only is best laid at once. Of one word, the places with most crossings first.
        std::vector<std::vector<Placement>> byWord;
        for (int32_t w = 0; w < static_cast<int32_t>(words_.size()); ++w) {
            if (laid[static_cast<size_t>(w)])
                continue;
            std::vector<Placement> moves = Moves(w);
            // Not a dead end: a word with no place now may get one once another word is down.
            if (moves.empty())
                continue;
            std::stable_sort(moves.begin(), moves.end(),
                             [](const Placement& a, const Placement& b) { return a.crossings > b.crossings; });
            byWord.push_back(std::move(moves));
        }
        // Both sorts are stable, so ties fall back on input order and the same words give the same
        // result.
        std::stable_sort(byWord.begin(), byWord.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
        for (const std::vector<Placement>& moves : byWord) {
            for (const Placement& move : moves) {
                // XOR adds the move to the key, so laying A then B gives the same key as B then A.
                const uint64_t next = key ^ PlacementKey(move);
                // Keys stay in seen_ after the move is undone. This keeps the loop over all
                // remaining words affordable, since most orders lead back to a layout already
                // explored.
                if (!seen_.insert(next).second)
                    continue;
                // A limit of 0 or less means none. Returning true ends each level of Grow in turn.
                if (options_.maxSteps > 0 && steps_ >= options_.maxSteps) {
                    gaveUp_ = true;
                    return true;
                }
                ++steps_;
                Place(move);
                const bool stop = Grow(next);
                // Undone before `stop` is tested, so the board is restored on the way out as well.
                Remove(move);
                if (stop)
                    return true;
            }
        }
        return false;
    }

    // A reference, so the caller's list must outlive the Search.
    const std::vector<std::vector<int32_t>>& words_;
    const LayoutSearchOptions options_;
    const int32_t rows_, cols_;
    std::vector<int32_t> letter_;              // letter number per cell, -1 when empty
    // A crossed cell has both entries set, and letter_ is -1 exactly where both are -1.
    std::vector<int8_t> owner_[2];             // word across / down through each cell, -1 for none
    std::vector<Placement> placed_;
    std::vector<std::array<int32_t, 4>> boxes_;  // the bounding box after each placement
    int32_t top_ = INT32_MAX, left_ = INT32_MAX, bottom_ = INT32_MIN, right_ = INT32_MIN;
    // Each crossing is counted once, by the later of its two words, so the total is the same for
    // any order of laying. This is what allows seen_ to skip other orders.
    int32_t crossings_ = 0;
    std::unordered_set<uint64_t> seen_;
    int64_t steps_ = 0;
    bool gaveUp_ = false;
    std::optional<std::vector<Placement>> best_;
    int32_t bestCrossings_ = -1;
};

Grid ToGrid(const std::vector<Placement>& placements, const std::vector<std::vector<std::string>>& letters) {
    int32_t top = INT32_MAX, left = INT32_MAX, bottom = INT32_MIN, right = INT32_MIN;
    for (const Placement& p : placements) {
        const int32_t length = static_cast<int32_t>(letters[static_cast<size_t>(p.word)].size());
        top = std::min(top, p.row), left = std::min(left, p.col);
        bottom = std::max(bottom, p.row + (p.direction == DOWN ? length - 1 : 0));
        right = std::max(right, p.col + (p.direction == ACROSS ? length - 1 : 0));
    }
    // Centred as the generator centres its layouts: an odd margin leaves the
    // extra row at the bottom and the extra column at the right.
    const int32_t rowShift = (Grid::LEVEL_ROWS - (bottom - top + 1)) / 2 - top;
    // A layout in columns 12 to 20 is 9 wide: (14 - 9) / 2 - 12 = -10 moves it to columns 2 to 10,
    // with 2 free on the left and 3 on the right.
    const int32_t colShift = (Grid::LEVEL_COLS - (right - left + 1)) / 2 - left;
    Grid grid(Grid::LEVEL_ROWS, Grid::LEVEL_COLS);
    for (const Placement& p : placements) {
        const std::vector<std::string>& word = letters[static_cast<size_t>(p.word)];
        for (int32_t k = 0; k < static_cast<int32_t>(word.size()); ++k) {
            const int32_t r = p.row + rowShift + (p.direction == DOWN ? k : 0);
            const int32_t c = p.col + colShift + (p.direction == ACROSS ? k : 0);
            // In range without a test, because the search kept the layout within a box no larger
            // than the level grid.
            auto& slot = grid.rowList[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
            // The second word at a crossing finds the cell made by the first and only adds its own
            // node; the search made sure that the letters agree.
            if (!slot)
                slot = std::make_shared<CrosswordCell>(word[static_cast<size_t>(k)]);
            // The word number is the word's place in the caller's list, so the numbers run from 0
            // without gaps, as CheckGridInvariants demands.
            std::vector<CrosswordCellNode> nodes{CrosswordCellNode(k == 0, p.word, k)};
            (p.direction == ACROSS ? slot->across : slot->down) = std::move(nodes);
        }
        grid.intersections += p.crossings;
    }
    return grid;
}

// Whether the words form one group when two words are joined by a shared
// letter: a layout must cross every word, so a word or group sharing nothing
// with the rest can never be laid.
bool LettersJoinAllWords(const std::vector<std::vector<int32_t>>& words) {
    // Spreads out from word 0, so there must be at least one word. With CAT, TOP and DIM, CAT
    // reaches TOP through T but nothing reaches DIM, so 2 of 3 are found and the answer is false.
    std::vector<bool> reached(words.size(), false);
    std::vector<size_t> queue{0};
    reached[0] = true;
    // The queue grows while it is being read, hence indexes instead of iterators.
    for (size_t q = 0; q < queue.size(); ++q)
        for (size_t w = 0; w < words.size(); ++w)
            if (!reached[w] && std::any_of(words[queue[q]].begin(), words[queue[q]].end(), [&](int32_t letter) {
                    return std::find(words[w].begin(), words[w].end(), letter) != words[w].end();
                })) {
                // Marked when queued, so each word enters once and the queue's size equals the
                // number of words reached.
                reached[w] = true;
                queue.push_back(w);
            }
    return queue.size() == words.size();
}

}  // namespace

// Cheap refusals come first, each with a reason and no grid; only then does the search start.
LayoutSearchResult SearchLayout(const std::vector<std::string>& words, const LayoutSearchOptions& options) {
    LayoutSearchOptions box = options;
    // ToGrid counts on this clamp: a wish for 20 rows becomes 10, and 0 becomes 1.
    box.maxRows = std::clamp(box.maxRows, 1, Grid::LEVEL_ROWS);
    box.maxCols = std::clamp(box.maxCols, 1, Grid::LEVEL_COLS);
    const std::string size = std::to_string(box.maxRows) + " × " + std::to_string(box.maxCols);
    LayoutSearchResult result;
    if (words.size() < 2) {
        result.reason = "a crossword needs at least two words";
        return result;
    }
    // Word numbers are kept as int8_t in owner_, whose largest value is 127.
    if (words.size() > 127) {
        result.reason = "more words than a grid can hold";
        return result;
    }
    // Letters become numbers; the search compares numbers.
    std::map<std::string, int32_t> numbers;
    // Two parallel lists: the letters as text, needed again by ToGrid, and as numbers for the
    // search.
    std::vector<std::vector<std::string>> letters;
    std::vector<std::vector<int32_t>> coded;
    for (const std::string& word : words) {
        letters.push_back(SplitLetters(word));
        coded.emplace_back();
        // A new letter takes the next free number and a known one keeps its own: BANANA becomes 0,
        // 1, 2, 1, 2, 1.
        for (const std::string& letter : letters.back())
            coded.back().push_back(numbers.emplace(letter, static_cast<int32_t>(numbers.size())).first->second);
        const int32_t length = static_cast<int32_t>(coded.back().size());
        if (length == 0) {
            result.reason = "an empty word";
            return result;
        }
        // Measured against the longer side, as a word too long for one direction may still lie in
        // the other.
        if (length > std::max(box.maxRows, box.maxCols)) {
            result.reason = word + " has " + std::to_string(length) + " letters, more than fit in " + size;
            return result;
        }
    }
    if (!LettersJoinAllWords(coded)) {
        result.reason = "some words share no letter with the others, so they can never cross them";
        return result;
    }
    Search search(coded, box);
    result.outcome = search.Run();
    result.steps = search.Steps();
    // Found is returned only when a best layout exists, so Best() can be dereferenced here.
    if (result.outcome == LayoutSearchOutcome::Found)
        result.grid = ToGrid(*search.Best(), letters);
    else if (result.outcome == LayoutSearchOutcome::NoLayout)
        result.reason = "no layout within " + size + ": every arrangement was tried";
    else
        result.reason = "the search stopped after " + std::to_string(result.steps) +
                        " partial layouts without finding one; it may still exist";
    return result;
}
