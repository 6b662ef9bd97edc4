// The word being played: its selection by a cell tap, a wrong letter taken
// back, a hint now and then, and the letter taps that spell the answer.

#include "app/Autoplay.h"

#include "core/GameHub.h"
#include "core/UserData.h"
#include "crossword/Letters.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/Economy.h"
#include "rules/GameEngine.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"

namespace {

// A cell of a word: its board position and the letter's place in the answer.
struct WordCell {
    int32_t r, c, position;
    bool across;
};

std::vector<WordCell> CellsOfWord(const GameController& game, int32_t word) {
    std::vector<WordCell> out;
    const Grid& grid = game.puzzle.Layout();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < Grid::LEVEL_COLS; ++c) {
            const CrosswordCell* cell = grid.CellAt(r, c);
            if (!cell)
                continue;
            if (cell->Across() && cell->Across()->index == word)
                out.push_back({r, c, cell->Across()->indexOfLetter, true});
            if (cell->Down() && cell->Down()->index == word)
                out.push_back({r, c, cell->Down()->indexOfLetter, false});
        }
    return out;
}

Button* CellButton(const GameController& game, const WordCell& cell) {
    CrossWordCell* view = game.CellView(cell.r, cell.c);
    if (!view || !view->GetNode().ActiveInHierarchy())
        return nullptr;
    auto* button = view->GetNode().GetComponent<Button>();
    return button && button->IsInteractable() ? button : nullptr;
}

bool WordSolved(const GameController& game, int32_t word) {
    const LevelData& progress = game.Progress();
    const bool* solved = progress.wordsStatus ? progress.wordsStatus->Find(word) : nullptr;
    return solved && *solved;
}

// A letter button that is shown, can be tapped and is not hidden (placed in
// the word, or put away by the hint that removes wrong letters): a tap on a
// placed letter takes it back.
bool FreeButton(const GameController& game, size_t i) {
    const Button* b = game.view.letters[i];
    if (!b || !b->GetNode().ActiveInHierarchy() || !b->IsInteractable())
        return false;
    const auto* animator = b->GetNode().GetComponent<Animator>();
    return !(animator && animator->GetBool("hide"));
}

}  // namespace

void Autoplay::StepWord(GameController& game) {
    const std::vector<Word>& words = hub_.gameState->currentLevel.words;
    if (target_ >= 0 && WordSolved(game, target_))
        target_ = -1;
    if (target_ < 0) {
        std::vector<int> open;
        for (int w = 0; w < static_cast<int>(words.size()); ++w)
            if (!WordSolved(game, w))
                open.push_back(w);
        if (open.empty()) {   // the level panel is on its way
            wait_ = 5;
            return;
        }
        target_ = open[rng_() % open.size()];
        selectTaps_ = wordSteps_ = lockedWaits_ = 0;
        wrongTried_ = wrongPlaced_ = hintTried_ = false;
    }
    const std::string word = "word " + std::to_string(target_) + " (" + words[static_cast<size_t>(target_)].word +
                             ") of " + LevelName();
    if (++wordSteps_ > 200)
        return Fail(word + " is still not solved after 200 actions");
    const std::vector<WordCell> cells = CellsOfWord(game, target_);
    if (game.SelectedWord() != target_) {
        if (++selectTaps_ > 4)
            return Fail("tapping the cells of " + word + " does not select it");
        // A cell of this word alone selects it at once; a crossing cell may
        // need a second tap to turn the selection round.
        const WordCell* pick = nullptr;
        for (const WordCell& cell : cells) {
            if (!CellButton(game, cell))
                continue;
            const CrosswordCell* grid = game.puzzle.Layout().CellAt(cell.r, cell.c);
            const bool alone = !(grid->Across() && grid->Down());
            if (!pick || (alone && Chance(2)))
                pick = &cell;
        }
        if (!pick) {
            // Every cell locked: the word is being completed by the game (its
            // crossing words filled it, the animation of the word before is still
            // running); it is only a fault when that never happens.
            if (++lockedWaits_ > 60)
                return Fail(word + " has no cell left to tap");
            --wordSteps_;
            --selectTaps_;
            wait_ = 10;
            return;
        }
        lockedWaits_ = 0;
        return Tap(CellButton(game, *pick)->GetNode(), 3);
    }
    if (wrongPlaced_) {
        wrongPlaced_ = false;
        if (Node* clear = TappableNode("clearButton"))
            return Tap(*clear);
    }
    const WordCell* cursor = nullptr;
    int empty = 0;
    for (const WordCell& cell : cells) {
        if (game.puzzle.Cell(cell.r, cell.c).letter.empty())
            ++empty;
        if (game.puzzle.Cursor() == cell.r * Grid::LEVEL_COLS + cell.c)
            cursor = &cell;
    }
    if (!cursor) {   // every cell holds a letter: the answer is being checked, or it was wrong
        if (Node* clear = TappableNode("clearButton"); clear && wordSteps_ % 5 == 0)
            return Tap(*clear);
        wait_ = 3;
        return;
    }
    const std::vector<std::string> answer = LettersOfAnswer(words[static_cast<size_t>(target_)].word);
    if (cursor->position < 0 || static_cast<size_t>(cursor->position) >= answer.size())
        return Fail("the cursor of " + word + " is on letter " + std::to_string(cursor->position) +
                    ", past the answer");
    const std::string expected = UpperCase(answer[static_cast<size_t>(cursor->position)]);
    const bool firstLevels = level_.first == 0 && level_.second < 3;   // the tutorial's levels
    if (!hintTried_ && !firstLevels && Chance(5)) {
        hintTried_ = true;
        const Hint kinds[] = {Hint::OpenLetter, Hint::RemoveLetters, Hint::GuessWord};
        const int32_t prices[] = {Economy::OPEN_LETTER_PRICE, Economy::REMOVE_LETTERS_PRICE,
                                  Economy::GUESS_WORD_PRICE};
        const size_t k = rng_() % 3;
        const LevelData& progress = game.Progress();
        const bool* hid = progress.hidedLetters ? progress.hidedLetters->Find(target_) : nullptr;
        const bool usedHere = hid && *hid;   // a second use of that hint is free and closes the panel
        Node* button = TappableNode("hintButton");
        if (button && hub_.userData->money >= prices[k] && !(kinds[k] == Hint::RemoveLetters && usedHere)) {
            hint_ = kinds[k];
            return Tap(*button);
        }
    }
    int right = -1, wrong = -1;
    for (size_t i = 0; i < game.view.letters.size(); ++i) {
        if (!FreeButton(game, i))
            continue;
        const bool same = UpperCase(game.view.letterTexts[i]->text) == expected;
        if (same && right < 0)
            right = static_cast<int>(i);
        if (!same && wrong < 0)
            wrong = static_cast<int>(i);
    }
    if (!wrongTried_ && !firstLevels && empty >= 2 && wrong >= 0 && Chance(3)) {
        wrongTried_ = wrongPlaced_ = true;
        return Tap(game.view.letters[static_cast<size_t>(wrong)]->GetNode());
    }
    if (right < 0)
        return Fail("no free letter button shows " + expected + " for " + word);
    playedThisVisit_ = true;
    Tap(game.view.letters[static_cast<size_t>(right)]->GetNode());
}
