/*
 * Swings nodes about a remembered x and puts them back at the end. Play records the places, Update
 * advances the clock and applies the offset, and Finish restores.
 */
#include "ui/Shake.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "core/PlayerSwitches.h"
#include "ui/ShortEffect.h"

float ShakeOffset(float progress) {
    if (!(progress > 0) || progress >= 1)   // also a progress that is not a number
        return 0;
    const float fade = 1 - progress;
    // A quarter of the way through, the fade is 0.75 and the sine -1, giving -10.5.
    return Shake::AMPLITUDE * fade * std::sin(2 * std::numbers::pi_v<float> * Shake::SWINGS * progress);
}

void Shake::Apply(float offset) {
    for (Moved& m : nodes_) {
        if (!m.node || m.node->IsDestroyed())
            continue;
        float& x = m.node->transform.anchoredPosition.x;
        // With home 100 and shown 105, a node shifted to 155 gets home 150.
        if (x != m.shown)   // placed anew since the last frame: that is its place now
            m.home = x - (m.shown - m.home);
        x = m.shown = m.home + offset;
    }
}

void Shake::Play(const std::vector<Node*>& nodes) {
    // Must come before the places are recorded, or a mid-swing x would become home.
    Finish();
    if (PlayerSwitches::ReduceMotion() || nodes.empty())
        return;
    nodes_.clear();
    for (Node* node : nodes)
        if (node)
            nodes_.push_back({node, node->transform.anchoredPosition.x, node->transform.anchoredPosition.x});
    elapsed_ = 0;
    running_ = true;
}

void Shake::Finish() {
    if (!running_)
        return;
    // Needs the node list, so it is cleared afterwards.
    Apply(0);
    nodes_.clear();
    running_ = false;
}

void Shake::Update() {
    if (!running_)
        return;
    if (ShortEffectOver(elapsed_, SECONDS, GetEngine()))
        return Finish();
    Apply(ShakeOffset(elapsed_ / SECONDS));
}
