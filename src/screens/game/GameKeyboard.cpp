// Playing with a desktop keyboard: a typed letter acts as a tap on the first
// free letter button that shows it (one that no free button shows is refused
// with a shake), Backspace takes back the letter placed last in the selected
// word. Escape is the back key (the common step).

#include <algorithm>
#include <vector>

#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

namespace {

bool Shows(Node* panel) { return panel && panel->ActiveInHierarchy(); }

}  // namespace

void GameController::OnTypedText(const std::string& text) {
    for (const std::string& ch : SplitLetters(text)) {
        // Only what a tap could reach: a selected word, no panel over the letters.
        if (currentIndex < 0 || !Shows(view.cellPanel) || Shows(view.finishPanel) ||
            Shows(view.finishLevelPanel) || Shows(view.hintPanel) || Shows(view.ratePanel) ||
            Shows(view.scaleImageView))
            return;
        const std::string letter = UpperCase(ch);
        bool tapped = false;
        for (size_t i = 0; i < 14 && i < view.letters.size() && !tapped; ++i) {
            Button* button = view.letters[i];
            if (button->IsInteractable() && button->GetNode().ActiveInHierarchy() &&
                view.letterTexts[i]->text == letter && RecordedPosition(button) < 0) {
                TapLetterButton(static_cast<int>(i));
                tapped = true;
            }
        }
        if (!tapped && ch != " ")
            RefuseLetter();
    }
}

void GameController::RefuseLetter() {
    // A letter no free button shows: the cell it would go into shakes its
    // head (or the word's open cells, when it is full) with the taking-back
    // sound, so the player sees the key was read and cannot be used.
    PlaySound(view.removeLetter);
    std::vector<CrossWordCell*> shaken;
    if (activeCell) {
        if (CrossWordCell* cursor = CellView(currRow, currCol))
            shaken.push_back(cursor);
    } else if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < answerCellTexts.size()) {
        for (CrossWordCell* cell : answerCellTexts[static_cast<size_t>(currentIndex)])
            if (cell && !cell->guessed)
                shaken.push_back(cell);
    }
    for (CrossWordCell* cell : shaken)
        if (auto* animator = cell->GetNode().GetComponent<Animator>())
            animator->SetTrigger(REFUSED_TRIGGER);
}

void GameController::TakeBackLastLetter() {
    if (currentIndex < 0 || !Shows(view.cellPanel) || Shows(view.finishPanel) || Shows(view.finishLevelPanel))
        return;
    const auto& cells = answerCellTexts[static_cast<size_t>(currentIndex)];
    auto removable = [&](int32_t k) {
        return k >= 0 && static_cast<size_t>(k) < cells.size() && !CellText(cells[static_cast<size_t>(k)]).empty() &&
               !IsLocked(cells[static_cast<size_t>(k)]);
    };
    while (!placedOrder_.empty()) {
        const int32_t k = placedOrder_.back();
        placedOrder_.pop_back();
        if (removable(k)) {
            PlaySound(view.removeLetter);
            RemoveLetter(k);
            return;
        }
    }
    // Nothing placed since the selection: the last letter that can go, in word order.
    for (int32_t k = static_cast<int32_t>(cells.size()) - 1; k >= 0; --k)
        if (removable(k)) {
            PlaySound(view.removeLetter);
            RemoveLetter(k);
            return;
        }
}
