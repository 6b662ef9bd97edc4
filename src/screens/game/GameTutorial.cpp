// The tutorial of the first levels, seen from the controller: the overlay's
// buttons do the controller's own actions, and the tutorial is told what
// happened so it can show its next step. It never acts on the game itself.

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameController.h"
#include "screens/game/TutorialManager.h"

namespace {

void Wire(Button* button, std::function<void()> action) {
    if (!button)
        return;
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
}

}  // namespace

TutorialManager::Board GameController::TutorialBoard() const { return {puzzle, view, CellSide()}; }

void GameController::WireTutorial() {
    TutorialManager* t = view.tutorialManager;
    if (!t)
        return;
    t->ForLevel(currentLevel, currentLevelOfComplect);
    Wire(t->tutorialLetter, [this] { TutorialLetterTapped(); });
    Wire(t->tutorialClearButton, [this] { TutorialTakeBack(); });
    Wire(t->tutorialHintButton, [this] {
        OpenHintPanel();
        view.tutorialManager->HintPanelOpened();
    });
    Wire(t->tutorialOpenLetterButton, [this] {
        OpenFirstLetter();
        CloseHintPanel();
        view.tutorialManager->Skip();
    });
    Wire(t->skipButton, [this] {
        if (view.tutorialManager->Skip() && !IsTutorialLevel())
            ShowBannerAdvert(hub);
    });
}

void GameController::TutorialLetterTapped() {
    TutorialManager* t = view.tutorialManager;
    PutLetter(t->PointedLetter());
    // Its copy has done its part: a second tap does nothing.
    if (t->tutorialLetter)
        t->tutorialLetter->RemoveAllListeners();
    if (Button* copy = t->LetterPlaced(TutorialBoard()))
        copy->AddListener([this] { TutorialTakeBack(); });
}

void GameController::TutorialTakeBack() {
    view.tutorialManager->LetterTakenBack();
    ClearAnswerText();
}

void GameController::ShowTutorial() {
    if (view.tutorialManager)
        view.tutorialManager->ShowTutorial(TutorialBoard());
}
