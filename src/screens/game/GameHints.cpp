// The hints: open a letter (50), remove the letters the word does not need
// (100), fill in the whole word (200), and the free letter of the tutorial.
// Coins are taken only after the balance check has passed.

#include <algorithm>

#include "core/Game.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

namespace {

void SetHide(Button* button, bool hide) {
    if (auto* animator = button->GetNode().GetComponent<Animator>())
        animator->SetBool("hide", hide);
}

// The first position at which the answer differs from the solution, or -1.
int TargetPosition(const std::vector<std::string>& answer, const std::vector<std::string>& solution) {
    for (size_t k = 0; k < solution.size(); ++k)
        if (k >= answer.size() || answer[k] != solution[k])
            return static_cast<int>(k);
    return -1;
}

}  // namespace

int GameController::FindButton(const std::string& letter, bool used, const std::vector<int>& skip) const {
    for (size_t i = 0; i < view.letters.size(); ++i) {
        const Button* button = view.letters[i];
        const bool isActive = button->GetNode().ActiveSelf();
        if (!isActive || !button->enabled || view.letterTexts[i]->text != letter)
            continue;
        if ((RecordedPosition(button) >= 0) != used)
            continue;
        if (std::find(skip.begin(), skip.end(), static_cast<int>(i)) != skip.end())
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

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

void GameController::OpenLetter() {
    if (currentIndex < 0 || leaving_)
        return;
    if (!Game::gameEngine->CheckAbilityToPay(OPEN_LETTER_PRICE)) {
        OpenShop();
        return;
    }
    const int32_t w = currentIndex;
    auto& cells = answerCellTexts[static_cast<size_t>(w)];
    const std::vector<std::string> solution = LettersOfAnswer(words[static_cast<size_t>(Game::userData->currentWord)]);
    const std::vector<std::string> answer = SplitLetters(GetAnswer(w));
    const int p = TargetPosition(answer, solution);
    bool opened = false;
    if (p >= 0 && static_cast<size_t>(p) < cells.size()) {
        const std::string& shown = answer[static_cast<size_t>(p)];
        if (shown != "*") {
            const int b = FindButton(UpperCase(shown), true);
            if (b >= 0) {
                SetCellText(cells[static_cast<size_t>(p)], "");
                EmptyRecord(w, RecordedPosition(view.letters[static_cast<size_t>(b)]));
                SetHide(view.letters[static_cast<size_t>(b)], false);
            }
        }
        const std::string c = UpperCase(solution[static_cast<size_t>(p)]);
        const int b = FindButton(c, false);
        LevelData& progress = Progress();
        auto markOpened = [&] {
            if (!progress.openedLetters)
                progress.openedLetters.emplace();
            auto* list = progress.openedLetters->Find(w);
            if (!list || !list->has_value()) {
                progress.openedLetters->Set(w, BoolList::Filled(static_cast<int32_t>(cells.size())));
                list = progress.openedLetters->Find(w);
            }
            if (p < (*list)->Count())
                (*list)->Set(p, true);
        };
        if (b >= 0) {
            LockCell(cells[static_cast<size_t>(p)]);
            SetCellText(cells[static_cast<size_t>(p)], c);
            Record(w, p, b);
            markOpened();
            Button* button = view.letters[static_cast<size_t>(b)];
            SetHide(button, true);
            button->interactable = false;   // its letter is locked now
            opened = true;
        } else {
            for (size_t k = 0; k < cells.size(); ++k) {
                if (IsLocked(cells[k]) || CellText(cells[k]) != c)
                    continue;
                SetCellText(cells[k], "");
                auto& row = clickedButtons[static_cast<size_t>(w)];
                Button* moved = row[k];
                row[static_cast<size_t>(p)] = moved;
                clickedButtonTexts[static_cast<size_t>(w)][static_cast<size_t>(p)] = clickedButtonTexts[static_cast<size_t>(w)][k];
                clickedButtonImages[static_cast<size_t>(w)][static_cast<size_t>(p)] = clickedButtonImages[static_cast<size_t>(w)][k];
                EmptyRecord(w, static_cast<int32_t>(k));
                LockCell(cells[static_cast<size_t>(p)]);
                SetCellText(cells[static_cast<size_t>(p)], c);
                if (moved)
                    moved->interactable = false;
                markOpened();
                opened = true;
                break;
            }
        }
    }
    SetActiveCellNext();
    UpdateGrid();
    CloseHintPanel();
    Check();
    Game::SaveUserData();
    if (opened) {
        Game::gameEngine->Pay(OPEN_LETTER_PRICE);
        LogHintEvent(currentLevel, currentLevelOfComplect, "open_letter", OPEN_LETTER_PRICE);
    }
}

void GameController::RemoveLetters(bool free) {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= answerCellTexts.size())
        return;
    const int32_t w = currentIndex;
    LevelData& progress = Progress();
    const bool* already = progress.hidedLetters ? progress.hidedLetters->Find(w) : nullptr;
    if (already && *already && !free) {
        CloseHintPanel();
        return;
    }
    if (!free && !Game::gameEngine->CheckAbilityToPay(REMOVE_LETTERS_PRICE)) {
        OpenShop();
        return;
    }
    auto& cells = answerCellTexts[static_cast<size_t>(w)];
    const std::vector<std::string> solution = LettersOfAnswer(words[static_cast<size_t>(w)]);
    const std::vector<std::string> answer = SplitLetters(GetAnswer(w));
    for (size_t i = 0; i < answer.size() && i < solution.size(); ++i) {
        if (answer[i] == "*" || answer[i] == solution[i])
            continue;
        const int b = FindButton(answer[i], true);
        if (b >= 0) {
            SetCellText(cells[i], "");
            EmptyRecord(w, RecordedPosition(view.letters[static_cast<size_t>(b)]));
            SetHide(view.letters[static_cast<size_t>(b)], false);
        }
    }
    std::vector<int> keep;
    for (const std::string& letter : solution) {
        const int b = FindButton(letter, false, keep);
        if (b >= 0)
            keep.push_back(b);
    }
    for (size_t i = 0; i < view.letters.size(); ++i)
        if (std::find(keep.begin(), keep.end(), static_cast<int>(i)) == keep.end() &&
            RecordedPosition(view.letters[i]) < 0)
            SetHide(view.letters[i], true);
    if (!progress.hidedLetters)
        progress.hidedLetters.emplace();
    progress.hidedLetters->Set(w, true);
    hidedLetters.at(static_cast<size_t>(w)) = true;
    if (view.hintPanel && view.hintPanel->ActiveSelf())
        CloseHintPanel();
    if (!free) {
        Game::gameEngine->Pay(REMOVE_LETTERS_PRICE);
        LogHintEvent(currentLevel, currentLevelOfComplect, "remove_letters", REMOVE_LETTERS_PRICE);
    }
}

void GameController::GuessTheWord() {
    if (currentIndex < 0 || leaving_)
        return;
    if (!Game::gameEngine->CheckAbilityToPay(GUESS_WORD_PRICE)) {
        OpenShop();
        return;
    }
    ClearAnswerText();
    const int32_t w = currentIndex;
    auto& cells = answerCellTexts[static_cast<size_t>(w)];
    const std::vector<std::string> solution = LettersOfAnswer(words[static_cast<size_t>(Game::userData->currentWord)]);
    const std::vector<std::string> answer = SplitLetters(GetAnswer(w));
    for (size_t i = 0; i < solution.size() && i < cells.size(); ++i) {
        if (i < answer.size() && answer[i] == solution[i])
            continue;
        const int b = FindButton(UpperCase(solution[i]), false);
        if (b < 0)
            continue;
        SetCellText(cells[i], solution[i]);
        Record(w, static_cast<int32_t>(i), b);
        view.letterTexts[static_cast<size_t>(b)]->color = GUESSED_LETTER;
        view.letterImages[static_cast<size_t>(b)]->sprite = view.buttonBlue;
    }
    Game::gameEngine->Pay(GUESS_WORD_PRICE);
    LogHintEvent(currentLevel, currentLevelOfComplect, "word_guess", GUESS_WORD_PRICE);
    CloseHintPanel();
    Check(SolvedBy::WordHint);
}

void GameController::OpenFirstLetter() {
    if (currentIndex < 0)
        return;
    const int32_t w = currentIndex;
    auto& cells = answerCellTexts[static_cast<size_t>(w)];
    const std::vector<std::string> solution = LettersOfAnswer(words[static_cast<size_t>(Game::userData->currentWord)]);
    const std::vector<std::string> answer = SplitLetters(GetAnswer(w));
    const int p = TargetPosition(answer, solution);
    if (p >= 0 && static_cast<size_t>(p) < cells.size()) {
        const std::string& shown = answer[static_cast<size_t>(p)];
        if (shown != "*") {
            const int b = FindButton(UpperCase(shown), true);
            if (b >= 0) {
                view.letterImages[static_cast<size_t>(b)]->sprite = view.button;
                view.letterTexts[static_cast<size_t>(b)]->color = buttonNormal;
                EmptyRecord(w, RecordedPosition(view.letters[static_cast<size_t>(b)]));
            }
        }
        const int b = FindButton(UpperCase(solution[static_cast<size_t>(p)]), false);
        if (b >= 0) {
            LockCell(cells[static_cast<size_t>(p)]);
            SetCellText(cells[static_cast<size_t>(p)], UpperCase(solution[static_cast<size_t>(p)]));
            Record(w, p, b);
            SetHide(view.letters[static_cast<size_t>(b)], true);
            view.letters[static_cast<size_t>(b)]->interactable = false;
        }
    }
    SetActiveCellNext();
    UpdateGrid();
    Check();
    CloseHintPanel();
}
