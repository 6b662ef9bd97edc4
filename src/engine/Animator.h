#pragma once
// An animator: bool and trigger parameters that start small tweens of the node's
// scale and opacity. What each parameter does comes from a table (an
// AnimatorController): a bool rule fires when the bool changes to its value, a
// trigger rule when the trigger is set. A tween runs from the node's current
// scale and opacity through its keys and holds the last one. Tweens run on
// scaled game time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

struct TweenKey {
    float time = 0;        // seconds from the start of the tween
    Vec2 scale{1, 1};
    float alpha = 1;
};

struct AnimatorRule {
    enum class On { True, False, Trigger };
    std::string parameter;
    On on = On::Trigger;
    std::vector<TweenKey> keys;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorRule> rules;

    // A letter button: bool "hide" shrinks and fades it out, false brings it back.
    static AnimatorController LetterButton();
    // A crossword cell: trigger "guessed" pulses it.
    static AnimatorController CrosswordCell();
};

class Animator : public Component {
public:
    explicit Animator(AnimatorController controller) : controller_(std::move(controller)) {}

    void SetBool(std::string_view name, bool value);
    // The same, with the rule's end state taken at once instead of tweened to.
    void SetBoolAtOnce(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    bool IsPlaying() const { return playing_ != nullptr; }
    const AnimatorController& Controller() const { return controller_; }

    void Update() override;
    std::unique_ptr<Component> Clone() const override;

private:
    void Play(const AnimatorRule& rule);
    void Apply(Vec2 scale, float alpha);

    AnimatorController controller_;
    std::vector<std::pair<std::string, bool>> bools_;
    const AnimatorRule* playing_ = nullptr;
    float elapsed_ = 0;
    Vec2 fromScale_{1, 1};
    float fromAlpha_ = 1;
};
