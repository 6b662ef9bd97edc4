// Selecting words and cells: which word a cell tap selects, the marking of the
// selected word and its cursor, and the refresh of the letter buttons.

#include <algorithm>

#include "core/Game.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/BoardLayout.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

void GameController::OnCellClick(int32_t r, int32_t c) {
    PlaySound(view.removeLetter);
    if (!grid || leaving_)
        return;
    CrosswordCell* x = grid->CellAt(r, c);
    if (!x)
        return;
    const CrosswordCellNode* A = x->Across();
    const CrosswordCellNode* D = x->Down();
    int32_t chosen = -1;
    if (A && D) {
        const bool inSelected = IsCellActive(r, c);
        if (inSelected && RemoveLetter(highlightAcross ? A->indexOfLetter : D->indexOfLetter))
            return;
        if (inSelected)
            highlightAcross = !highlightAcross;
        else if (!IsCellHighlighted(r, c))
            highlightAcross = true;
        chosen = highlightAcross ? A->index : D->index;
        if (currentIndex != chosen)
            ClearAnswerText();
    } else if (A) {
        highlightAcross = true;
        if (currentIndex == A->index) {
            RemoveLetter(A->indexOfLetter);
            return;
        }
        ClearAnswerText();
        chosen = A->index;
    } else if (D) {
        highlightAcross = false;
        if (currentIndex == D->index) {
            RemoveLetter(D->indexOfLetter);
            return;
        }
        ClearAnswerText();
        chosen = D->index;
    } else {
        return;
    }
    // Select the chosen word in the chosen direction.
    currentIndex = chosen;
    placedOrder_.clear();
    if (highlightAcross)
        HighlightWordAcross(r, c);
    else
        HighlightWordDown(r, c);
    Game::userData->currentWord = chosen;
    const auto pool = currentLevel == 0 && currentLevelOfComplect == 0
                          ? Game::gameEngine->GetLettersWithCorrectWordFirst(chosen)
                          : Game::gameEngine->GetLetters(chosen);
    for (size_t i = 0; i < 14 && i < pool.size() && i < view.letterTexts.size(); ++i)
        view.letterTexts[i]->text = pool[i];
    UpdateGrid();
    if (static_cast<size_t>(chosen) < answerCellTexts.size())
        ShowOnBoard(view, answerCellTexts[static_cast<size_t>(chosen)]);
    StartUpdateButtons();
}

bool GameController::IsCellActive(int32_t r, int32_t c) const {
    const CrosswordCell* cell = grid ? grid->CellAt(r, c) : nullptr;
    if (!cell)
        return false;
    return (cell->Across() && cell->Across()->index == currentIndex) ||
           (cell->Down() && cell->Down()->index == currentIndex);
}

bool GameController::IsCellHighlighted(int32_t r, int32_t c) const {
    const CrosswordCell* cell = grid ? grid->CellAt(r, c) : nullptr;
    return cell && cell->highlighted;
}

namespace {

// Both directions: clears every mark, finds the word's first cell by walking
// back from (r, c), then marks the word and puts the cursor on its first
// empty position.
void MarkWord(GameController& g, int32_t r, int32_t c, bool across) {
    for (auto& row : g.grid->rowList)
        for (auto& cell : row.cells)
            if (cell)
                cell->highlighted = false;
    int32_t first = across ? c : r;
    while (first >= 0 && (across ? g.IsLetterCell(r, first) : g.IsLetterCell(first, c)))
        --first;
    ++first;
    g.startRow = across ? r : first;
    g.startCol = across ? first : c;
    bool placed = false;
    const auto& cells = g.answerCellTexts.at(static_cast<size_t>(g.currentIndex));
    for (int32_t k = 0;; ++k) {
        const int32_t rr = across ? r : first + k;
        const int32_t cc = across ? first + k : c;
        if (rr >= g.grid->RowCount() || cc >= static_cast<int32_t>(g.grid->rowList[static_cast<size_t>(rr)].cells.size()) ||
            !g.IsLetterCell(rr, cc))
            break;
        CrosswordCell* cell = g.grid->CellAt(rr, cc);
        const bool empty = static_cast<size_t>(k) < cells.size() && GameController::CellText(cells[static_cast<size_t>(k)]).empty();
        if (!placed && empty) {
            g.SetActiveCell(rr, cc);
            g.currRow = rr;
            g.currCol = cc;
            placed = true;
        } else {
            cell->active = false;
        }
        cell->highlighted = true;
    }
}

}  // namespace

void GameController::HighlightWordAcross(int32_t r, int32_t c) {
    if (grid && currentIndex >= 0)
        MarkWord(*this, r, c, true);
}

void GameController::HighlightWordDown(int32_t r, int32_t c) {
    if (grid && currentIndex >= 0)
        MarkWord(*this, r, c, false);
}

void GameController::SetActiveCell(int32_t r, int32_t c) {
    if (activeCell)
        activeCell->active = false;
    activeCell = grid ? grid->CellAt(r, c) : nullptr;
    if (activeCell)
        activeCell->active = true;
}

void GameController::SetActiveCellNext() {
    if (!grid || currentIndex < 0)
        return;
    if (CrosswordCell* old = grid->CellAt(currRow, currCol))
        old->active = false;
    const auto& cells = answerCellTexts.at(static_cast<size_t>(currentIndex));
    // The word's own row or column is used, not the cursor's last one: a word
    // selected with every position filled never placed the cursor in it.
    for (int32_t k = 0; k < static_cast<int32_t>(cells.size()); ++k) {
        const int32_t rr = highlightAcross ? startRow : startRow + k;
        const int32_t cc = highlightAcross ? startCol + k : startCol;
        if (!grid->CellAt(rr, cc))
            continue;
        if (CellText(cells[static_cast<size_t>(k)]).empty()) {
            currRow = rr;
            currCol = cc;
            SetActiveCell(rr, cc);
            break;
        }
    }
    UpdateGrid();
}

void GameController::StartUpdateButtons() { GetNode().StartRoutine(UpdateButtons()); }

Routine GameController::UpdateButtons() {
    if (view.cellPanel)
        view.cellPanel->SetActive(true);
    if (view.clickPanel)
        view.clickPanel->SetActive(false);
    co_await NextFrame();
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= answerCellTexts.size())
        co_return;
    for (Button* button : view.letters) {
        button->interactable = true;
        if (auto* animator = button->GetNode().GetComponent<Animator>())
            animator->SetBool("hide", false);
    }
    // Every letter shown in the word uses up one button with that letter.
    for (CrossWordCell* cell : answerCellTexts[static_cast<size_t>(currentIndex)]) {
        const std::string& letter = CellText(cell);
        if (letter.empty())
            continue;
        for (size_t i = 0; i < view.letters.size(); ++i) {
            Button* button = view.letters[i];
            if (button->interactable && view.letterTexts[i]->text == letter) {
                button->interactable = false;
                if (auto* animator = button->GetNode().GetComponent<Animator>())
                    animator->SetBool("hide", true);
                break;
            }
        }
    }
    const LevelData& p = Progress();
    const bool* solved = p.wordsStatus ? p.wordsStatus->Find(currentIndex) : nullptr;
    if (!(solved && *solved) && hidedLetters.at(static_cast<size_t>(currentIndex)))
        RemoveLetters(true);
    const int32_t word = Game::userData->currentWord;
    const int32_t n = Game::gameEngine->GetLettersCount(word);
    std::vector<std::string> L = Game::gameEngine->GetLettersOfWord(word);
    const auto& records = clickedButtons[static_cast<size_t>(currentIndex)];
    for (size_t i = 0; i < view.letters.size(); ++i) {
        Label* label = view.letterTexts[i];
        if (std::find(records.begin(), records.end(), view.letters[i]) != records.end()) {
            view.letterImages[i]->sprite = view.buttonBlue;
            label->color = LOCKED_TEXT;
            continue;
        }
        view.letterImages[i]->sprite = view.button;
        label->color = buttonNormal;
        if (currentLevel == 0 && currentLevelOfComplect == 0) {
            if (static_cast<int32_t>(i) < n)
                label->color = TUTORIAL_GREEN;
        } else if (currentLevel == 0 && currentLevelOfComplect == 1) {
            auto it = std::find(L.begin(), L.end(), label->text);
            if (it != L.end()) {
                label->color = TUTORIAL_GREEN;
                L.erase(it);
            }
        }
    }
    ShowTutorial();
    if (IsFirstTwoLevels())
        RemoveLetters(true);
}
