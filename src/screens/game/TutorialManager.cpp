#include "screens/game/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Game.h"
#include "core/GameHub.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/PuzzleState.h"
#include "screens/common/Look.h"
#include "screens/game/GameLayout.h"
#include "screens/game/GameView.h"
#include "ui/CrossWordCell.h"
#include "ui/ArrowShape.h"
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
int ButtonForCursor(const TutorialManager::Board& board) {
    const PuzzleState& puzzle = board.puzzle;
    if (const auto cursor = puzzle.Cursor())
        if (const CrosswordCell* cell = puzzle.Layout().CellAt(*cursor / Grid::LEVEL_COLS, *cursor % Grid::LEVEL_COLS))
            for (size_t i = 0; i < board.view.letters.size() && i < puzzle.Buttons().size(); ++i)
                if (board.view.letters[i]->GetNode().ActiveInHierarchy() &&
                    puzzle.Buttons()[i].letter == UpperCase(cell->letter))
                    return static_cast<int>(i);
    return 0;
}

}  // namespace

bool TutorialManager::Showing() const { return GetNode().ActiveSelf(); }

void TutorialManager::ForLevel(int32_t set, int32_t level) {
    set_ = set;
    level_ = level;
}

void TutorialManager::ShowKey(LocalizedText* label, const char* key) {
    if (label)
        label->UpdateText(key);
}

void TutorialManager::ShowTutorial(const Board& board) {
    UserData& user = *hub_.userData;
    if (set_ != 0 || Showing())
        return;
    switch (level_) {
    case 0:
        if (!user.tutorial1Passed && !board.view.letters.empty())
            InitStep1(board, ButtonForCursor(board));
        break;
    case 2:
        if (!user.tutorial3Passed)
            InitStep3(board);
        break;
    default:   // level 1 has no steps, only its flag
        break;
    }
}

void TutorialManager::DestroyCopies() {
    for (CrossWordCell* copy : crosswordCells)
        if (copy)
            copy->GetNode().Destroy();
    crosswordCells.clear();
}

void TutorialManager::UpdateGrid(const Board& board) {
    DestroyCopies();
    if (!cells)
        return;
    const auto& views = board.view.crosswordCells;
    crosswordCells.assign(views.size(), nullptr);
    const Grid& grid = board.puzzle.Layout();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < Grid::LEVEL_COLS; ++c) {
            const CrosswordCell* cell = grid.CellAt(r, c);
            const size_t k = static_cast<size_t>(r * Grid::LEVEL_COLS + c);
            if (!cell || !board.puzzle.Marked(static_cast<int32_t>(k)) || k >= views.size() || !views[k])
                continue;
            Node& original = views[k]->GetNode();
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

namespace {

// The box spans `width` from `left` (canvas units from the area's left edge).
void FitBoxTo(Node* box, float left, float width) {
    RectTransform& t = box->transform;
    t.anchorMin = {0, 1};
    t.anchorMax = {0, 1};
    t.pivot = {0, 1};
    t.anchoredPosition.x = left;
    t.sizeDelta.x = width;
}

}  // namespace

void TutorialManager::PlaceMessage(const Board& board) {
    Node* box = tutorialMessage1;
    Node* area = box ? box->Parent() : nullptr;
    const Node* picture = board.view.image ? board.view.image->GetNode().Parent() : nullptr;
    if (!area || !picture || !board.view.board)
        return;
    constexpr float HEIGHT = 330, LOWEST = 240, GAP = 8, SKIP_FROM_BOTTOM = 144, SKIP_INSET = 24, SKIP_WIDTH = 400,
                    TEXT_INSET = 40;
    const Rect top = area->CanvasRect(), frame = picture->CanvasRect(), field = board.view.board->CanvasRect();
    // The selected word's cells and one pitch round them, where the cell arrow may stand.
    Rect word{0, 0, 0, 0};
    bool any = false;
    for (int32_t k = 0; k < static_cast<int32_t>(board.view.crosswordCells.size()); ++k)
        if (board.puzzle.Marked(k) && board.view.crosswordCells[static_cast<size_t>(k)]) {
            const Rect r = board.view.crosswordCells[static_cast<size_t>(k)]->GetNode().CanvasRect();
            if (!any)
                word = r;
            const float x1 = std::max(word.x + word.w, r.x + r.w), y1 = std::max(word.y + word.h, r.y + r.h);
            word.x = std::min(word.x, r.x);
            word.y = std::min(word.y, r.y);
            word.w = x1 - word.x;
            word.h = y1 - word.y;
            any = true;
        }
    const float pitch = board.cellSide;
    const float wordTop = any ? word.y - pitch : field.y + field.h, wordBottom = any ? word.y + word.h + pitch : field.y;
    const float below = frame.y + frame.h + GAP;                 // under the picture
    const float bottom = field.y + field.h;                      // the board's lower edge
    float y = below, h = HEIGHT;
    if (field.x >= frame.x + frame.w) {
        // The picture beside the board: the box stands in the picture's
        // column, under it or above it, wherever there is more room, and
        // covers neither the board nor the letters.
        const float roomBelow = top.y + top.h - below - GAP, roomAbove = frame.y - top.y - 2 * GAP;
        h = std::clamp(std::max(roomBelow, roomAbove), LOWEST, HEIGHT);
        y = roomBelow >= roomAbove ? below : std::max(top.y + GAP, frame.y - GAP - h);
        FitBoxTo(box, frame.x - top.x, frame.w);
    } else {
        // Under the picture when the word leaves that room, else between the
        // word and the letters; failing both, under the letters, where later
        // levels show the banner (the first levels show none).
        FitBoxTo(box, Look::MARGIN, top.w - 2 * Look::MARGIN);
        const Rect strip = board.view.cellPanel ? board.view.cellPanel->CanvasRect() : Rect{0, bottom, 0, 0};
        const ScreenInfo& screen = GetNode().GetEngine().Screen();
        const float floor = screen.canvasSize.y - screen.safeAreaInsets.h - GAP;
        const float aboveWord = wordTop - below, underWord = strip.y - GAP - wordBottom;
        if (aboveWord >= LOWEST) {
            h = std::min(aboveWord, HEIGHT);
        } else if (underWord >= LOWEST) {
            h = std::min(underWord, HEIGHT);
            y = strip.y - GAP - h;
        } else {
            // The letters' lower row is empty while the word needs none of it.
            float letters = strip.y + strip.h;
            const auto& buttons = board.puzzle.Buttons();
            const auto& views = board.view.letters;
            constexpr size_t ROW = PuzzleState::BUTTONS / 2;
            if (buttons.size() == 2 * ROW && views.size() == 2 * ROW && views[0] && views[ROW] &&
                std::all_of(buttons.begin() + ROW, buttons.end(), [](const LetterButton& b) { return b.hidden; }))
                letters -= std::abs(views[ROW]->GetNode().transform.anchoredPosition.y -
                                    views[0]->GetNode().transform.anchoredPosition.y);
            y = letters + GAP;
            h = std::clamp(floor - y, LOWEST, HEIGHT);
            y = std::min(y, floor - h);
        }
    }
    box->transform.sizeDelta.y = h;
    box->transform.anchoredPosition.y = -(y - top.y);
    // A box of full height has the skip button under the text; a lower one
    // has it beside the text, so the text keeps its size.
    const bool beside = h < HEIGHT;
    if (Node* label = box->FindChild("text"))
        label->transform.Stretch(TEXT_INSET, 30, beside ? TEXT_INSET + SKIP_WIDTH + SKIP_INSET : TEXT_INSET,
                                 beside ? 30 : SKIP_FROM_BOTTOM + 6);
    if (skipButton) {
        RectTransform& skip = skipButton->GetNode().transform;
        if (!skipHome_)
            skipHome_ = skip.anchoredPosition;
        skip.anchoredPosition.y = box->transform.anchoredPosition.y -
                                  (beside ? (h - skip.sizeDelta.y) / 2 : h - SKIP_FROM_BOTTOM);
        // Its right edge inside the box's, as the scene builds it.
        const float boxRight = box->transform.anchoredPosition.x + box->transform.sizeDelta.x;
        skip.anchoredPosition.x = boxRight - top.w - SKIP_INSET;
    }
}

void TutorialManager::InitStep1(const Board& board, int letterIndex) {
    pointedLetter_ = letterIndex;
    Button* firstLetter = board.view.letters.at(static_cast<size_t>(letterIndex));
    GetNode().SetActive(true);
    Show(tutorialMessage1, true);
    Show(cells, true);
    Show(tutorialMessage2, false);
    ShowKey(text, "tutorialStep1_1");
    PlaceMessage(board);
    Show(tutorialLetter, true);
    if (Label* own = ChildLabel(tutorialLetter); own && static_cast<size_t>(letterIndex) < board.puzzle.Buttons().size())
        own->text = board.puzzle.Buttons()[static_cast<size_t>(letterIndex)].letter;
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
            if (auto* shape = tutorialLetterArrow->GetComponent<ArrowShape>())
                shape->direction = firstRow ? ArrowShape::Direction::Down : ArrowShape::Direction::Up;
        }
    }
    UpdateGrid(board);
}

Button* TutorialManager::LetterPlaced(const Board& board) {
    ShowKey(text, "tutorialStep1_2");
    Show(tutorialLetterArrow, false);
    UpdateGrid(board);
    // The cell to tap is the one the letter went into (the word's first cell
    // may be given, and locked).
    CrossWordCell* first = nullptr;
    size_t at = 0;
    for (size_t k = crosswordCells.size(); k-- > 0;) {   // the first copy, unless a later one holds the letter
        CrossWordCell* copy = crosswordCells[k];
        if (!copy)
            continue;
        const BoardCell& cell = board.puzzle.Cell(static_cast<int32_t>(k));
        const BoardCell& before = board.puzzle.Cell(static_cast<int32_t>(at));
        const bool placed = !cell.locked && !cell.letter.empty();
        const bool placedBefore = first && !before.locked && !before.letter.empty();
        if (placed || !placedBefore) {
            first = copy;
            at = k;
        }
    }
    if (first && cellArrow)
        PlaceCellArrow(board, *first, at);
    Show(tutorialClearButton, true);
    Show(tutorialClearButtonArrow, true);
    if (tutorialLetter)
        if (auto* animator = tutorialLetter->GetNode().GetComponent<Animator>())
            animator->SetBool("hide", true);
    return first ? first->GetNode().GetComponent<Button>() : nullptr;
}

void TutorialManager::PlaceCellArrow(const Board& board, CrossWordCell& target, size_t index) {
    // The arrow takes an empty place of the grid next to the cell, above it
    // if it can, else left, right or below, inside the board: so it never
    // covers another cell. Without such a place it stands above the cell.
    const float side = board.cellSide;
    const int32_t r = static_cast<int32_t>(index) / Grid::LEVEL_COLS, c = static_cast<int32_t>(index) % Grid::LEVEL_COLS;
    const RectTransform& cell = target.GetNode().transform;
    const Vec2 area = cells ? cells->Size() : Vec2{0, 0};
    using D = ArrowShape::Direction;
    struct Place {
        int32_t dr, dc;
        D direction;   // from the place towards the cell
    };
    const Place places[] = {{-1, 0, D::Down}, {0, -1, D::Right}, {0, 1, D::Left}, {1, 0, D::Up}};
    const Place* chosen = &places[0];
    for (const Place& p : places) {
        const Vec2 centre{cell.anchoredPosition.x + static_cast<float>(p.dc) * side,
                          cell.anchoredPosition.y - static_cast<float>(p.dr) * side};
        const bool inside = std::abs(centre.x) + side / 2 <= area.x / 2 + 0.5f &&
                            std::abs(centre.y) + side / 2 <= area.y / 2 + 0.5f;
        if (inside && !board.puzzle.IsLetterCell(r + p.dr, c + p.dc)) {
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
    if (auto* shape = cellArrow->GetComponent<ArrowShape>())
        shape->direction = chosen->direction;
    cellArrow->SetActive(true);
}

void TutorialManager::LetterTakenBack() {
    ShowKey(text, "tutorialStep1_3");
    // The arrow goes back to the overlay before its cell copy is destroyed.
    if (cellArrow) {
        cellArrow->SetActive(false);
        cellArrow->SetParent(&GetNode());
    }
    DestroyCopies();
    for (Node* n : {background, cells, cellArrow, tutorialClearButtonArrow})
        Show(n, false);
    Show(tutorialLetter, false);
    Show(tutorialClearButton, false);
}

void TutorialManager::InitStep3(const Board& board) {
    Show(cells, false);
    Show(tutorialMessage2, false);
    Show(tutorialMessage1, true);
    GetNode().SetActive(true);
    ShowKey(text, "tutorialStep3_1");
    PlaceMessage(board);
    Show(background, true);
    Show(tutorialHintButton, true);
    Show(tutorialHintButtonArrow, true);
}

void TutorialManager::HintPanelOpened() {
    Show(tutorialMessage1, false);
    Show(tutorialMessage2, true);
    ShowKey(text2, "tutorialStep3_2");
    // The second box keeps its place at the top, over the hint panel's shade.
    if (skipButton && skipHome_)
        skipButton->GetNode().transform.anchoredPosition = *skipHome_;
    Show(tutorialHintButton, false);
    Show(tutorialHintButtonArrow, false);
    Show(hintPanel, true);
    Show(tutorialOpenLetterButton, true);
    Show(tutorialOpenLetterButtonArrow, true);
}

bool TutorialManager::Skip() {
    const bool wasShowing = Showing();
    GetNode().SetActive(false);
    Show(cellArrow, false);
    if (set_ != 0)
        return false;
    UserData& user = *hub_.userData;
    switch (level_) {
    case 0: user.tutorial1Passed = true; break;
    case 1: user.tutorial2Passed = true; break;
    case 2: user.tutorial3Passed = true; break;
    default: return false;
    }
    hub_.SaveUserData();
    return wasShowing;
}
