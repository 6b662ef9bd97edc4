// Animators: a letter button's "hide" shrinks and fades it (and back), a cell's
// "guessed" trigger pulses it and returns; the tweens follow scaled time.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/EngineFixture.h"
#include "engine/Image.h"

namespace {

struct AnimatorTest : EngineFixture {};

TEST_F(AnimatorTest, HideShrinksAndFadesALetterButtonAndShowBringsItBack) {
    Node* letter = Box(&engine.Root(), "letters[0]", {0, 0}, {120, 120});
    letter->AddComponent<Image>();
    letter->AddComponent<Button>();
    auto* animator = letter->AddComponent<Animator>(AnimatorController::LetterButton());
    engine.Step();
    animator->SetBool("hide", true);
    Frames(4);
    EXPECT_GT(letter->transform.localScale.x, 0);
    EXPECT_LT(letter->transform.localScale.x, 1);
    Frames(10);
    EXPECT_EQ(letter->transform.localScale, (Vec2{0, 0}));
    EXPECT_EQ(letter->alpha, 0);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(engine.HitTest({540, 960}), nullptr);  // a hidden button cannot be tapped
    // Setting the same value again starts nothing.
    animator->SetBool("hide", true);
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetBool("hide", false);
    Frames(12);
    EXPECT_EQ(letter->transform.localScale, (Vec2{1, 1}));
    EXPECT_EQ(letter->alpha, 1);
    EXPECT_EQ(engine.HitTest({540, 960}), letter);
}

TEST_F(AnimatorTest, GuessedPulsesACellAndStopsWithTime) {
    Node* cell = Box(&engine.Root(), "crosswordCells[0]", {0, 0}, {80, 80});
    auto* animator = cell->AddComponent<Animator>(AnimatorController::CrosswordCell());
    engine.Step();
    animator->SetTrigger("guessed");
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        peak = std::max(peak, cell->transform.localScale.x);
    }
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    EXPECT_EQ(cell->transform.localScale, (Vec2{1, 1}));
    // Frozen time holds the tween where it is.
    engine.SetTimeScale(0);
    animator->SetTrigger("guessed");
    Frames(30);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(cell->transform.localScale, (Vec2{1, 1}));
    animator->SetTrigger("unknown");  // a trigger no rule uses does nothing
}

}  // namespace
