#pragma once
// The play state of one puzzle level as a plain value: the level's grid and
// words, each cell's letter and lock, the selected word and its cursor, the
// 14 letter buttons (which letter each shows, which are put away, how each is
// drawn), which button's letter went into which position of the word, and in
// which order letters were placed. The puzzle screen draws from it and sends
// the player's input to its operations; nothing of it lives in a widget.
//
// Every operation is a plain function of the state and returns what changed,
// so the view can redraw and animate just that. The state knows nothing of
// coins, saving or the progress record: the screen's controller pays for the
// hints, records solved words and opened letters, and asks the rules object
// whether an answer is right.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crossword/Grid.h"

// How a letter button's text is drawn.
enum class ButtonTone : uint8_t {
    Normal,     // a letter to pick
    White,      // on the blue face of a letter placed in the selected word
    Tutorial,   // a letter of the answer on the first two levels
    Guessed,    // a letter the word hint put in
};

struct LetterButton {
    std::string letter;
    bool hidden = false;        // put away: its letter is in the word, or the word does not need it
    bool interactable = true;   // false while its letter is placed or locked in
    bool blue = false;          // drawn on the blue face
    ButtonTone tone = ButtonTone::Normal;
};

struct BoardCell {
    std::string letter;   // "" while empty
    bool locked = false;  // revealed, opened by a hint or solved: it stays
};

struct PuzzleWord {
    std::string written;                  // upper case, with its spaces (the separator marks)
    std::vector<std::string> solution;    // its letters as the board spells them
    std::vector<int32_t> cells;           // board indexes (row * 14 + column) in reading order
    std::vector<int32_t> slots;           // per position: the letter button holding its letter, or -1
    bool lettersRemoved = false;          // the hint that puts away the letters it does not need was used
};

// What an operation changed.
struct PuzzleChange {
    bool selected = false;         // another word (or direction) is selected: fill the letter buttons
    bool placed = false;           // a letter went into the word
    bool tookBack = false;         // a letter came out of the word
    bool refreshButtons = false;   // the letter buttons are to be worked out again (next frame)
    bool ignored = false;          // nothing could be done (a locked letter, a full word)
    int32_t word = -1;             // the word acted on
    int32_t position = -1;         // the position placed, taken back or opened
    std::vector<int32_t> cells;    // board cells whose letter or lock changed

    bool Any() const { return selected || placed || tookBack || !cells.empty(); }
};

class PuzzleState {
public:
    static constexpr int32_t COLS = Grid::LEVEL_COLS;
    static constexpr int32_t BUTTONS = 14;

    // How the first two levels colour the letters of the answer.
    enum class Teaching : uint8_t {
        None,
        AnswerFirst,    // level 1: the first buttons hold the answer in order and are green
        AnswerLetters,  // level 2: the buttons showing the answer's letters are green
    };

    PuzzleState() = default;
    // A level's grid (its `level` must list the words the grid spells).
    explicit PuzzleState(Grid level, Teaching teaching = Teaching::None);

    // ---- reading ----
    const Grid& Layout() const { return grid_; }
    bool IsLetterCell(int32_t r, int32_t c) const { return grid_.CellAt(r, c) != nullptr; }
    const BoardCell& Cell(int32_t index) const;
    const BoardCell& Cell(int32_t r, int32_t c) const { return Cell(r * COLS + c); }
    const std::vector<PuzzleWord>& Words() const { return words_; }
    const std::vector<LetterButton>& Buttons() const { return buttons_; }
    int32_t SelectedWord() const { return word_; }
    bool Across() const { return across_; }
    // The board index of the cell that receives the next letter, if any.
    std::optional<int32_t> Cursor() const { return cursor_; }
    // The cells marked as the selected word.
    bool Marked(int32_t index) const;
    // The word's letters, "*" for each empty cell.
    std::string Answer(int32_t word) const;
    std::string Answer() const { return Answer(word_); }
    // Every cell of the selected word holds a letter and one is not locked:
    // the answer is wrong (a right one is locked at once).
    bool SelectedWordWrong() const;
    // Every letter cell of the board is locked.
    bool AllLocked() const;
    // The position of the selected word holding button i's letter, or -1.
    int32_t PositionOf(int32_t button) const;
    // The words running through the cells of `word` the other way.
    std::vector<int32_t> CrossingWords(int32_t word) const;
    // The word across (or down) through a cell, or -1.
    int32_t WordAt(int32_t r, int32_t c, bool across) const;
    Teaching Teaches() const { return teaching_; }

    // ---- setting up ----
    // A cell the level or the progress shows already: its letter, locked.
    void Reveal(int32_t r, int32_t c);
    void SetLettersRemoved(int32_t word, bool removed);
    // The letter pool of the selected word on the 14 buttons.
    void SetPool(const std::vector<std::string>& pool);

    // ---- playing ----
    // A tap on a cell: takes back its letter when it is in the selected word,
    // else selects its word (a crossing cell of the selected word turns the
    // selection round).
    PuzzleChange TapCell(int32_t r, int32_t c);
    // Selects a word by its number, across if its first cell starts it across.
    PuzzleChange SelectWord(int32_t word);
    // A tap on letter button i: its letter goes into the first empty cell, or,
    // when its letter is in the word already, comes out again.
    PuzzleChange TapButton(int32_t button);
    // Takes back the letter at a position of the selected word (not a locked one).
    PuzzleChange TakeBack(int32_t position);
    // Takes back the letter placed last (Backspace), or the last in word order.
    PuzzleChange TakeBackLast();
    // Empties the selected word's cells but the locked ones.
    PuzzleChange Clear();
    // The right answer: the word's cells are locked and the cursor goes.
    PuzzleChange Lock(int32_t word);
    // Works out the letter buttons for the selected word again: each letter
    // its cells show uses up one button showing it.
    void RefreshButtons();
    // Then their look: the buttons of placed letters blue, the first two
    // levels' answer letters green (`lettersOfWord` and `answerLetters` are
    // the rules' count and letters of the word).
    void PaintButtons(int32_t lettersOfWord, std::vector<std::string> answerLetters);

    // ---- hints ----
    // Opens the first wrong or empty position with its right letter, locked.
    PuzzleChange OpenLetter();
    // Takes out the wrong letters and puts away the buttons the word does not need.
    PuzzleChange RemoveLetters();
    // Fills in the whole word with its right letters.
    PuzzleChange GuessWord();
    // The tutorial's free letter: as OpenLetter, keeping the buttons' look.
    PuzzleChange OpenFirstLetter();

private:
    BoardCell& At(int32_t index) { return cells_.at(static_cast<size_t>(index)); }
    BoardCell& WordCell(int32_t word, int32_t k);
    void Mark(int32_t r, int32_t c, bool across);
    void CursorToFirstEmpty();
    void EmptySlot(int32_t word, int32_t position);
    // The first active button showing `letter` whose letter is (or is not)
    // placed in the selected word, passing over `skip`; -1 when none.
    int32_t FindButton(const std::string& letter, bool used, const std::vector<int32_t>& skip = {}) const;
    void Changed(PuzzleChange& change, int32_t word, int32_t k) const;
    // The first cell of the selected word whose letter is not the answer's,
    // or -1; `answer` gets the word's letters as they stand ("*" for empty).
    int32_t FirstWrongCell(std::vector<std::string>& answer) const;
    // Locks the answer's letter into cell p of word w from a free button that
    // shows it, which is put away; false (nothing changes) when none does.
    bool LockFromFreeButton(int32_t w, int32_t p, PuzzleChange& change);
    // The placed button showing `letter` takes it back from cell `p` of word
    // `w`, which empties; false where no placed button shows it.
    bool TakeBackToButton(int32_t w, int32_t p, const std::string& letter);

    Grid grid_;
    Teaching teaching_ = Teaching::None;
    std::vector<BoardCell> cells_;
    std::vector<PuzzleWord> words_;
    std::vector<LetterButton> buttons_ = std::vector<LetterButton>(BUTTONS);
    std::vector<int32_t> marked_;
    std::vector<int32_t> placedOrder_;   // positions in the order letters were placed
    std::optional<int32_t> cursor_;
    int32_t word_ = -1;
    bool across_ = false;
    int32_t start_ = 0;   // the marked word's first cell
};
