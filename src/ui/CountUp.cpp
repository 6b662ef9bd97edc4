/*
 * Runs a number from its old value to a new one. CountTo sets the end points, Update moves the
 * count on each frame, and Show is the single place where it ends, restoring the label, the pulse
 * scale and the hidden copy.
 */
#include "ui/CountUp.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "core/PlayerSwitches.h"
#include "ui/ShortEffect.h"

int64_t CountUpValue(int64_t from, int64_t to, float progress) {
    if (!(progress < 1))   // also a progress that is not a number
        return to;
    if (progress <= 0)
        return from;
    // Cubic ease-out: from 100 to 200 at progress 0.5 gives 0.875 of the span, cut to 87, so 187.
    const double eased = 1 - std::pow(1 - static_cast<double>(progress), 3);
    const double span = static_cast<double>(to) - static_cast<double>(from);
    return from + static_cast<int64_t>(std::trunc(span * eased));
}

float CountUpPulse(float progress) {
    if (!(progress > 0) || progress >= 1)
        return 1;
    // Half a sine wave, highest at 0.5 with 1.18.
    return 1 + CountUp::PULSE * static_cast<float>(std::sin(std::numbers::pi * progress));
}

void CountUp::ShowCounting(int64_t value) {
    if (!label)
        return;
    if (!shown_) {
        Node* copy = label->GetNode().AddChild(COUNTING);
        copy->transform.Stretch();
        shown_ = copy->AddComponent<Label>(*label);
    }
    shown_->text = std::to_string(value);
    shown_->GetNode().SetActive(true);
    // Only the Label is switched off, not its node, because the copy is that node's child and
    // would vanish with it.
    label->enabled = false;
}

void CountUp::Show(int64_t value) {
    from_ = to_ = value;
    elapsed_ = 0;
    counting_ = false;
    if (pulse)
        pulse->transform.localScale = {1, 1};
    if (label) {
        label->text = std::to_string(value);
        label->enabled = true;
    }
    if (shown_)
        shown_->GetNode().SetActive(false);
}

void CountUp::CountTo(int64_t value) {
    if (value == to_ && !counting_)
        return;
    if (PlayerSwitches::ReduceMotion())
        return Show(value);
    // A count interrupted midway goes on from the number on show, so it doesn't jump.
    from_ = counting_ ? CountUpValue(from_, to_, elapsed_ / SECONDS) : to_;
    to_ = value;
    elapsed_ = 0;
    counting_ = true;
    if (label)
        label->text = std::to_string(value);
    ShowCounting(from_);
}

void CountUp::Finish() {
    if (counting_)
        Show(to_);
}

void CountUp::Update() {
    if (!counting_)
        return;
    if (ShortEffectOver(elapsed_, SECONDS, GetEngine()))
        return Finish();
    const float progress = elapsed_ / SECONDS;
    ShowCounting(CountUpValue(from_, to_, progress));
    if (pulse) {
        const float s = CountUpPulse(progress);
        pulse->transform.localScale = {s, s};
    }
}
