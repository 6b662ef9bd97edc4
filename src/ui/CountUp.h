#pragma once
// A number on a label that counts to its new value instead of jumping there:
// the coins on the top bar when they are earned or spent, the stars when one
// is earned. It runs for SECONDS at most, eased out so the last steps are
// slow enough to read; a tap anywhere ends it at once, and with reduce motion
// on (core/PlayerSwitches.h) the new value shows at once. While it counts, an
// optional node (the counter's pill) grows a little and shrinks back.
//
// The label itself holds the new value from the start, so whoever reads it
// (scripts, tools) sees the balance, never a number on its way: while the
// count runs the label is not drawn and a copy of it, the child COUNTING,
// shows the counting number in its place.

#include <cstdint>

#include "engine/Component.h"

class Label;

// The number shown a fraction `progress` (0..1) of the way from `from` to `to`;
// `to` from 1 on, and for a progress that is not a number.
int64_t CountUpValue(int64_t from, int64_t to, float progress);
// The pulsing node's scale at `progress`: 1 at both ends, at most 1 + PULSE.
float CountUpPulse(float progress);

class CountUp : public Component {
public:
    static constexpr float SECONDS = 0.4f;
    static constexpr float PULSE = 0.18f;
    static constexpr const char* COUNTING = "Counting";

    Label* label = nullptr;
    Node* pulse = nullptr;

    // Shows the value at once, ending a count on its way.
    void Show(int64_t value);
    // Counts from the number shown now (the end of a count on its way) to the value.
    void CountTo(int64_t value);
    // Ends a count on its way at its value.
    void Finish();
    bool Counting() const { return counting_; }
    // The value the label shows once the count has ended.
    int64_t Value() const { return to_; }

    void Update() override;

private:
    // Shows a number on its way in the copy over the label, which keeps the new value.
    void ShowCounting(int64_t value);
    Label* shown_ = nullptr;

    int64_t from_ = 0, to_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
};
