#include "screens/game/TutorialManager.h"

#include <cmath>
#include <string>

#include "core/Game.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameController.h"
#include "screens/game/GameLayout.h"
#include "ui/CrossWordCell.h"
#include "ui/LocalizedText.h"

namespace {

void Show(Node* n, bool shown) {
    if (n)
        n->SetActive(shown);
}
void Show(Button* b, bool shown) {
    if (b)
        b->GetNode().SetActive(shown);
}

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
int ButtonForCursor(const GameController& controller) {
    const PuzzleState& puzzle = controller.puzzle;
    if (const auto cursor = puzzle.Cursor())
        if (const CrosswordCell* cell = puzzle.Layout().CellAt(*cursor / Grid::LEVEL_COLS, *cursor % Grid::LEVEL_COLS))
            for (size_t i = 0; i < controller.view.letters.size() && i < puzzle.Buttons().size(); ++i)
                if (controller.view.letters[i]->GetNode().ActiveInHierarchy() &&
                    puzzle.Buttons()[i].letter == UpperCase(cell->letter))
                    return static_cast<int>(i);
    return 0;
}

}  // namespace

bool TutorialManager::Showing() const { return GetNode().ActiveSelf(); }

void TutorialManager::ShowKey(LocalizedText* label, const char* key) {
    if (label)
        label->UpdateText(key);
}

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

void TutorialManager::UpdateGrid() {
    DestroyCopies();
    if (!gameController || !cells)
        return;
    const auto& board = gameController->view.crosswordCells;
    crosswordCells.assign(board.size(), nullptr);
    const PuzzleState& puzzle = gameController->puzzle;
    const Grid& grid = puzzle.Layout();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < Grid::LEVEL_COLS; ++c) {
            const CrosswordCell* cell = grid.CellAt(r, c);
            const size_t k = static_cast<size_t>(r * Grid::LEVEL_COLS + c);
            if (!cell || !puzzle.Marked(static_cast<int32_t>(k)) || k >= board.size() || !board[k])
                continue;
            Node& original = board[k]->GetNode();
            Node* copy = original.Clone(cells);
            copy->SetName("cellCopies[" + std::to_string(k) + "]");
            copy->transform.anchoredPosition = original.transform.anchoredPosition;
            copy->transform.localScale = {1, 1};
            copy->SetActive(true);
            if (Button* button = copy->GetComponent<Button>())
                button->RemoveAllListeners();
            crosswordCells[k] = copy->GetComponent<CrossWordCell>();
        }
}

void TutorialManager::InitStep1(int letterIndex) {
    Button* firstLetter = gameController->view.letters.at(static_cast<size_t>(letterIndex));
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
    // The copy stands over the button it stands for. Its arrow points down at
    // a letter of the first row from the room above it, and up at one of the
    // second row from below, so it covers no other button.
    if (tutorialLetter) {
        RectTransform& copy = tutorialLetter->GetNode().transform;
        const Vec2 at = firstLetter->GetNode().transform.anchoredPosition;
        copy.anchoredPosition = at;
        if (tutorialLetterArrow) {
            const bool firstRow = at.y >= GameLayout::LETTER_ROW_0;
            RectTransform& arrow = tutorialLetterArrow->transform;
            arrow.anchoredPosition = {at.x, firstRow ? at.y + GameLayout::LETTER : at.y - arrow.sizeDelta.y};
            if (Label* glyph = tutorialLetterArrow->GetComponent<Label>())
                glyph->text = firstRow ? "V" : "^";
        }
    }
    UpdateGrid();
    if (tutorialLetter) {
        tutorialLetter->RemoveAllListeners();
        tutorialLetter->AddListener([this, letterIndex] { PutLetter(letterIndex); });
    }
}

void TutorialManager::PutLetter(int letterIndex) {
    ShowKey(text, "tutorialStep1_2");
    gameController->PutLetter(letterIndex);
    Show(tutorialLetterArrow, false);
    UpdateGrid();
    // The cell to tap is the one the letter went into (the word's first cell
    // may be given, and locked).
    CrossWordCell* first = nullptr;
    size_t at = 0;
    for (size_t k = crosswordCells.size(); k-- > 0;) {   // the first copy, unless a later one holds the letter
        CrossWordCell* copy = crosswordCells[k];
        if (!copy)
            continue;
        const BoardCell& cell = gameController->puzzle.Cell(static_cast<int32_t>(k));
        const BoardCell& before = gameController->puzzle.Cell(static_cast<int32_t>(at));
        const bool placed = !cell.locked && !cell.letter.empty();
        const bool placedBefore = first && !before.locked && !before.letter.empty();
        if (placed || !placedBefore) {
            first = copy;
            at = k;
        }
    }
    if (first && cellArrow)
        PlaceCellArrow(*first, at);
    Show(tutorialClearButton, true);
    Show(tutorialClearButtonArrow, true);
    if (tutorialLetter) {
        tutorialLetter->RemoveAllListeners();
        if (auto* animator = tutorialLetter->GetNode().GetComponent<Animator>())
            animator->SetBool("hide", true);
    }
    if (first)
        if (Button* button = first->GetNode().GetComponent<Button>())
            button->AddListener([this] { ClearLetter(); });
    if (tutorialClearButton) {
        tutorialClearButton->RemoveAllListeners();
        tutorialClearButton->AddListener([this] { ClearLetter(); });
    }
}

void TutorialManager::PlaceCellArrow(CrossWordCell& target, size_t index) {
    // The arrow takes an empty place of the grid next to the cell, above it
    // if it can, else left, right or below, inside the board: so it never
    // covers another cell. Without such a place it stands above the cell.
    const GameController& game = *gameController;
    const float side = game.CellSide();
    const int32_t r = static_cast<int32_t>(index) / Grid::LEVEL_COLS, c = static_cast<int32_t>(index) % Grid::LEVEL_COLS;
    const RectTransform& cell = target.GetNode().transform;
    const Vec2 board = cells ? cells->Size() : Vec2{0, 0};
    struct Place {
        int32_t dr, dc;
        const char* glyph;
    };
    const Place places[] = {{-1, 0, "V"}, {0, -1, ">"}, {0, 1, "<"}, {1, 0, "^"}};
    const Place* chosen = &places[0];
    for (const Place& p : places) {
        const Vec2 centre{cell.anchoredPosition.x + static_cast<float>(p.dc) * side,
                          cell.anchoredPosition.y - static_cast<float>(p.dr) * side};
        const bool inside = std::abs(centre.x) + side / 2 <= board.x / 2 + 0.5f &&
                            std::abs(centre.y) + side / 2 <= board.y / 2 + 0.5f;
        if (inside && !game.IsLetterCell(r + p.dr, c + p.dc)) {
            chosen = &p;
            break;
        }
    }
    cellArrow->SetParent(cells ? cells : &GetNode());
    cellArrow->transform.anchorMin = cellArrow->transform.anchorMax = cellArrow->transform.pivot = {0.5f, 0.5f};
    cellArrow->transform.anchoredPosition = {cell.anchoredPosition.x + static_cast<float>(chosen->dc) * side,
                                             cell.anchoredPosition.y - static_cast<float>(chosen->dr) * side};
    cellArrow->transform.sizeDelta = cell.sizeDelta;
    cellArrow->transform.localScale = {1, 1};
    if (Label* glyph = cellArrow->GetComponent<Label>())
        glyph->text = chosen->glyph;
    cellArrow->SetActive(true);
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
    Skip();
}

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
        if (Skip() && !gameController->IsTutorialLevel())
            ShowBannerAdvert();
    });
}
