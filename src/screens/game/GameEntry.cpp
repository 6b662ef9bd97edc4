// Letter entry: a tapped letter goes into the first empty cell of the
// selected word, letters are taken back, the answer is checked, solved words
// (and crossing words they complete) are locked, and the random word.

#include <algorithm>

#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

void GameController::PutLetter(int button) {
    const int32_t w = puzzle.SelectedWord();
    if (w < 0 || static_cast<size_t>(w) >= puzzle.Words().size() || button < 0 || button >= PuzzleState::BUTTONS)
        return;
    if (puzzle.PositionOf(button) < 0) {
        PlaySound(view.putLetter);
        if (!puzzle.TapButton(button).placed)
            return;   // every cell holds a letter
        DrawBoard();
        if (Check())
            return;
        UpdateGrid();
        if (puzzle.SelectedWordWrong())
            ShowWrongAnswer();
        return;
    }
    // A tap on a letter in the word takes it back; one locked by a hint stays.
    if (puzzle.TapButton(button).ignored)
        return;
    PlaySound(view.removeLetter);
    UpdateGrid();
}

bool GameController::RemoveLetter(int32_t index) {
    if (!puzzle.TakeBack(index).tookBack)
        return false;
    UpdateGrid();
    return true;
}

void GameController::ClearAnswerText() {
    const int32_t w = puzzle.SelectedWord();
    if (w < 0 || static_cast<size_t>(w) >= puzzle.Words().size())
        return;
    puzzle.Clear();
    StartUpdateButtons();
    UpdateGrid();
}

bool GameController::Check(SolvedBy how) {
    const int32_t word = puzzle.SelectedWord();
    if (word < 0 || !loaded_)
        return false;
    const std::string answer = puzzle.Answer(word);
    if (!hub.gameEngine->Check(answer, how))
        return false;
    std::vector<int32_t> solved{word};
    OpenFinishPanel();
    if (view.finishAnswerText)
        view.finishAnswerText->text = answer;
    puzzle.Lock(word);
    DrawBoard();
    // Crossing words whose last open cell this word has just filled.
    const LevelData& p = Progress();
    for (int32_t w : puzzle.CrossingWords(word)) {
        const bool* done = p.wordsStatus ? p.wordsStatus->Find(w) : nullptr;
        if (done && *done)
            continue;
        if (std::find(solved.begin(), solved.end(), w) == solved.end() &&
            hub.gameEngine->Check(puzzle.Answer(w), w, how))
            solved.push_back(w);
    }
    if (LevelSolved())
        finishedHere_ = true;
    ShowStars();
    PlaySound(view.completeWord);
    GetNode().StartRoutine(animateAnswers(solved));
    return true;
}

void GameController::ChooseRandomWord() {
    if (!loaded_ || leaving_)
        return;
    const LevelData& p = Progress();
    std::vector<int32_t> open;
    if (p.wordsStatus)
        for (const auto& entry : *p.wordsStatus)
            if (!entry.value)
                open.push_back(entry.key);
    // Every word solved: there is nothing to choose.
    if (open.empty())
        return;
    std::uniform_int_distribution<size_t> pick(0, open.size() - 1);
    const int32_t word = open[pick(rand)];
    if (!puzzle.SelectWord(word).selected)
        return;
    hub.userData->currentWord = word;
    FillPool(word, static_cast<size_t>(hub.gameEngine->GetLetterCount()));
    UpdateGrid();
    StartUpdateButtons();
}
