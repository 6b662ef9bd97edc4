// The hints: open a letter (50), remove the letters the word does not need
// (100), fill in the whole word (200), and the free letter of the tutorial.
// Coins are taken only after the balance check has passed.

#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameController.h"

void GameController::OpenHintPanel() {
    PlayButtonSound();
    if (view.hintPanel)
        view.hintPanel->SetActive(true);
}

void GameController::CloseHintPanel() {
    PlayButtonSound();
    if (view.hintPanel)
        view.hintPanel->SetActive(false);
}

void GameController::MarkOpened(int32_t word, int32_t position) {
    LevelData& progress = Progress();
    if (!progress.openedLetters)
        progress.openedLetters.emplace();
    auto* list = progress.openedLetters->Find(word);
    if (!list || !list->has_value()) {
        const auto cells = puzzle.Words().at(static_cast<size_t>(word)).cells.size();
        progress.openedLetters->Set(word, BoolList::Filled(static_cast<int32_t>(cells)));
        list = progress.openedLetters->Find(word);
    }
    if (position < (*list)->Count())
        (*list)->Set(position, true);
}

void GameController::OpenLetter() {
    if (puzzle.SelectedWord() < 0 || leaving_)
        return;
    if (!hub.gameEngine->CheckAbilityToPay(OPEN_LETTER_PRICE)) {
        OpenShop();
        return;
    }
    const PuzzleChange change = puzzle.OpenLetter();
    const bool opened = change.position >= 0;
    if (opened)
        MarkOpened(change.word, change.position);
    CloseHintPanel();
    // The opened letter may complete the word: it is checked before the board
    // is looked at for a level with every cell locked, so the word is solved
    // (and earns its star) like any other.
    if (!Check())
        UpdateGrid();
    hub.SaveUserData();
    if (opened) {
        hub.gameEngine->Pay(OPEN_LETTER_PRICE);
        LogHintEvent(hub, currentLevel, currentLevelOfComplect, "open_letter", OPEN_LETTER_PRICE);
    }
}

void GameController::RemoveLetters(bool free) {
    const int32_t w = puzzle.SelectedWord();
    if (w < 0 || static_cast<size_t>(w) >= puzzle.Words().size())
        return;
    LevelData& progress = Progress();
    const bool* already = progress.hidedLetters ? progress.hidedLetters->Find(w) : nullptr;
    if (already && *already && !free) {
        CloseHintPanel();
        return;
    }
    if (!free && !hub.gameEngine->CheckAbilityToPay(REMOVE_LETTERS_PRICE)) {
        OpenShop();
        return;
    }
    puzzle.RemoveLetters();
    DrawBoard();
    if (!progress.hidedLetters)
        progress.hidedLetters.emplace();
    progress.hidedLetters->Set(w, true);
    if (view.hintPanel && view.hintPanel->ActiveSelf())
        CloseHintPanel();
    if (!free) {
        hub.gameEngine->Pay(REMOVE_LETTERS_PRICE);
        LogHintEvent(hub, currentLevel, currentLevelOfComplect, "remove_letters", REMOVE_LETTERS_PRICE);
    }
}

void GameController::GuessTheWord() {
    if (puzzle.SelectedWord() < 0 || leaving_)
        return;
    if (!hub.gameEngine->CheckAbilityToPay(GUESS_WORD_PRICE)) {
        OpenShop();
        return;
    }
    puzzle.GuessWord();
    StartUpdateButtons();
    DrawBoard();
    hub.gameEngine->Pay(GUESS_WORD_PRICE);
    LogHintEvent(hub, currentLevel, currentLevelOfComplect, "word_guess", GUESS_WORD_PRICE);
    CloseHintPanel();
    Check(SolvedBy::WordHint);
}

void GameController::OpenFirstLetter() {
    if (puzzle.SelectedWord() < 0)
        return;
    puzzle.OpenFirstLetter();
    if (!Check())
        UpdateGrid();
    CloseHintPanel();
}
