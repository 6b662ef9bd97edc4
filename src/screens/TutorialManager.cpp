/*
 * Walks a new player through guided steps laid over the puzzle screen while currentLevel is 0,
 * with the step chosen by currentLevelOfComplect. ShowTutorial starts a step, and each tap on one
 * of the overlay's own buttons runs a handler that passes the action to GameController and then
 * sets up the next stage: PutLetter leads to ClearLetter, OpenHintPanel to OpenLetter. Skip hides
 * the overlay and saves the step as passed. The handlers use the controller stored by ShowTutorial
 * or AttachSkip, so one of these must run first.
 */
#include "screens/TutorialManager.h"

#include <string>

#include "core/Game.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/GameAdverts.h"
#include "screens/GameController.h"
#include "ui/CrossWordCell.h"
#include "ui/LocalizedText.h"

namespace {

// A null piece is passed over, so the steps can show and hide overlay parts without testing each
// one.
void Show(Node* n, bool shown) {
    if (n)
        n->SetActive(shown);
}
void Show(Button* b, bool shown) {
    if (b)
        b->GetNode().SetActive(shown);
}

// Tries the path Image/Text first, then a child named Text, then a Label found among the children;
// a null button gives null.
Label* ChildLabel(Button* b) {
    Node* text = b ? b->GetNode().Find("Image/Text") : nullptr;
    if (!text && b)
        text = b->GetNode().FindChild("Text");
    if (!text && b)
        return b->GetNode().GetComponentInChildren<Label>(true);
    return text ? text->GetComponent<Label>() : nullptr;
}

// The letter button the first step points at: one showing the letter the
// cursor cell needs (the word's first letter may already be given, and the
// cursor then sits further on), else the first button.
Button* ButtonForCursor(GameController& controller) {
    const GameView& view = controller.view;
    // Buttons that are not active are passed over, and the cell's letter is upper-cased before it
    // is compared with the button text.
    if (controller.activeCell)
        for (size_t i = 0; i < view.letters.size() && i < view.letterTexts.size(); ++i)
            if (view.letters[i]->GetNode().ActiveInHierarchy() && view.letterTexts[i]->text == UpperCase(controller.activeCell->letter))
                return view.letters[i];
    // Needs at least one letter button; ShowTutorial checks that the list is not empty before
    // calling.
    return view.letters[0];
}

}  // namespace

bool TutorialManager::Showing() const { return GetNode().ActiveSelf(); }

void TutorialManager::ShowKey(LocalizedText* label, const char* key) {
    if (label)
        label->UpdateText(key);
}

// The controller is stored before the early return, so Skip can work even when no step is started.
// An overlay that is already showing is left alone rather than restarted.
void TutorialManager::ShowTutorial(GameController* controller) {
    gameController = controller;
    UserData& user = *Game::userData;
    if (controller->currentLevel != 0 || Showing())
        return;
    switch (controller->currentLevelOfComplect) {
    case 0:
        if (!user.tutorial1Passed && !controller->view.letters.empty())
            InitStep1(ButtonForCursor(*controller));
        break;
    case 1:
        if (!user.tutorial2Passed)
            InitStep2();
        break;
    case 2:
        if (!user.tutorial3Passed)
            InitStep3();
        break;
    default:
        break;
    }
}

void TutorialManager::DestroyCopies() {
    for (CrossWordCell* copy : crosswordCells)
        if (copy)
            copy->GetNode().Destroy();
    crosswordCells.clear();
}

// Rebuilds the copies of the highlighted cells from the board as it stands now, so it has to be
// called again after the board changes.
void TutorialManager::UpdateGrid() {
    DestroyCopies();
    if (!gameController || !gameController->grid || !cells)
        return;
    const auto& board = gameController->view.crosswordCells;
    // The copies keep the board's indexes, with null where a cell is not highlighted: row 2,
    // column 3 is 2 * 14 + 3 = 31 in both lists.
    crosswordCells.assign(board.size(), nullptr);
    const Grid& grid = *gameController->grid;
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < Grid::LEVEL_COLS; ++c) {
            const CrosswordCell* cell = grid.CellAt(r, c);
            const size_t k = static_cast<size_t>(r * Grid::LEVEL_COLS + c);
            if (!cell || !cell->highlighted || k >= board.size() || !board[k])
                continue;
            Node& original = board[k]->GetNode();
            Node* copy = original.Clone(cells);
            copy->SetName("cellCopies[" + std::to_string(k) + "]");
            copy->transform.anchoredPosition = original.transform.anchoredPosition;
            copy->transform.localScale = {1, 1};
            copy->SetActive(true);
            // A copy starts without listeners; PutLetter later gives one to the first copy only.
            if (Button* button = copy->GetComponent<Button>())
                button->RemoveAllListeners();
            crosswordCells[k] = copy->GetComponent<CrossWordCell>();
        }
}

void TutorialManager::InitStep1(Button* firstLetter) {
    GetNode().SetActive(true);
    Show(tutorialMessage1, true);
    Show(cells, true);
    Show(tutorialMessage2, false);
    ShowKey(text, "tutorialStep1_1");
    Show(tutorialLetter, true);
    Label* source = ChildLabel(firstLetter);
    if (Label* own = ChildLabel(tutorialLetter); own && source)
        own->text = source->text;
    Show(background, true);
    Show(tutorialLetterArrow, true);
    // The copy and its arrow stand over the button they stand for.
    if (tutorialLetter) {
        RectTransform& copy = tutorialLetter->GetNode().transform;
        const Vec2 at = firstLetter->GetNode().transform.anchoredPosition;
        // The arrow must move before the copy does, because the shift is measured from the copy's
        // old place: copy at x 100 and button at x 250 move the arrow by 150. Its height stays.
        if (tutorialLetterArrow)
            tutorialLetterArrow->transform.anchoredPosition.x += at.x - copy.anchoredPosition.x;
        copy.anchoredPosition = at;
    }
    UpdateGrid();
    if (tutorialLetter) {
        tutorialLetter->RemoveAllListeners();
        // The listener keeps a plain pointer to the letter button, which must outlive it; label
        // and image are looked up at the tap.
        tutorialLetter->AddListener([this, firstLetter] {
            Node* image = firstLetter->GetNode().FindChild("Image");
            PutLetter(firstLetter, ChildLabel(firstLetter), image ? image->GetComponent<Image>() : nullptr);
        });
    }
}

void TutorialManager::PutLetter(Button* cell, Label* letter, Image* image) {
    ShowKey(text, "tutorialStep1_2");
    gameController->PutLetter(cell, letter, image);
    Show(tutorialLetterArrow, false);
    // Runs after the controller has placed the letter, so the copies are made from the updated
    // board.
    UpdateGrid();
    CrossWordCell* first = nullptr;
    // Copies are stored row by row, so the first one that is not null is the leftmost highlighted
    // cell of the topmost row that has one.
    for (CrossWordCell* copy : crosswordCells)
        if (copy) {
            first = copy;
            break;
        }
    if (first && cellArrow) {
        cellArrow->SetParent(&first->GetNode());
        cellArrow->transform.anchoredPosition = {0, 95};
        cellArrow->transform.localScale = {1, 1};
        cellArrow->SetActive(true);
    }
    Show(tutorialClearButton, true);
    Show(tutorialClearButtonArrow, true);
    if (tutorialLetter) {
        // Without its listener, a second tap on the copied letter cannot place it again.
        tutorialLetter->RemoveAllListeners();
        if (auto* animator = tutorialLetter->GetNode().GetComponent<Animator>())
            animator->SetBool("hide", true);
    }
    // Tapping the first cell copy and tapping the clear button both lead to ClearLetter.
    if (first)
        if (Button* button = first->GetNode().GetComponent<Button>())
            button->AddListener([this] { ClearLetter(); });
    if (tutorialClearButton) {
        tutorialClearButton->RemoveAllListeners();
        tutorialClearButton->AddListener([this] { ClearLetter(); });
    }
}

void TutorialManager::ClearLetter() {
    ShowKey(text, "tutorialStep1_3");
    // The arrow goes back to the overlay before its cell copy is destroyed.
    if (cellArrow) {
        cellArrow->SetActive(false);
        cellArrow->SetParent(&GetNode());
    }
    gameController->ClearAnswerText();
    DestroyCopies();
    // The overlay's own node is not deactivated here and the message stays, so recording the step
    // is left to Skip.
    for (Node* n : {background, cells, cellArrow, tutorialClearButtonArrow})
        Show(n, false);
    Show(tutorialLetter, false);
    Show(tutorialClearButton, false);
}

void TutorialManager::InitStep3() {
    Show(cells, false);
    Show(tutorialMessage2, false);
    Show(tutorialMessage1, true);
    GetNode().SetActive(true);
    ShowKey(text, "tutorialStep3_1");
    Show(background, true);
    Show(tutorialHintButton, true);
    Show(tutorialHintButtonArrow, true);
    if (tutorialHintButton) {
        tutorialHintButton->RemoveAllListeners();
        tutorialHintButton->AddListener([this] { OpenHintPanel(); });
    }
}

// The controller opens the real hint panel, and the overlay then shows its own panel and
// open-letter button.
void TutorialManager::OpenHintPanel() {
    Show(tutorialMessage1, false);
    Show(tutorialMessage2, true);
    ShowKey(text2, "tutorialStep3_2");
    gameController->OpenHintPanel();
    Show(tutorialHintButton, false);
    Show(tutorialHintButtonArrow, false);
    Show(hintPanel, true);
    Show(tutorialOpenLetterButton, true);
    Show(tutorialOpenLetterButtonArrow, true);
    if (tutorialOpenLetterButton) {
        tutorialOpenLetterButton->RemoveAllListeners();
        tutorialOpenLetterButton->AddListener([this] { OpenLetter(); });
    }
}

void TutorialManager::OpenLetter() {
    gameController->OpenFirstLetter();
    gameController->CloseHintPanel();
    GetNode().SetActive(false);
    // The overlay is already inactive here, so Skip returns false, but it still sets the flag and
    // saves.
    Skip();
}

// Returns true only if the overlay was showing and a step was recorded. The state is read before
// the node is deactivated, and the overlay is hidden even when nothing is recorded.
bool TutorialManager::Skip() {
    const bool wasShowing = Showing();
    GetNode().SetActive(false);
    Show(cellArrow, false);
    if (!gameController || gameController->currentLevel != 0)
        return false;
    UserData& user = *Game::userData;
    switch (gameController->currentLevelOfComplect) {
    case 0: user.tutorial1Passed = true; break;
    case 1: user.tutorial2Passed = true; break;
    case 2: user.tutorial3Passed = true; break;
    default: return false;
    }
    Game::SaveUserData();
    return wasShowing;
}

void TutorialManager::AttachSkip(GameController* controller) {
    gameController = controller;
    if (!skipButton)
        return;
    skipButton->RemoveAllListeners();
    skipButton->AddListener([this] {
        // Skip has to stay on the left of the condition: it does its work on every tap, and
        // IsTutorialLevel is asked only afterwards.
        if (Skip() && !gameController->IsTutorialLevel())
            ShowBannerAdvert();
    });
}
