// Playing with a desktop keyboard: a typed letter acts as a tap on the first
// free letter button that shows it (one that no free button shows is refused
// with a shake), Backspace takes back the letter placed last in the selected
// word. Keys act only where a tap could: never while a panel or an advert
// card covers the letters. Escape is the back key (the common step).

#include <vector>

#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/NodeFinder.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

namespace {

bool Shows(const Node* panel) { return panel && panel->ActiveInHierarchy(); }

}  // namespace

bool GameController::AdvertCardShows() {
    // The house adverts' full-screen cards live across scene loads on their own root.
    for (const char* card : {"HouseAdverts/HouseInterstitial", "HouseAdverts/HouseRewardedVideo"})
        for (const Node* node : FindNodesByPath(GetNode().GetEngine(), card))
            if (Shows(node))
                return true;
    return false;
}

bool GameController::KeysReachTheWord() {
    if (puzzle.SelectedWord() < 0 || !Shows(view.cellPanel))
        return false;
    for (const Node* cover : {view.finishPanel, view.finishLevelPanel, view.hintPanel, view.ratePanel,
                              view.scaleImageView, view.shopPanel, view.settingsPanel, view.noVideoPanel})
        if (Shows(cover))
            return false;
    return !AdvertCardShows();
}

void GameController::OnTypedText(const std::string& text) {
    for (const std::string& ch : SplitLetters(text)) {
        if (!KeysReachTheWord())
            return;
        const std::string letter = UpperCase(ch);
        bool tapped = false;
        const auto& buttons = puzzle.Buttons();
        for (int i = 0; i < PuzzleState::BUTTONS && !tapped; ++i) {
            const LetterButton& b = buttons[static_cast<size_t>(i)];
            if (b.interactable && b.letter == letter && puzzle.PositionOf(i) < 0) {
                TapLetterButton(i);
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
    std::vector<int32_t> shaken;
    if (const auto cursor = puzzle.Cursor()) {
        shaken.push_back(*cursor);
    } else if (const int32_t w = puzzle.SelectedWord(); w >= 0 && static_cast<size_t>(w) < puzzle.Words().size()) {
        for (int32_t index : puzzle.Words()[static_cast<size_t>(w)].cells)
            if (!puzzle.Cell(index).locked)
                shaken.push_back(index);
    }
    for (int32_t index : shaken)
        if (CrossWordCell* cell = CellView(index))
            if (auto* animator = cell->GetNode().GetComponent<Animator>())
                animator->SetTrigger(REFUSED_TRIGGER);
}

void GameController::TakeBackLastLetter() {
    if (!KeysReachTheWord())
        return;
    if (puzzle.TakeBackLast().tookBack) {
        PlaySound(view.removeLetter);
        UpdateGrid();
    }
}
