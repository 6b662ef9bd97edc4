// Selecting words and cells: a cell tap selects its word (or takes back its
// letter), and the letter buttons are worked out for the selected word.

#include <algorithm>

#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/BoardLayout.h"
#include "screens/game/GameBoardView.h"
#include "screens/game/GameController.h"

void GameController::ShowWordOnBoard(int32_t word) {
    if (word < 0 || static_cast<size_t>(word) >= puzzle.Words().size())
        return;
    std::vector<CrossWordCell*> cells;
    for (int32_t k : puzzle.Words()[static_cast<size_t>(word)].cells)
        cells.push_back(CellView(k));
    ShowOnBoard(view, cells);
}

void GameController::OnCellClick(int32_t r, int32_t c) {
    PlaySound(view.removeLetter);
    if (!loaded_ || leaving_)
        return;
    const PuzzleChange change = puzzle.TapCell(r, c);
    if (change.tookBack) {
        UpdateGrid();
        return;
    }
    if (!change.selected) {
        if (change.refreshButtons)
            StartUpdateButtons();
        return;
    }
    hub.userData->currentWord = change.word;
    FillPool(change.word, static_cast<size_t>(PuzzleState::BUTTONS));
    UpdateGrid();
    ShowWordOnBoard(change.word);
    StartUpdateButtons();
}

void GameController::StartUpdateButtons() { GetNode().StartRoutine(UpdateButtons()); }

Routine GameController::UpdateButtons() {
    if (view.cellPanel)
        view.cellPanel->SetActive(true);
    if (view.clickPanel)
        view.clickPanel->SetActive(false);
    co_await NextFrame();
    const int32_t w = puzzle.SelectedWord();
    if (w < 0 || static_cast<size_t>(w) >= puzzle.Words().size())
        co_return;
    puzzle.RefreshButtons();
    const LevelData& p = Progress();
    const bool* solved = p.wordsStatus ? p.wordsStatus->Find(w) : nullptr;
    if (!(solved && *solved) && puzzle.Words()[static_cast<size_t>(w)].lettersRemoved)
        RemoveLetters(true);
    const int32_t word = hub.userData->currentWord;
    puzzle.PaintButtons(hub.gameEngine->GetLettersCount(word), hub.gameEngine->GetLettersOfWord(word));
    // The first two levels show only the letters the word needs: the fillers
    // are put away with the refresh, at once, so none shows and then shrinks.
    if (IsFirstTwoLevels())
        puzzle.RemoveLetters();
    DrawBoard(IsFirstTwoLevels() || ReduceMotion());
    ShowTutorial();
    if (IsFirstTwoLevels())
        RemoveLetters(true);
}
