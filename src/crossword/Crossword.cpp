/*
 * Builds layouts by random tries on a fixed board, where words and letters are handled as numbers.
 * A try puts the longest word in the middle, then goes over the others in passes: FindBest looks
 * up the cells that hold one of the word's letters, asks CanPlace about each placement through
 * them, and Place writes the chosen one. board_ and filled_ describe the same cells and must
 * change together, since candidates are found, and the board is emptied, through filled_ alone. A
 * finished layout is copied out by Fill, which turns letter numbers back into text.
 */
#include "crossword/Crossword.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/Log.h"

namespace {

constexpr std::string_view ACROSS = "across";
constexpr std::string_view DOWN = "down";
// Equal to no cell's letter and beyond the end of filled_, so an unseen letter can neither match a
// cell nor find a candidate.
constexpr uint32_t kUnknownLetter = UINT32_MAX;

// All four bounds are inclusive, hence the + 1 in the sizes.
struct Box {
    int32_t top, left, bottom, right;
    int32_t Rows() const { return bottom - top + 1; }
    int32_t Cols() const { return right - left + 1; }
};

bool ParseDirection(std::string_view text, WordDirection& direction) {
    if (text == ACROSS)
        direction = WordDirection::Across;
    else if (text == DOWN)
        direction = WordDirection::Down;
    else
        return false;
    return true;
}

}  // namespace

Crossword::Crossword(const std::vector<std::string>& wordsIn, IRandom& shared, IRandom& order)
    : shared_(shared), order_(order), board_(static_cast<size_t>(GRID_ROWS * GRID_COLS)) {
    // The input position is attached before the sort, because afterwards a word's place in
    // wordElements no longer tells it. The board stores the input position, while the working
    // lists store places.
    for (size_t i = 0; i < wordsIn.size(); ++i)
        wordElements.emplace_back(wordsIn[i], static_cast<int32_t>(i));
    // Longest first; words of equal length keep their input order.
    std::stable_sort(wordElements.begin(), wordElements.end(), [](const WordElement& a, const WordElement& b) {
        return a.letters.size() > b.letters.size();
    });
    for (const WordElement& w : wordElements)
        wordLetters_.push_back(Numbers(w.letters));
    keyed_.reserve(wordElements.size());
    pass_.reserve(wordElements.size());
    nextPass_.reserve(wordElements.size());
    bad_.reserve(wordElements.size());
}

uint32_t Crossword::FindLetterNumber(const std::string& letter) const {
    for (size_t i = 0; i < letters_.size(); ++i)
        if (letters_[i] == letter)
            return static_cast<uint32_t>(i + 1);
    // Numbers start at 1 because 0 marks an empty cell.
    return kUnknownLetter;
}

uint32_t Crossword::LetterNumber(const std::string& letter) {
    uint32_t n = FindLetterNumber(letter);
    if (n != kUnknownLetter)
        return n;
    letters_.push_back(letter);
    // One list more than there are letters, so that a letter number indexes filled_ directly; list
    // 0 stays empty. Place relies on this and does not check the index.
    filled_.resize(letters_.size() + 1);
    return static_cast<uint32_t>(letters_.size());
}

Crossword::Letters Crossword::Numbers(const std::vector<std::string>& letters) {
    Letters out;
    out.reserve(letters.size());
    for (const std::string& l : letters)
        out.push_back(LetterNumber(l));
    return out;
}

std::optional<Grid> Crossword::GetGridWithMaximizedIntersections(int32_t maxTries) {
    int32_t attempt = 1;
    for (; attempt <= maxTries; ++attempt) {
        // Each attempt is a full GetGrid run, so badWords is reset every time and ends up
        // describing the last attempt only.
        std::optional<Grid> result = GetGrid(1);
        if (!result)
            continue;
        tryBuildCount = attempt;
        if (result->intersections < 1)
            return std::nullopt;
        return result;
    }
    // The loop has counted past its end here: three failed attempts leave 4.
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
            return result;
        // The first word goes on an empty, square board, so whether it fits depends on its length
        // alone. Another try could only change its direction, and would fail the same way.
        if (!firstWordFits)
            break;
    }
    SetBadWords(bad_);
    return std::nullopt;
}

// Turns places in wordElements into copies of the words, in the given order.
void Crossword::SetBadWords(const std::vector<int32_t>& words) {
    badWords.clear();
    for (int32_t w : words)
        badWords.push_back(wordElements[static_cast<size_t>(w)]);
}

// One try; on failure bad_ holds the try's last pass.
std::optional<Grid> Crossword::Try(bool& firstWordFits) {
    Clear();
    bad_.clear();
    // This is the try's first draw from shared_; FindBest makes the later ones. Adding or moving a
    // draw changes the layouts a given generator state leads to.
    const WordDirection direction = shared_.Range(0, 2) == 0 ? WordDirection::Across : WordDirection::Down;
    const Letters& first = wordLetters_.front();
    const int32_t length = static_cast<int32_t>(first.size());
    // Half the length is taken off the middle: 7 letters across start at column 25 - 3 = 22 and
    // end at 28.
    int32_t row = GRID_ROWS / 2;
    int32_t col = GRID_COLS / 2;
    if (direction == WordDirection::Across)
        col -= length / 2;
    else
        row -= length / 2;
    // The board is empty, so only its edges can refuse the word. Up to 50 letters fit: 50 start at
    // 0, and 51 also start at 0 but run over the end.
    if (CanPlace(first.data(), length, row, col, direction) == -1) {
        bad_.push_back(0);
        firstWordFits = false;
        return std::nullopt;
    }
    Place(first.data(), length, wordElements.front().index, row, col, direction);
    Box box{row, col, row + (direction == WordDirection::Down ? length - 1 : 0),
            col + (direction == WordDirection::Across ? length - 1 : 0)};
    int32_t crossings = 0;

    // The remaining words in random order: each gets a key, then a stable
    // sort (by insertion: the lists are short, and it needs no buffer).
    keyed_.clear();
    for (size_t i = 1; i < wordElements.size(); ++i)
        keyed_.emplace_back(order_.Range(0, 2147483647), static_cast<int32_t>(i));
    for (size_t i = 1; i < keyed_.size(); ++i)
        for (size_t j = i; j > 0 && keyed_[j].first < keyed_[j - 1].first; --j)
            std::swap(keyed_[j], keyed_[j - 1]);
    // From here on only the order matters; the keys are drawn afresh in the next try.
    pass_.clear();
    for (const auto& entry : keyed_)
        pass_.push_back(entry.second);

    // Words without a placement go to the next pass; a pass that places
    // nothing fails the try.
    for (;;) {
        bool placedAny = false;
        nextPass_.clear();
        for (size_t w = 0; w < pass_.size(); ++w) {
            const int32_t word = pass_[w];
            const Letters& letters = wordLetters_[static_cast<size_t>(word)];
            const int32_t len = static_cast<int32_t>(letters.size());
            WordPosition position;
            if (!FindBest(letters.data(), len, position)) {
                // Not yet a failure: a word placed later may bring a letter this one can cross, so
                // it is tried again in the next pass.
                nextPass_.push_back(word);
                continue;
            }
            Place(letters.data(), len, wordElements[static_cast<size_t>(word)].index, position.row, position.col,
                  position.direction);
            // The box only ever grows within a try, which is why a try that has become too large
            // cannot recover.
            box.top = std::min(box.top, position.row);
            box.left = std::min(box.left, position.col);
            if (position.direction == WordDirection::Across) {
                box.bottom = std::max(box.bottom, position.row);
                box.right = std::max(box.right, position.col + len - 1);
            } else {
                box.bottom = std::max(box.bottom, position.row + len - 1);
                box.right = std::max(box.right, position.col);
            }
            crossings += position.intersections;
            placedAny = true;
            if (stopOversizedTries && (box.Rows() > GRID_ROWS_MAX || box.Cols() > GRID_COLS_MAX)) {
                // The list starts with the word just placed, then the rest of the pass, then those
                // skipped earlier. With pass 3, 1, 4, 2, where 3 was skipped and 1 overflowed, it
                // is 1, 4, 2, 3.
                bad_.assign(pass_.begin() + static_cast<std::ptrdiff_t>(w), pass_.end());
                bad_.insert(bad_.end(), nextPass_.begin(), nextPass_.end());
                return std::nullopt;
            }
        }
        // Every further pass has placed at least one word, so the loop ends. A list of one word
        // also stops here, with an empty pass and nothing in bad_.
        if (!placedAny) {
            bad_ = nextPass_.empty() ? pass_ : nextPass_;
            return std::nullopt;
        }
        if (nextPass_.empty())
            break;
        // Exchanging the lists keeps both buffers in use; the old pass is cleared at the top of
        // the loop.
        std::swap(pass_, nextPass_);
    }
    Log::Info(std::to_string(box.Rows()) + " " + std::to_string(box.Cols()));
    if (box.Rows() <= GRID_ROWS_MAX && box.Cols() <= GRID_COLS_MAX) {
        // Cut to the bounding box and centred in 10 × 14 in one go, as
        // NormalizeGrid centres a cut grid.
        Grid out(GRID_ROWS_MAX, GRID_COLS_MAX);
        // The spare rows and columns are halved, rounding down: a 7 × 9 box starts at row 1,
        // column 2.
        Fill(out, box.top, box.left, box.Rows(), box.Cols(), (GRID_ROWS_MAX - box.Rows()) / 2,
             (GRID_COLS_MAX - box.Cols()) / 2);
        out.intersections = crossings;
        return out;
    }
    // Every word found a place but the layout is too large. The loop was left before the swap, so
    // pass_ still holds the words placed in the final pass.
    bad_ = pass_;
    return std::nullopt;
}

// Null stands both for a position off the board and for an empty cell, so Fill needs a single
// test.
const Crossword::Cell* Crossword::At(int32_t row, int32_t col) const {
    if (row < 0 || row >= GRID_ROWS || col < 0 || col >= GRID_COLS)
        return nullptr;
    const Cell& cell = board_[static_cast<size_t>(row * GRID_COLS + col)];
    return cell.letter ? &cell : nullptr;
}

// Gives the number of cells shared with words already placed, or -1 when the placement is not
// allowed; 0 therefore means allowed but crossing nothing. It changes nothing and draws nothing.
// Example: with CAT across, TAR down through its T gives 1, since the A beside the T is accepted
// at the crossing and the other cells have no neighbours.
int32_t Crossword::CanPlace(const uint32_t* letters, int32_t length, int32_t row, int32_t col,
                            WordDirection direction) const {
    constexpr int32_t rows = GRID_ROWS, width = GRID_COLS;
    if (row < 0 || row >= rows || col < 0 || col >= width)
        return -1;
    const bool across = direction == WordDirection::Across;
    // Every position looked at below lies on the board: the checks before
    // each look keep it there.
    const Cell* board = board_.data();
    auto letterAt = [&](int32_t r, int32_t c) { return board[r * GRID_COLS + c].letter; };
    auto holds = [&](int32_t r, int32_t c, int32_t k) { return letterAt(r, c) == letters[k]; };
    auto occupied = [&](int32_t r, int32_t c) { return letterAt(r, c) != 0; };
    if (across) {
        if (col + length > width)
            return -1;
        // The cells just before and just after the word must be empty, or it would read on into
        // other letters.
        if (col >= 1 && occupied(row, col - 1))
            return -1;
        if (col + length < width && occupied(row, col + length))
            return -1;
        // A letter beside the word is accepted only where the word's own cell already holds the
        // right letter, that is, at a crossing. Elsewhere the new letter would touch a word it
        // does not cross. On the edge of the board there is no neighbouring line, and the loop
        // does not run.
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
        for (int32_t k = 0; k < length && col + 1 < width; ++k)
            if (occupied(row + k, col + 1) && !holds(row + k, col, k))
                return -1;
    }
    int32_t crossings = 0;
    for (int32_t k = 0; k < length; ++k) {
        const int32_t r = across ? row : row + k;
        const int32_t c = across ? col + k : col;
        const Cell* cell = &board[r * GRID_COLS + c];
        if (!cell->letter)
            continue;
        // A word never runs along cells that already carry a word in its own
        // direction: it would take over that word's nodes and the word would
        // vanish from the grid (BOAT, TO, TOE: TOE laid down over TO).
        if ((across ? cell->across : cell->down) >= 0)
            return -1;
        // A shared cell must already hold the letter this word needs there.
        if (cell->letter != letters[k])
            return -1;
        ++crossings;
    }
    return crossings;
}

// Does no checking: the cells must lie on the board, the letters must have numbers from
// LetterNumber, and CanPlace should have accepted the spot.
void Crossword::Place(const uint32_t* letters, int32_t length, int32_t index, int32_t row, int32_t col,
                      WordDirection direction) {
    const bool across = direction == WordDirection::Across;
    for (int32_t k = 0; k < length; ++k) {
        const int32_t r = across ? row : row + k;
        const int32_t c = across ? col + k : col;
        Cell& cell = board_[static_cast<size_t>(r * GRID_COLS + c)];
        // At a crossing the letter is already there, so it is left alone along with the other
        // word's entries. The cell is also not listed again, which keeps each one in filled_ once.
        if (!cell.letter) {
            cell = Cell{};
            cell.letter = letters[k];
            filled_[letters[k]].push_back(r * GRID_COLS + c);
        }
        if (across) {
            cell.across = index;
            cell.acrossLetter = k;
        } else {
            cell.down = index;
            cell.downLetter = k;
        }
    }
}

// Every allowed placement through a letter already on the grid, in the order
// of the word's letters and of the cells holding each; each draws a key in
// [0, 100) and the first with the smallest key is taken (a shuffle by key
// with a stable sort, without the list).
bool Crossword::FindBest(const uint32_t* letters, int32_t length, WordPosition& best) {
    // Above any key that can be drawn, so it also serves as the sign that no placement was found.
    int bestKey = INT_MAX;
    for (int32_t i = 0; i < length; ++i) {
        // An unseen letter has no list to look in. It still counts in CanPlace, where it fits only
        // on an empty cell.
        if (letters[i] >= filled_.size())
            continue;
        for (int32_t at : filled_[letters[i]]) {
            // Cells are numbered row by row: 1277 is row 25, column 27.
            const int32_t row = at / GRID_COLS, col = at % GRID_COLS;
            // The start is moved back by i so that letter i falls on this cell. It may become
            // negative, which CanPlace refuses.
            const int32_t across = CanPlace(letters, length, row, col - i, WordDirection::Across);
            const int32_t down = CanPlace(letters, length, row - i, col, WordDirection::Down);
            if (across != -1) {
                // A key is drawn only for an allowed placement, and the number of crossings has no
                // influence on it. A placement that crosses two words is met once through each
                // crossing and draws twice, so it is likelier to win.
                const int key = shared_.Range(0, 100);
                if (key < bestKey) {
                    bestKey = key;
                    best = {across, row, col - i, WordDirection::Across};
                }
            }
            if (down != -1) {
                const int key = shared_.Range(0, 100);
                if (key < bestKey) {
                    bestKey = key;
                    best = {down, row - i, col, WordDirection::Down};
                }
            }
        }
    }
    return bestKey != INT_MAX;
}

// The target area must lie inside `out`, which is not checked here. Empty board cells are skipped
// and leave the target cell as it was.
void Crossword::Fill(Grid& out, int32_t top, int32_t left, int32_t rows, int32_t cols, int32_t outTop,
                     int32_t outLeft) const {
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols; ++j) {
            const Cell* at = At(top + i, left + j);
            if (!at)
                continue;
            auto cell = std::make_shared<CrosswordCell>(letters_[at->letter - 1]);
            // Each node tells whether this is the word's first letter, which word it is and the
            // letter's position in it. A crossing gets one for each direction.
            if (at->across >= 0)
                cell->across = std::vector<CrosswordCellNode>{{at->acrossLetter == 0, at->across, at->acrossLetter}};
            if (at->down >= 0)
                cell->down = std::vector<CrosswordCellNode>{{at->downLetter == 0, at->down, at->downLetter}};
            out.rowList[static_cast<size_t>(outTop + i)].cells[static_cast<size_t>(outLeft + j)] = std::move(cell);
        }
}

// Letters are only looked up, so asking about a word never adds to letters_. For an unknown
// direction the start cell alone is checked, and one off the board still gives -1.
int32_t Crossword::CanPlaceWordAt(const std::string& word, int32_t row, int32_t col, std::string_view direction) {
    WordDirection d;
    if (!ParseDirection(direction, d))
        return row < 0 || row >= GRID_ROWS || col < 0 || col >= GRID_COLS ? -1 : 0;
    Letters letters;
    for (const std::string& l : SplitLetters(word))
        letters.push_back(FindLetterNumber(l));
    return CanPlace(letters.data(), static_cast<int32_t>(letters.size()), row, col, d);
}

void Crossword::PlaceWordAt(const WordElement& word, int32_t index, int32_t row, int32_t col,
                            std::string_view direction) {
    WordDirection d;
    if (!ParseDirection(direction, d))
        return;
    // New letters must be numbered before Place, which writes to their lists in filled_.
    Letters letters = Numbers(word.letters);
    Place(letters.data(), static_cast<int32_t>(letters.size()), index, row, col, d);
}

// Draws from shared_ like a step of a try, but places nothing.
std::optional<WordPosition> Crossword::FindBestPositionForWord(const WordElement& word) {
    Letters letters;
    for (const std::string& l : word.letters)
        letters.push_back(FindLetterNumber(l));
    WordPosition best;
    if (!FindBest(letters.data(), static_cast<int32_t>(letters.size()), best))
        return std::nullopt;
    return best;
}

std::string Crossword::RandomDirection() {
    return std::string(shared_.Range(0, 2) == 0 ? ACROSS : DOWN);
}

Grid Crossword::NormalizeGrid(const Grid& layout) {
    Grid out(GRID_ROWS_MAX, GRID_COLS_MAX);
    const int32_t rows = layout.RowCount();
    const int32_t cols = layout.ColumnCount();
    // Negative when the layout is larger than the target, which crops it on both sides: 12 rows
    // give -1, so the first and the last row are dropped.
    const int32_t top = (GRID_ROWS_MAX - rows) / 2;
    const int32_t left = (GRID_COLS_MAX - cols) / 2;
    // A row may hold fewer cells than the layout's column count, hence the second limit on j.
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols && j < static_cast<int32_t>(layout.rowList[i].cells.size()); ++j)
            if (top + i >= 0 && top + i < GRID_ROWS_MAX && left + j >= 0 && left + j < GRID_COLS_MAX)
                out.rowList[top + i].cells[left + j] = layout.rowList[i].cells[j];
    out.intersections = layout.intersections;
    return out;
}

// Letter numbers survive, so wordLetters_ stays valid from one try to the next, and the emptied
// lists keep their memory.
void Crossword::Clear() {
    // Every filled cell is listed under its letter: only those are emptied.
    for (std::vector<int32_t>& cells : filled_) {
        for (int32_t at : cells)
            board_[static_cast<size_t>(at)] = Cell{};
        cells.clear();
    }
}

Grid Crossword::WorkingGrid() const {
    Grid out(GRID_ROWS, GRID_COLS);
    Fill(out, 0, 0, GRID_ROWS, GRID_COLS, 0, 0);
    return out;
}

std::vector<RowColumnPair> Crossword::CellsWithLetter(const std::string& letter) const {
    std::vector<RowColumnPair> out;
    uint32_t n = FindLetterNumber(letter);
    // A letter that was never numbered has no list, and the result is empty.
    if (n != kUnknownLetter)
        for (int32_t at : filled_[n])
            out.emplace_back(at / GRID_COLS, at % GRID_COLS);
    return out;
}

bool Crossword::LetterIndexEmpty() const {
    return std::all_of(filled_.begin(), filled_.end(), [](const auto& cells) { return cells.empty(); });
}
