// Feedback on the puzzle screen: a full word that is not the answer shakes
// (with the wrong sound and a short vibration where the device has one), a
// solved word's cells pulse under a toast that lets taps through, and a
// finished level bursts into stars over its solved grid before its panel.
// Every effect is shorter than 0.6 s, ends at the next tap, and is left out
// while the player's "reduce motion" switch is on: the game then goes to the
// end state at once.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Game.h"
#include "core/PlayerSwitches.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "screens/game/GameController.h"
#include "ui/CrossWordCell.h"
#include "ui/Shake.h"

namespace {

constexpr double WORD_PULSE_SECONDS = 0.25;   // the cells' "guessed" tween
constexpr double WORD_SPREAD_SECONDS = 0.25;  // from the first cell's pulse to the last one's
constexpr double BURST_SECONDS = 0.4;
constexpr float BURST_REACH = 520;       // how far the stars fly, canvas units

}  // namespace

// The one place the puzzle screen reads the player's "reduce motion" switch.
bool GameController::ReduceMotion() const { return PlayerSwitches::ReduceMotion(hub); }

void GameController::ShowWrongAnswer() {
    PlaySound(view.wrongAnswer);
    GetNode().GetEngine().GetBackend().Vibrate(WRONG_VIBRATION_MS);
    const int32_t w = puzzle.SelectedWord();
    if (!view.shake || w < 0 || static_cast<size_t>(w) >= puzzle.Words().size())
        return;
    // The board's shake keeps still under "reduce motion" and ends at a tap.
    std::vector<Node*> cells;
    for (int32_t index : puzzle.Words()[static_cast<size_t>(w)].cells)
        if (CrossWordCell* cell = CellView(index); cell && !puzzle.Cell(index).locked)
            cells.push_back(&cell->GetNode());
    view.shake->Play(cells);
}

void GameController::StartSkippable() {
    skip_ = false;
    skippableFrom_ = GetNode().GetEngine().Time().frameCount;
}

void GameController::TapEndsEffects() {
    // The tap that set an effect going does not end it.
    const Engine& engine = GetNode().GetEngine();
    if (engine.GetInput().PointerWentDown() && engine.Time().frameCount > skippableFrom_)
        skip_ = true;
}

Routine GameController::animateAnswers(std::vector<int32_t> indexes) {
    // The solved word's cells, then those of crossing words it completed,
    // pulse one after the other, all within half a second.
    std::vector<int32_t> cells;
    for (int32_t w : indexes)
        if (w >= 0 && static_cast<size_t>(w) < puzzle.Words().size())
            for (int32_t index : puzzle.Words()[static_cast<size_t>(w)].cells)
                if (std::find(cells.begin(), cells.end(), index) == cells.end())
                    cells.push_back(index);
    StartSkippable();
    if (!ReduceMotion() && !cells.empty()) {
        const double step = std::min(CELL_ANIMATION_SECONDS, WORD_SPREAD_SECONDS / static_cast<double>(cells.size()));
        for (int32_t index : cells) {
            if (skip_)
                break;
            if (CrossWordCell* cell = CellView(index); cell && cell->animator)
                cell->animator->SetTrigger("guessed");
            co_await WaitSeconds(step);
        }
        double t = 0;
        while (t < WORD_PULSE_SECONDS && !skip_) {
            co_await NextFrame();
            t += GetNode().GetEngine().Time().deltaTime;
        }
    }
    CloseFinishPanel();
}

Routine GameController::Celebrate() {
    PlaySound(view.completeLevel);
    levelSoundPlayed_ = true;
    Node* burst = view.celebration;
    StartSkippable();
    if (burst && !ReduceMotion()) {
        burst->SetActive(true);
        const size_t n = burst->ChildCount();
        double t = 0;
        while (t < BURST_SECONDS && !skip_) {
            const float k = static_cast<float>(t / BURST_SECONDS);
            const float out = 1 - (1 - k) * (1 - k);   // fast, then slowing
            for (size_t i = 0; i < n; ++i) {
                Node* star = burst->Child(i);
                const double angle = 2 * std::numbers::pi * (static_cast<double>(i) + 0.5 * (i % 2)) / static_cast<double>(n);
                const float reach = BURST_REACH * (i % 2 ? 0.7f : 1.0f);
                star->transform.anchoredPosition = {static_cast<float>(std::cos(angle)) * reach * out,
                                                    static_cast<float>(std::sin(angle)) * reach * out};
                star->transform.localScale = {1.2f - k * 0.6f, 1.2f - k * 0.6f};
                if (auto* image = star->GetComponent<Image>())
                    image->color.a = static_cast<uint8_t>(255 * (1 - k * k));
            }
            co_await NextFrame();
            t += GetNode().GetEngine().Time().deltaTime;
        }
        burst->SetActive(false);
    }
    OpenLevelPanels();
}
