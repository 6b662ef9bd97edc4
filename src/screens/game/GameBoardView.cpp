/*
 * Copies the puzzle state onto the screen's widgets. DrawCells walks the grid row by row and gives
 * each letter cell its text, face and colour, calling ShowSeparator for the cells that are not
 * plain open ones. DrawLetterButtons does the same for the letter row. Cells, marks and views
 * share one index, row * COLS + column, and views missing from the lists are passed over.
 */
#include "screens/game/GameBoardView.h"

#include <string>
#include <vector>

#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/PuzzleState.h"
#include "screens/game/GameView.h"
#include "ui/CrossWordCell.h"

namespace {

constexpr int32_t COLS = PuzzleState::COLS;

Node* At(const std::vector<Node*>& list, int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)] : nullptr;
}

// The separator mark before the cell (r, c) of the word, when a further part
// of its answer begins there.
void ShowSeparator(const PuzzleState& puzzle, GameView& view, int32_t r, int32_t c, int32_t word) {
    const CrosswordCell* cell = puzzle.Layout().CellAt(r, c);
    const bool across = puzzle.Across();
    const CrosswordCellNode* node = !cell ? nullptr : across ? cell->Across() : cell->Down();
    if (!node || node->index != word || word < 0 || static_cast<size_t>(word) >= puzzle.Words().size())
        return;
    // The mark belongs to the cell before this one along the word: one index back for an across
    // word, a whole row back for a down word.
    const int32_t candidate = r * COLS + c - (across ? 1 : COLS);
    if (candidate < 1)
        return;
    const std::vector<std::string> chars = SplitLetters(puzzle.Words()[static_cast<size_t>(word)].written);
    int32_t spaces = 0;
    for (size_t a = 0; a < chars.size(); ++a) {
        if (chars[a] != " ")
            continue;
        // Spaces take no cell, so the ones already passed are subtracted to get a letter index. In
        // "AB CD EF" the spaces stand at 2 and 5, giving 2 - 0 = 2 for C and 5 - 1 = 4 for E.
        if (static_cast<int32_t>(a) - spaces == node->indexOfLetter) {
            if (Node* comma = At(view.commas, candidate))
                comma->SetActive(true);
            return;
        }
        ++spaces;
    }
}

}  // namespace

void DrawCells(const PuzzleState& puzzle, GameView& view, int32_t separatorsWord, const BoardColours& colours) {
    const bool wrong = puzzle.SelectedWordWrong();
    const Grid& grid = puzzle.Layout();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < COLS; ++c) {
            const int32_t k = r * COLS + c;
            CrossWordCell* v = k < static_cast<int32_t>(view.crosswordCells.size()) ? view.crosswordCells[static_cast<size_t>(k)] : nullptr;
            if (!v || !grid.CellAt(r, c))
                continue;
            const BoardCell& cell = puzzle.Cell(k);
            if (v->text)
                v->text->text = cell.letter;
            if (cell.locked && !v->guessed)
                v->setGuessed();
            // Clearing and setting fit in one pass because ShowSeparator turns on the mark of an
            // earlier index, which this loop has already cleared.
            if (Node* comma = At(view.commas, k))
                comma->SetActive(false);
            Image* back = v->GetNode().GetComponent<Image>();
            const Sprite* face = nullptr;
            Color text = colours.light;
            // The first match wins: the cursor shows over a lock, and a lock over the selected
            // word, so a wrong answer recolours only its unlocked cells away from the cursor.
            if (puzzle.Cursor() == k)
                face = &view.active;
            else if (cell.locked)
                face = &view.locked;
            else if (puzzle.Marked(k))
                face = wrong ? &view.wrong : &view.now;
            else if (v->GetNode().ActiveSelf()) {
                face = &view.open;
                text = colours.open;
            }
            if (!face)
                continue;
            // Comparing addresses tells which case was chosen, even if two faces hold the same
            // sprite. Plain open cells show no separator.
            if (face != &view.open)
                ShowSeparator(puzzle, view, r, c, separatorsWord);
            if (back)
                back->sprite = *face;
            if (v->text)
                v->text->color = text;
        }
}

void DrawLetterButtons(const PuzzleState& puzzle, GameView& view, const BoardColours& colours, bool atOnce) {
    const auto& buttons = puzzle.Buttons();
    for (size_t i = 0; i < buttons.size() && i < view.letters.size(); ++i) {
        const LetterButton& b = buttons[i];
        Button* button = view.letters[i];
        // A button can be disabled without being put away, so the two states are set separately.
        button->interactable = b.interactable;
        if (auto* animator = button->GetNode().GetComponent<Animator>()) {
            if (atOnce)
                animator->SetBoolAtOnce("hide", b.hidden);
            else
                animator->SetBool("hide", b.hidden);
        }
        if (i < view.letterImages.size() && view.letterImages[i])
            view.letterImages[i]->sprite = b.blue ? view.buttonBlue : view.button;
        if (i < view.letterTexts.size() && view.letterTexts[i]) {
            Label* label = view.letterTexts[i];
            label->text = b.letter;
            switch (b.tone) {
            case ButtonTone::Normal: label->color = colours.button; break;
            case ButtonTone::White: label->color = colours.light; break;
            case ButtonTone::Tutorial: label->color = colours.tutorial; break;
            case ButtonTone::Guessed: label->color = colours.guessed; break;
            }
        }
    }
}
