// Letter entry: placing a tapped letter in the first empty cell of the
// selected word, taking letters back, reading and checking the answer, locking
// solved words (and crossing words they complete), and the random word.

#include <algorithm>

#include "core/Game.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

namespace {

void SetHide(Button* button, bool hide) {
    if (button)
        if (auto* animator = button->GetNode().GetComponent<Animator>())
            animator->SetBool("hide", hide);
}

}  // namespace

int GameController::RecordedPosition(const Button* button) const {
    if (currentIndex < 0 || !button)
        return -1;
    const auto& records = clickedButtons[static_cast<size_t>(currentIndex)];
    auto it = std::find(records.begin(), records.end(), button);
    return it == records.end() ? -1 : static_cast<int>(it - records.begin());
}

void GameController::EmptyRecord(int32_t word, int32_t position) {
    const size_t w = static_cast<size_t>(word), k = static_cast<size_t>(position);
    clickedButtons[w][k] = nullptr;
    clickedButtonTexts[w][k] = nullptr;
    clickedButtonImages[w][k] = nullptr;
}

void GameController::Record(int32_t word, int32_t position, int buttonIndex) {
    const size_t w = static_cast<size_t>(word), k = static_cast<size_t>(position), i = static_cast<size_t>(buttonIndex);
    clickedButtons[w][k] = view.letters[i];
    clickedButtonTexts[w][k] = view.letterTexts[i];
    Node* image = view.letters[i]->GetNode().FindChild("Image");
    clickedButtonImages[w][k] = image ? image->GetComponent<Image>() : nullptr;
}

void GameController::PutLetter(Button* cell, Label* letter, Image* image) {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= answerCellTexts.size() || !cell || !letter)
        return;
    auto& cells = answerCellTexts[static_cast<size_t>(currentIndex)];
    const int p = RecordedPosition(cell);
    if (p < 0) {
        PlaySound(view.putLetter);
        auto empty = std::find_if(cells.begin(), cells.end(), [](CrossWordCell* v) { return CellText(v).empty(); });
        if (empty == cells.end())
            return;
        const size_t k = static_cast<size_t>(empty - cells.begin());
        SetCellText(*empty, letter->text);
        clickedButtons[static_cast<size_t>(currentIndex)][k] = cell;
        clickedButtonTexts[static_cast<size_t>(currentIndex)][k] = letter;
        clickedButtonImages[static_cast<size_t>(currentIndex)][k] = image;
        placedOrder_.push_back(static_cast<int32_t>(k));
        SetHide(cell, true);
        if (Check())
            return;
        SetActiveCellNext();
        return;
    }
    // A letter locked by a hint stays where it is.
    if (IsLocked(cells[static_cast<size_t>(p)]))
        return;
    PlaySound(view.removeLetter);
    SetCellText(cells[static_cast<size_t>(p)], "");
    SetHide(cell, false);
    if (IsFirstTwoLevels()) {
        int green = 0;
        for (int i = 0; i < Game::gameEngine->GetLetterCount() && static_cast<size_t>(i) < view.letterTexts.size(); ++i)
            green += view.letterTexts[static_cast<size_t>(i)]->color == TUTORIAL_GREEN;
        if (green != Game::gameEngine->GetLettersCount(Game::userData->currentWord))
            letter->color = TUTORIAL_GREEN;
    }
    EmptyRecord(currentIndex, p);
    SetActiveCellNext();
}

bool GameController::RemoveLetter(int32_t index) {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= answerCellTexts.size())
        return false;
    auto& cells = answerCellTexts[static_cast<size_t>(currentIndex)];
    if (index < 0 || static_cast<size_t>(index) >= cells.size())
        return false;
    CrossWordCell* cell = cells[static_cast<size_t>(index)];
    const std::string letter = CellText(cell);
    if (letter.empty() || IsLocked(cell))
        return false;
    SetCellText(cell, "");
    Button* recorded = clickedButtons[static_cast<size_t>(currentIndex)][static_cast<size_t>(index)];
    if (recorded) {
        recorded->interactable = true;
        SetHide(recorded, false);
    } else {
        // A letter a hint left without its button: give the letter back to a
        // button that shows it and is used up by no recorded position.
        for (size_t i = 0; i < view.letters.size(); ++i) {
            Button* button = view.letters[i];
            auto* animator = button->GetNode().GetComponent<Animator>();
            const bool hidden = !button->interactable || (animator && animator->GetBool("hide"));
            if (view.letterTexts[i]->text == letter && hidden && RecordedPosition(button) < 0) {
                button->interactable = true;
                SetHide(button, false);
                break;
            }
        }
    }
    EmptyRecord(currentIndex, index);
    SetActiveCellNext();
    return true;
}

void GameController::ClearAnswerText() {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= answerCellTexts.size())
        return;
    const auto& cells = answerCellTexts[static_cast<size_t>(currentIndex)];
    for (size_t k = 0; k < cells.size(); ++k) {
        EmptyRecord(currentIndex, static_cast<int32_t>(k));
        if (!IsLocked(cells[k]))
            SetCellText(cells[k], "");
    }
    placedOrder_.clear();
    StartUpdateButtons();
    SetActiveCellNext();
}

std::string GameController::GetAnswer(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= answerCellTexts.size())
        return "";
    std::string answer;
    for (const CrossWordCell* cell : answerCellTexts[static_cast<size_t>(index)]) {
        const std::string& text = CellText(cell);
        answer += text.empty() ? "*" : text;
    }
    return answer;
}

void GameController::LockCell(CrossWordCell* v) {
    v->setGuessed();
    if (Image* back = v->GetNode().GetComponent<Image>())
        back->sprite = view.locked;
    if (v->text)
        v->text->color = LOCKED_TEXT;
}

bool GameController::Check(SolvedBy how) {
    if (currentIndex < 0 || !grid)
        return false;
    const std::string answer = GetAnswer(currentIndex);
    if (!Game::gameEngine->Check(answer, how))
        return false;
    std::vector<int32_t> solved{currentIndex};
    OpenFinishPanel();
    if (view.finishAnswerText)
        view.finishAnswerText->text = answer;
    activeCell = nullptr;
    for (CrossWordCell* v : answerCellTexts[static_cast<size_t>(currentIndex)])
        LockCell(v);
    // Crossing words whose last open cell this word has just filled.
    const LevelData& p = Progress();
    for (int32_t r = 0; r < grid->RowCount(); ++r)
        for (int32_t c = 0; c < static_cast<int32_t>(grid->rowList[static_cast<size_t>(r)].cells.size()); ++c) {
            const CrosswordCell* cell = grid->CellAt(r, c);
            if (!cell)
                continue;
            const CrosswordCellNode* own = highlightAcross ? cell->Across() : cell->Down();
            const CrosswordCellNode* other = highlightAcross ? cell->Down() : cell->Across();
            if (!own || own->index != currentIndex || !other)
                continue;
            const int32_t w = other->index;
            const bool* done = p.wordsStatus ? p.wordsStatus->Find(w) : nullptr;
            if (done && *done)
                continue;
            if (std::find(solved.begin(), solved.end(), w) == solved.end() &&
                Game::gameEngine->Check(GetAnswer(w), w, how))
                solved.push_back(w);
        }
    if (LevelSolved())
        finishedHere_ = true;
    ShowStars();
    PlaySound(view.completeWord);
    GetNode().StartRoutine(animateAnswers(solved));
    return true;
}

Routine GameController::animateAnswers(std::vector<int32_t> indexes) {
    for (int32_t w : indexes) {
        if (w < 0 || static_cast<size_t>(w) >= answerCellTexts.size())
            continue;
        const auto& cells = answerCellTexts[static_cast<size_t>(w)];
        for (CrossWordCell* cell : cells) {
            if (cell->animator)
                cell->animator->SetTrigger("guessed");
            co_await WaitSeconds(CELL_ANIMATION_SECONDS);
        }
        co_await WaitSeconds(static_cast<double>(cells.size()) * CELL_ANIMATION_SECONDS);
    }
    CloseFinishPanel();
}

void GameController::ChooseRandomWord() {
    if (!grid || leaving_)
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
    ClearAnswerText();
    currentIndex = word;
    placedOrder_.clear();
    bool found = false;
    for (int32_t r = 0; r < grid->RowCount() && !found; ++r)
        for (int32_t c = 0; c < static_cast<int32_t>(grid->rowList[static_cast<size_t>(r)].cells.size()) && !found; ++c) {
            const CrosswordCell* cell = grid->CellAt(r, c);
            if (!cell)
                continue;
            if (cell->Across() && cell->Across()->index == word) {
                highlightAcross = true;
                HighlightWordAcross(r, c);
                found = true;
            } else if (cell->Down() && cell->Down()->index == word) {
                highlightAcross = false;
                HighlightWordDown(r, c);
                found = true;
            }
        }
    Game::userData->currentWord = word;
    const auto pool = currentLevel == 0 && currentLevelOfComplect == 0
                          ? Game::gameEngine->GetLettersWithCorrectWordFirst(word)
                          : Game::gameEngine->GetLetters(word);
    for (size_t i = 0; i < static_cast<size_t>(Game::gameEngine->GetLetterCount()) && i < pool.size() &&
                       i < view.letterTexts.size();
         ++i)
        view.letterTexts[i]->text = pool[i];
    UpdateGrid();
    StartUpdateButtons();
}
