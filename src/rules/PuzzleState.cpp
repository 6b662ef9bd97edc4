// The operations of the puzzle's play state. Positions are letter positions of
// a word (0 = its first cell); board indexes are row * 14 + column.

#include "rules/PuzzleState.h"

#include <algorithm>

#include "crossword/Letters.h"

namespace {

bool Has(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Combines four flags and the cells without duplicates. The word, position and ignored fields of
// `into` stay as they are, so TapCell sets the word itself after merging a Clear.
void Merge(PuzzleChange& into, const PuzzleChange& from) {
    into.selected = into.selected || from.selected;
    into.placed = into.placed || from.placed;
    into.tookBack = into.tookBack || from.tookBack;
    into.refreshButtons = into.refreshButtons || from.refreshButtons;
    for (int32_t cell : from.cells)
        if (!Has(into.cells, cell))
            into.cells.push_back(cell);
}

// The first position at which the answer differs from the solution, or -1.
int32_t FirstDifference(const std::vector<std::string>& answer, const std::vector<std::string>& solution) {
    // An answer that ends early differs where it ends: A, B against A, B, C gives 2. Answer
    // letters past the solution's end are not looked at.
    for (size_t k = 0; k < solution.size(); ++k)
        if (k >= answer.size() || answer[k] != solution[k])
            return static_cast<int32_t>(k);
    return -1;
}

}  // namespace

// Words are created in level order first, so a cell node's index is also an index into words_; the
// walk over the board then fills in each word's cells. Without a level there are cells but no
// words.
PuzzleState::PuzzleState(Grid level, Teaching teaching) : grid_(std::move(level)), teaching_(teaching) {
    cells_.assign(static_cast<size_t>(std::max(grid_.RowCount(), 0) * COLS), {});
    if (grid_.level)
        for (const Word& word : grid_.level->words) {
            PuzzleWord w;
            w.written = UpperCase(word.word);
            const std::string board = BoardFormOfAnswer(word.word);
            w.solution = LettersOfAnswer(board);
            // A slot holds the button that filled the position; -1 means no button is recorded
            // there.
            w.slots.assign(SplitLetters(board).size(), -1);
            words_.push_back(std::move(w));
        }
    // Each word's cells in reading order, from the cell that starts it.
    auto cellsOf = [&](const CrosswordCellNode* node) -> std::vector<int32_t>* {
        // A node whose index matches no word yields null, and its run of cells is skipped.
        if (!node || node->index < 0 || static_cast<size_t>(node->index) >= words_.size())
            return nullptr;
        return &words_[static_cast<size_t>(node->index)].cells;
    };
    for (int32_t r = 0; r < grid_.RowCount(); ++r) {
        // Cells past column 13 are left out, because row * 14 + column would then land in the next
        // row.
        const int32_t width = std::min(static_cast<int32_t>(grid_.rowList[static_cast<size_t>(r)].cells.size()), COLS);
        for (int32_t c = 0; c < width; ++c) {
            const CrosswordCell* cell = grid_.CellAt(r, c);
            if (!cell)
                continue;
            // The run goes right until the first cell that is not a letter cell. A three-letter
            // word starting at row 2, column 3 gets the indexes 31, 32 and 33.
            if (cell->Across() && cell->Across()->isStartOfWord)
                if (auto* list = cellsOf(cell->Across()))
                    for (int32_t b = c; b < width && IsLetterCell(r, b); ++b)
                        list->push_back(r * COLS + b);
            // The same run downwards steps by 14: from row 2, column 3 it gives 31, 45 and 59. A
            // cell can start both an across and a down word, so both tests are made.
            if (cell->Down() && cell->Down()->isStartOfWord)
                if (auto* list = cellsOf(cell->Down()))
                    for (int32_t a = r; a < grid_.RowCount() && IsLetterCell(a, c); ++a)
                        list->push_back(a * COLS + c);
        }
    }
    // A position past the word's cells has nowhere to go.
    for (PuzzleWord& w : words_)
        if (w.slots.size() > w.cells.size())
            w.slots.resize(w.cells.size());
}

// ---------------------------------------------------------------- reading

const BoardCell& PuzzleState::Cell(int32_t index) const {
    // Indexes outside the board share one default cell, so readers need no bounds check of their
    // own.
    static const BoardCell none;
    return index >= 0 && static_cast<size_t>(index) < cells_.size() ? cells_[static_cast<size_t>(index)] : none;
}

bool PuzzleState::Marked(int32_t index) const { return Has(marked_, index); }

// Both lookups throw on a bad word or position, so callers check their arguments first. A crossing
// cell is shared, so a change made through one word shows in the other too.
BoardCell& PuzzleState::WordCell(int32_t word, int32_t k) {
    return At(words_.at(static_cast<size_t>(word)).cells.at(static_cast<size_t>(k)));
}

// An empty cell is written as "*", which keeps letters at their positions: C, empty, T gives
// "C*T". The hints split this string again and compare it with the solution place by place.
std::string PuzzleState::Answer(int32_t word) const {
    if (word < 0 || static_cast<size_t>(word) >= words_.size())
        return "";
    std::string answer;
    for (int32_t index : words_[static_cast<size_t>(word)].cells) {
        const std::string& letter = Cell(index).letter;
        answer += letter.empty() ? "*" : letter;
    }
    return answer;
}

// No letter is compared with the solution here: a full word with at least one unlocked cell counts
// as wrong. A right answer must therefore be locked before this is asked.
bool PuzzleState::SelectedWordWrong() const {
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return false;
    const auto& cells = words_[static_cast<size_t>(word_)].cells;
    return std::all_of(cells.begin(), cells.end(), [&](int32_t i) { return !Cell(i).letter.empty(); }) &&
           std::any_of(cells.begin(), cells.end(), [&](int32_t i) { return !Cell(i).locked; });
}

// Letter cells that belong to no word count as well, and a board without letter cells gives true.
bool PuzzleState::AllLocked() const {
    for (int32_t r = 0; r < grid_.RowCount(); ++r)
        for (int32_t c = 0; c < COLS; ++c)
            if (IsLetterCell(r, c) && !Cell(r, c).locked)
                return false;
    return true;
}

// A negative button has to be turned away before the search, because -1 in the slots marks an
// empty position and would be found. Only the selected word's slots are searched.
int32_t PuzzleState::PositionOf(int32_t button) const {
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size() || button < 0)
        return -1;
    const auto& slots = words_[static_cast<size_t>(word_)].slots;
    auto it = std::find(slots.begin(), slots.end(), button);
    return it == slots.end() ? -1 : static_cast<int32_t>(it - slots.begin());
}

// The result is -1 both where there is no cell and where no word runs in that direction.
int32_t PuzzleState::WordAt(int32_t r, int32_t c, bool across) const {
    const CrosswordCell* cell = grid_.CellAt(r, c);
    const CrosswordCellNode* node = !cell ? nullptr : across ? cell->Across() : cell->Down();
    return node ? node->index : -1;
}

std::vector<int32_t> PuzzleState::CrossingWords(int32_t word) const {
    std::vector<int32_t> out;
    if (word < 0 || static_cast<size_t>(word) >= words_.size())
        return out;
    for (int32_t index : words_[static_cast<size_t>(word)].cells) {
        const int32_t r = index / COLS, c = index % COLS;
        // The direction is worked out for each cell: where the across word is this one, the
        // crossing candidate is the down word, and the other way round.
        const bool ownAcross = WordAt(r, c, true) == word;
        const int32_t other = WordAt(r, c, !ownAcross);
        if (other >= 0 && other != word && !Has(out, other))
            out.push_back(other);
    }
    return out;
}

// Used means recorded in a slot of the selected word; hidden and interactable play no part. The
// lowest matching button wins, and `skip` lets a caller reserve several buttons with the same
// letter one after another.
int32_t PuzzleState::FindButton(const std::string& letter, bool used, const std::vector<int32_t>& skip) const {
    for (int32_t i = 0; i < static_cast<int32_t>(buttons_.size()); ++i) {
        if (buttons_[static_cast<size_t>(i)].letter != letter)
            continue;
        if ((PositionOf(i) >= 0) != used || Has(skip, i))
            continue;
        return i;
    }
    return -1;
}

void PuzzleState::Changed(PuzzleChange& change, int32_t word, int32_t k) const {
    const int32_t index = words_.at(static_cast<size_t>(word)).cells.at(static_cast<size_t>(k));
    if (!Has(change.cells, index))
        change.cells.push_back(index);
}

// ---------------------------------------------------------------- setting up

void PuzzleState::Reveal(int32_t r, int32_t c) {
    // A revealed letter gets no slot record, so its button is found by letter in RefreshButtons.
    const CrosswordCell* cell = grid_.CellAt(r, c);
    if (!cell || c >= COLS)
        return;
    BoardCell& at = At(r * COLS + c);
    at.locked = true;
    at.letter = cell->letter;
}

void PuzzleState::SetLettersRemoved(int32_t word, bool removed) {
    if (word >= 0 && static_cast<size_t>(word) < words_.size())
        words_[static_cast<size_t>(word)].lettersRemoved = removed;
}

// Only the letters change. Extra pool letters are dropped, and buttons past the pool's end keep
// the letter they had.
void PuzzleState::SetPool(const std::vector<std::string>& pool) {
    for (size_t i = 0; i < buttons_.size() && i < pool.size(); ++i)
        buttons_[i].letter = pool[i];
}

// ---------------------------------------------------------------- selection

void PuzzleState::Mark(int32_t r, int32_t c, bool across) {
    // The word's first cell is found by walking back from (r, c); the cursor
    // goes to its first empty cell.
    marked_.clear();
    int32_t first = across ? c : r;
    while (first >= 0 && (across ? IsLetterCell(r, first) : IsLetterCell(first, c)))
        --first;
    // The walk stops one step before the word, at -1 or at a cell without a letter, so one step
    // forward gives the first cell. From column 7 of a word starting at column 4 it stops at 3.
    ++first;
    start_ = across ? r * COLS + first : first * COLS + c;
    cursor_.reset();
    // The word's own cells are read here, so word_ must already name the new selection when Mark
    // is called.
    const auto& cells = words_.at(static_cast<size_t>(word_)).cells;
    for (int32_t k = 0;; ++k) {
        const int32_t rr = across ? r : first + k;
        const int32_t cc = across ? first + k : c;
        if (rr >= grid_.RowCount() || cc >= COLS || !IsLetterCell(rr, cc))
            break;
        // k counts along the marked run and the word's cells alike. A marked cell past the end of
        // the word's list never takes the cursor.
        const bool empty = static_cast<size_t>(k) < cells.size() && Cell(cells[static_cast<size_t>(k)]).letter.empty();
        if (!cursor_ && empty)
            cursor_ = rr * COLS + cc;
        marked_.push_back(rr * COLS + cc);
    }
}

void PuzzleState::CursorToFirstEmpty() {
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return;
    // A full word is left without a cursor.
    cursor_.reset();
    for (int32_t index : words_[static_cast<size_t>(word_)].cells)
        if (Cell(index).letter.empty()) {
            cursor_ = index;
            return;
        }
}

// A tap does one of two things. On an unlocked letter of the selected word it takes that letter
// back and the selection stays; otherwise it selects a word, and choosing another word first
// clears the unlocked letters of the old one.
PuzzleChange PuzzleState::TapCell(int32_t r, int32_t c) {
    PuzzleChange change;
    const CrosswordCell* x = grid_.CellAt(r, c);
    if (!x || c >= COLS)
        return change;
    const CrosswordCellNode* A = x->Across();
    const CrosswordCellNode* D = x->Down();
    int32_t chosen = -1;
    if (A && D) {
        const bool inSelected = A->index == word_ || D->index == word_;
        if (inSelected) {
            // Both words at a crossing have their own letter position for this cell, and across_
            // tells which one belongs to the selected word.
            change = TakeBack(across_ ? A->indexOfLetter : D->indexOfLetter);
            if (change.tookBack)
                return change;
            // There was nothing to take back, the cell being empty or locked, so another tap on
            // the crossing switches to the other direction.
            across_ = !across_;
        } else if (!Marked(r * COLS + c)) {
            // A crossing outside the marked cells starts with its across word.
            across_ = true;
        }
        chosen = across_ ? A->index : D->index;
        // Clear works on word_, so it has to run before word_ is changed.
        if (word_ != chosen)
            Merge(change, Clear());
    } else if (A || D) {
        const CrosswordCellNode* only = A ? A : D;
        across_ = A != nullptr;
        // With one direction there is nothing to switch to, so a tap on an empty or locked cell of
        // the selected word changes nothing.
        if (word_ == only->index)
            return TakeBack(only->indexOfLetter);
        Merge(change, Clear());
        chosen = only->index;
    } else {
        return change;
    }
    if (chosen < 0 || static_cast<size_t>(chosen) >= words_.size())
        return change;
    word_ = chosen;
    // The recorded positions belong to the previous word and would point at wrong cells of the new
    // one.
    placedOrder_.clear();
    Mark(r, c, across_);
    change.selected = true;
    change.refreshButtons = true;
    change.word = chosen;
    return change;
}

PuzzleChange PuzzleState::SelectWord(int32_t word) {
    PuzzleChange change;
    if (word < 0 || static_cast<size_t>(word) >= words_.size())
        return change;
    // The word still selected is cleared before the switch, even when it is the same word again.
    change = Clear();
    word_ = word;
    placedOrder_.clear();
    // The first cell in reading order decides the direction.
    for (int32_t r = 0; r < grid_.RowCount(); ++r)
        for (int32_t c = 0; c < COLS; ++c) {
            if (WordAt(r, c, true) == word || WordAt(r, c, false) == word) {
                // Across wins if both directions carry this word number at that cell.
                across_ = WordAt(r, c, true) == word;
                Mark(r, c, across_);
                // Moving r to the end stops the outer loop as well; the break alone would leave
                // only the inner one.
                r = grid_.RowCount();
                break;
            }
        }
    change.selected = true;
    change.refreshButtons = true;
    change.word = word;
    return change;
}

// ---------------------------------------------------------------- letters

PuzzleChange PuzzleState::TapButton(int32_t button) {
    // A button works as a switch on the selected word: a free one puts its letter into the first
    // empty cell, a placed one takes its letter back out.
    PuzzleChange change;
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size() || button < 0 ||
        static_cast<size_t>(button) >= buttons_.size())
        return change;
    change.word = word_;
    PuzzleWord& w = words_[static_cast<size_t>(word_)];
    LetterButton& b = buttons_[static_cast<size_t>(button)];
    const int32_t p = PositionOf(button);
    if (p < 0) {
        auto empty = std::find_if(w.cells.begin(), w.cells.end(), [&](int32_t i) { return Cell(i).letter.empty(); });
        if (empty == w.cells.end()) {
            // A full word takes no more letters; the caller learns that the tap had no effect and
            // nothing else changes.
            change.ignored = true;
            return change;
        }
        const int32_t k = static_cast<int32_t>(empty - w.cells.begin());
        At(*empty).letter = b.letter;
        if (static_cast<size_t>(k) < w.slots.size())
            w.slots[static_cast<size_t>(k)] = button;
        // TakeBackLast undoes from the end of this list, so placement order is kept apart from
        // word order.
        placedOrder_.push_back(k);
        b.hidden = true;
        change.placed = true;
        change.position = k;
        Changed(change, word_, k);
        CursorToFirstEmpty();
        return change;
    }
    // A letter locked by a hint stays where it is.
    if (WordCell(word_, p).locked) {
        change.ignored = true;
        return change;
    }
    WordCell(word_, p).letter.clear();
    b.hidden = false;
    if (teaching_ != Teaching::None) {
        // The first levels show the answer's letters in green; one taken back
        // turns green again while fewer buttons than the answer has letters are.
        const auto green = std::count_if(buttons_.begin(), buttons_.end(),
                                         [](const LetterButton& l) { return l.tone == ButtonTone::Tutorial; });
        if (static_cast<size_t>(green) != w.solution.size())
            b.tone = ButtonTone::Tutorial;
    }
    // With the slot empty, PositionOf gives -1 for this button, and the next tap on it places the
    // letter again.
    EmptySlot(word_, p);
    change.tookBack = true;
    change.position = p;
    Changed(change, word_, p);
    CursorToFirstEmpty();
    return change;
}

// Positions outside the slots are ignored, so the -1 that PositionOf gives for an unplaced button
// may be passed in directly.
void PuzzleState::EmptySlot(int32_t word, int32_t position) {
    auto& slots = words_.at(static_cast<size_t>(word)).slots;
    if (position >= 0 && static_cast<size_t>(position) < slots.size())
        slots[static_cast<size_t>(position)] = -1;
}

// Only the selected word can give up a letter. An empty or locked cell returns a change without
// tookBack, which TapCell reads as permission to switch direction.
PuzzleChange PuzzleState::TakeBack(int32_t position) {
    PuzzleChange change;
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return change;
    PuzzleWord& w = words_[static_cast<size_t>(word_)];
    if (position < 0 || static_cast<size_t>(position) >= w.cells.size())
        return change;
    BoardCell& cell = WordCell(word_, position);
    // Copied before the cell is cleared, because the search for a button without a record still
    // needs the letter.
    const std::string letter = cell.letter;
    if (letter.empty() || cell.locked)
        return change;
    cell.letter.clear();
    const int32_t recorded = static_cast<size_t>(position) < w.slots.size() ? w.slots[static_cast<size_t>(position)] : -1;
    if (recorded >= 0) {
        buttons_[static_cast<size_t>(recorded)].interactable = true;
        buttons_[static_cast<size_t>(recorded)].hidden = false;
    } else {
        // A letter a hint left without its button: the letter goes back to a
        // button that shows it and is used up by no recorded position.
        for (int32_t i = 0; i < static_cast<int32_t>(buttons_.size()); ++i) {
            LetterButton& b = buttons_[static_cast<size_t>(i)];
            if (b.letter == letter && (!b.interactable || b.hidden) && PositionOf(i) < 0) {
                b.interactable = true;
                b.hidden = false;
                // One letter frees one button; without the break, other buttons with the same
                // letter would come back too.
                break;
            }
        }
    }
    EmptySlot(word_, position);
    change.tookBack = true;
    change.word = word_;
    change.position = position;
    Changed(change, word_, position);
    CursorToFirstEmpty();
    return change;
}

PuzzleChange PuzzleState::TakeBackLast() {
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return {};
    const auto& cells = words_[static_cast<size_t>(word_)].cells;
    // Locked letters and empty cells are passed over, both in the placement list and in the walk
    // through the word.
    auto removable = [&](int32_t k) {
        return k >= 0 && static_cast<size_t>(k) < cells.size() && !Cell(cells[static_cast<size_t>(k)]).letter.empty() &&
               !Cell(cells[static_cast<size_t>(k)]).locked;
    };
    // Letters taken back by a tap leave their positions in the list, so entries may be out of
    // date. After placing 0 and 1 and tapping 1 away, the list is still 0, 1: entry 1 is dropped
    // as empty and 0 is taken back.
    while (!placedOrder_.empty()) {
        const int32_t k = placedOrder_.back();
        placedOrder_.pop_back();
        if (removable(k))
            return TakeBack(k);
    }
    // Nothing placed since the selection: the last letter that can go, in word order.
    for (int32_t k = static_cast<int32_t>(cells.size()) - 1; k >= 0; --k)
        if (removable(k))
            return TakeBack(k);
    return {};
}

// Locked letters survive: a locked C with A and T typed after it becomes "C**". The buttons are
// not touched here; refreshButtons reports that they need a recount.
PuzzleChange PuzzleState::Clear() {
    PuzzleChange change;
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return change;
    change.word = word_;
    PuzzleWord& w = words_[static_cast<size_t>(word_)];
    // Every record goes, a locked letter's too: the buttons are worked out
    // again from what the cells show.
    for (int32_t k = 0; k < static_cast<int32_t>(w.cells.size()); ++k) {
        EmptySlot(word_, k);
        BoardCell& cell = WordCell(word_, k);
        if (!cell.locked && !cell.letter.empty()) {
            cell.letter.clear();
            Changed(change, word_, k);
        }
    }
    placedOrder_.clear();
    change.refreshButtons = true;
    CursorToFirstEmpty();
    return change;
}

// Locks whatever the cells show, without checking it, and works on any word, selected or not.
// Shared cells become locked for crossing words too, and the cursor goes away even when another
// word is selected.
PuzzleChange PuzzleState::Lock(int32_t word) {
    PuzzleChange change;
    if (word < 0 || static_cast<size_t>(word) >= words_.size())
        return change;
    change.word = word;
    cursor_.reset();
    for (int32_t k = 0; k < static_cast<int32_t>(words_[static_cast<size_t>(word)].cells.size()); ++k) {
        WordCell(word, k).locked = true;
        Changed(change, word, k);
    }
    return change;
}

// Rebuilds the button states from the letters on the board alone, so letters that came from
// crossing words or from Reveal use up buttons as well. The slots are neither read nor changed.
void PuzzleState::RefreshButtons() {
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return;
    for (LetterButton& b : buttons_) {
        b.interactable = true;
        b.hidden = false;
    }
    // Every letter shown in the word uses up one button with that letter.
    for (int32_t index : words_[static_cast<size_t>(word_)].cells) {
        const std::string& letter = Cell(index).letter;
        if (letter.empty())
            continue;
        for (LetterButton& b : buttons_)
            if (b.interactable && b.letter == letter) {
                // This also marks the button as used up for the rest of the pass. With A shown
                // twice and buttons A, B, A, A, the first and third are taken and the fourth stays
                // free.
                b.interactable = false;
                b.hidden = true;
                break;
            }
    }
}

// Colours depend on the slots, not on the letters shown. The answer's letters come as a copy
// because the loop strikes them off as it goes.
void PuzzleState::PaintButtons(int32_t lettersOfWord, std::vector<std::string> answerLetters) {
    for (int32_t i = 0; i < static_cast<int32_t>(buttons_.size()); ++i) {
        LetterButton& b = buttons_[static_cast<size_t>(i)];
        const bool placed = word_ >= 0 && static_cast<size_t>(word_) < words_.size() &&
                            Has(words_[static_cast<size_t>(word_)].slots, i);
        b.blue = placed;
        b.tone = placed ? ButtonTone::White : ButtonTone::Normal;
        if (placed)
            continue;
        // This mode relies on a pool with the answer's letters in front, so the button number
        // alone decides.
        if (teaching_ == Teaching::AnswerFirst) {
            if (i < lettersOfWord)
                b.tone = ButtonTone::Tutorial;
        } else if (teaching_ == Teaching::AnswerLetters) {
            auto it = std::find(answerLetters.begin(), answerLetters.end(), b.letter);
            if (it != answerLetters.end()) {
                b.tone = ButtonTone::Tutorial;
                // Each answer letter colours one button: with two N in the answer and three free N
                // buttons, the first two turn green.
                answerLetters.erase(it);
            }
        }
    }
}

// ---------------------------------------------------------------- hints

int32_t PuzzleState::FirstWrongCell(std::vector<std::string>& answer) const {
    // There is no range check on word_, so callers test the selection first. The shown letters are
    // handed out through `answer`, so that the caller can see what stands in the cell found.
    const PuzzleWord& word = words_[static_cast<size_t>(word_)];
    answer = SplitLetters(Answer(word_));
    const int32_t p = FirstDifference(answer, word.solution);
    // A difference past the word's last cell has no place on the board and counts as none.
    return p >= 0 && static_cast<size_t>(p) < word.cells.size() ? p : -1;
}

// If no placed button shows the letter, the cell keeps it and false is returned.
bool PuzzleState::TakeBackToButton(int32_t w, int32_t p, const std::string& letter) {
    const int32_t b = FindButton(letter, true);
    if (b < 0)
        return false;
    WordCell(w, p).letter.clear();
    EmptySlot(w, PositionOf(b));
    buttons_[static_cast<size_t>(b)].hidden = false;
    return true;
}

// Free means without a slot in the selected word, so a button hidden by RemoveLetters can still be
// used. When no button has the letter, nothing is changed and the caller decides what to do.
bool PuzzleState::LockFromFreeButton(int32_t w, int32_t p, PuzzleChange& change) {
    PuzzleWord& word = words_[static_cast<size_t>(w)];
    const std::string c = UpperCase(word.solution[static_cast<size_t>(p)]);
    const int32_t b = FindButton(c, false);
    if (b < 0)
        return false;
    WordCell(w, p) = {c, true};
    word.slots[static_cast<size_t>(p)] = b;
    buttons_[static_cast<size_t>(b)].hidden = true;
    buttons_[static_cast<size_t>(b)].interactable = false;   // its letter is locked now
    change.position = p;
    return true;
}

// Opens the first position that is empty or wrong, wherever the cursor is. With the solution CAT
// and "T**" on the board, T goes back to its button and a locked C takes its place.
PuzzleChange PuzzleState::OpenLetter() {
    PuzzleChange change;
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return change;
    const int32_t w = word_;
    change.word = w;
    PuzzleWord& word = words_[static_cast<size_t>(w)];
    std::vector<std::string> answer;
    const int32_t p = FirstWrongCell(answer);
    if (p >= 0) {
        // A wrong letter in that cell goes back to its button first.
        const std::string& shown = answer[static_cast<size_t>(p)];
        // This has to come before the lock: it empties a slot, and done afterwards it could erase
        // the record just written for p.
        if (shown != "*")
            TakeBackToButton(w, p, UpperCase(shown));
        if (!LockFromFreeButton(w, p, change)) {
            // No free button shows the letter: it is in the word elsewhere, and moves.
            const std::string c = UpperCase(word.solution[static_cast<size_t>(p)]);
            // With the solution CAT, "*C*" on the board and a single C button, the C moves from
            // position 1 to position 0 and is locked there. Its slot record moves along, so the
            // button stays used.
            for (int32_t k = 0; k < static_cast<int32_t>(word.cells.size()); ++k) {
                const BoardCell& cell = WordCell(w, k);
                if (cell.locked || cell.letter != c)
                    continue;
                WordCell(w, k).letter.clear();
                const int32_t moved = word.slots[static_cast<size_t>(k)];
                word.slots[static_cast<size_t>(p)] = moved;
                EmptySlot(w, k);
                Changed(change, w, k);
                WordCell(w, p) = {c, true};
                // The letter may have come from a crossing word, and then there is no button to
                // switch off.
                if (moved >= 0)
                    buttons_[static_cast<size_t>(moved)].interactable = false;
                change.position = p;
                break;
            }
        }
        Changed(change, w, p);
    }
    CursorToFirstEmpty();
    return change;
}

PuzzleChange PuzzleState::RemoveLetters() {
    PuzzleChange change;
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return change;
    const int32_t w = word_;
    change.word = w;
    PuzzleWord& word = words_[static_cast<size_t>(w)];
    // Taken once before anything is removed, so the loop compares the letters as they stood when
    // the hint was used.
    const std::vector<std::string> answer = SplitLetters(Answer(w));
    // The wrong letters come out of the word...
    for (size_t i = 0; i < answer.size() && i < word.solution.size(); ++i) {
        // Empty cells and letters already in their right place stay untouched.
        if (answer[i] == "*" || answer[i] == word.solution[i])
            continue;
        if (TakeBackToButton(w, static_cast<int32_t>(i), answer[i]))
            Changed(change, w, static_cast<int32_t>(i));
    }
    // ...and every free button the answer does not need is put away.
    std::vector<int32_t> keep;
    for (const std::string& letter : word.solution) {
        // Passing `keep` as the skip list makes a doubled letter reserve two different buttons
        // instead of the same one twice.
        const int32_t b = FindButton(letter, false, keep);
        if (b >= 0)
            keep.push_back(b);
    }
    // Placed buttons are spared by the position test, since `keep` lists free ones only.
    for (int32_t i = 0; i < static_cast<int32_t>(buttons_.size()); ++i)
        if (!Has(keep, i) && PositionOf(i) < 0)
            buttons_[static_cast<size_t>(i)].hidden = true;
    word.lettersRemoved = true;
    return change;
}

// Starts from a cleared word, so only locked letters are left and no button is recorded as used.
// The letters filled in are not locked here; that takes a call to Lock.
PuzzleChange PuzzleState::GuessWord() {
    PuzzleChange change = Clear();
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return change;
    const int32_t w = word_;
    PuzzleWord& word = words_[static_cast<size_t>(w)];
    const std::vector<std::string> answer = SplitLetters(Answer(w));
    for (size_t i = 0; i < word.solution.size() && i < word.cells.size(); ++i) {
        if (i < answer.size() && answer[i] == word.solution[i])
            continue;
        const int32_t b = FindButton(UpperCase(word.solution[i]), false);
        // A letter without a free button leaves its cell as it is, and the rest of the word is
        // still filled.
        if (b < 0)
            continue;
        WordCell(w, static_cast<int32_t>(i)).letter = word.solution[i];
        // Recorded at once, so that FindButton passes over this button when the same letter comes
        // up again.
        word.slots[i] = b;
        buttons_[static_cast<size_t>(b)].tone = ButtonTone::Guessed;
        buttons_[static_cast<size_t>(b)].blue = true;
        Changed(change, w, static_cast<int32_t>(i));
    }
    return change;
}

// Unlike OpenLetter, it does not move a letter from elsewhere in the word: without a free button
// for the letter nothing is locked, and no cell is reported as changed.
PuzzleChange PuzzleState::OpenFirstLetter() {
    PuzzleChange change;
    if (word_ < 0 || static_cast<size_t>(word_) >= words_.size())
        return change;
    const int32_t w = word_;
    change.word = w;
    std::vector<std::string> answer;
    const int32_t p = FirstWrongCell(answer);
    if (p >= 0) {
        // A wrong letter in that cell goes back to its button, drawn plain again.
        const std::string& shown = answer[static_cast<size_t>(p)];
        if (shown != "*") {
            const int32_t b = FindButton(UpperCase(shown), true);
            if (b >= 0) {
                buttons_[static_cast<size_t>(b)].blue = false;
                buttons_[static_cast<size_t>(b)].tone = ButtonTone::Normal;
                // The old record is emptied before LockFromFreeButton writes its own, as both can
                // sit at position p.
                EmptySlot(w, PositionOf(b));
            }
        }
        if (LockFromFreeButton(w, p, change))
            Changed(change, w, p);
    }
    CursorToFirstEmpty();
    return change;
}
