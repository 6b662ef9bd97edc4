/*
 * Moves a node's scale and opacity through keyed tweens, one at a time. The setters look for
 * matching rules in the controller's table and hand them to Play, which notes where the node
 * stands and restarts the clock; Update then advances the tween each time it runs until the last
 * key is reached. The running tween is a pointer into this animator's own rules, so they must stay
 * unchanged while it plays.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Geometry.h"

AnimatorController AnimatorController::LetterButton() {
    // Both tweens start from the node's present state, so a button brought back halfway through
    // hiding turns round without a jump.
    return {"LetterButton",
            {{"hide", AnimatorRule::On::True, {{0.15f, {0, 0}, 0}}},
             {"hide", AnimatorRule::On::False, {{0.15f, {1, 1}, 1}}}}};
}

AnimatorController AnimatorController::CrosswordCell() {
    // Key times count from the start of the tween: the cell grows for 0.1 s and shrinks back over
    // the next 0.15 s.
    return {"CrosswordCell",
            {{"guessed", AnimatorRule::On::Trigger, {{0.1f, {1.2f, 1.2f}, 1}, {0.25f, {1, 1}, 1}}}}};
}

bool Animator::GetBool(std::string_view name) const {
    for (auto& [key, value] : bools_)
        if (key == name)
            return value;
    // A bool never set reads as false, so setting it to false the first time stores it but starts
    // no tween.
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    bool old = GetBool(name);
    auto it = std::find_if(bools_.begin(), bools_.end(), [&](auto& b) { return b.first == name; });
    if (it == bools_.end())
        bools_.emplace_back(std::string(name), value);
    else
        it->second = value;
    if (old == value)
        return;
    // If several rules match, each Play replaces the one before, and the last rule with keys is
    // the one that runs.
    for (const AnimatorRule& rule : controller_.rules)
        if (rule.parameter == name && rule.on == (value ? AnimatorRule::On::True : AnimatorRule::On::False))
            Play(rule);
}

void Animator::SetBoolAtOnce(std::string_view name, bool value) {
    // Read before SetBool, which overwrites it; afterwards a change could no longer be told.
    const bool old = GetBool(name);
    SetBool(name, value);
    if (old == value)
        return;
    for (const AnimatorRule& rule : controller_.rules)
        if (rule.parameter == name && rule.on == (value ? AnimatorRule::On::True : AnimatorRule::On::False) &&
            !rule.keys.empty()) {
            Apply(rule.keys.back().scale, rule.keys.back().alpha);
            // SetBool has just started the tween; left running, it would pull the node back to its
            // old state at the next Update.
            playing_ = nullptr;
        }
}

void Animator::SetTrigger(std::string_view name) {
    for (const AnimatorRule& rule : controller_.rules)
        if (rule.parameter == name && rule.on == AnimatorRule::On::Trigger)
            Play(rule);
}

void Animator::Play(const AnimatorRule& rule) {
    // Update takes the last key of the playing rule, so a rule without keys must not become the
    // playing one. A tween already running goes on.
    if (rule.keys.empty())
        return;
    playing_ = &rule;
    elapsed_ = 0;
    fromScale_ = GetNode().transform.localScale;
    fromAlpha_ = GetNode().alpha;
}

void Animator::Apply(Vec2 scale, float alpha) {
    GetNode().transform.localScale = scale;
    GetNode().alpha = alpha;
}

void Animator::Update() {
    if (!playing_)
        return;
    elapsed_ += GetEngine().Time().deltaTime;
    const auto& keys = playing_->keys;
    Vec2 prevScale = fromScale_;
    float prevAlpha = fromAlpha_, prevTime = 0;
    for (const TweenKey& key : keys) {
        // Finds the first key not yet reached; those passed only supply the start of the stretch.
        // In CrosswordCell at 0.175 s the 0.1 s key is passed, t is 0.075 / 0.15 = 0.5, and the
        // scale is 1.1.
        if (elapsed_ < key.time) {
            float span = key.time - prevTime;
            float t = span > 0 ? (elapsed_ - prevTime) / span : 1;
            // Eases in and out of every key: 0.25 becomes about 0.16, while 0, 0.5 and 1 stay.
            t = t * t * (3 - 2 * t);
            Apply(prevScale + (key.scale - prevScale) * t, prevAlpha + (key.alpha - prevAlpha) * t);
            return;
        }
        prevScale = key.scale;
        prevAlpha = key.alpha;
        prevTime = key.time;
    }
    // However late the frame, the node ends on the last key's exact values.
    Apply(keys.back().scale, keys.back().alpha);
    playing_ = nullptr;
}

// The copy has the rules and bools but starts idle: the playing pointer refers to this animator's
// rules and would dangle once it is gone.
std::unique_ptr<Component> Animator::Clone() const {
    auto copy = std::make_unique<Animator>(controller_);
    copy->bools_ = bools_;
    return copy;
}
