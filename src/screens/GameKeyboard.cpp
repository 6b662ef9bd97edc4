// Playing with a desktop keyboard: a typed letter acts as a tap on the first
// free letter button that shows it, Backspace takes back the letter placed
// last in the selected word. Escape is the back key (the common step).

#include <algorithm>

#include "crossword/Letters.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/GameController.h"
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
        for (size_t i = 0; i < 14 && i < view.letters.size(); ++i) {
            Button* button = view.letters[i];
            if (button->IsInteractable() && button->GetNode().ActiveInHierarchy() &&
                view.letterTexts[i]->text == letter && RecordedPosition(button) < 0) {
                TapLetterButton(static_cast<int>(i));
                break;
            }
        }
    }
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
