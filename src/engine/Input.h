#pragma once
// The input state of the current frame, built from the backend's events: the
// pointer (mouse), touches with their phases, keys that went down, typed text and
// the wheel. Escape and the Android back key both arrive as the key "back".
// Positions are canvas units (top-left origin, y down).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;   // since the last frame
    int tapCount = 1;     // 2 for the second of two quick taps at one place
};

class Input {
public:
    // Seconds and distance within which a new touch counts as another tap.
    static constexpr double MULTI_TAP_SECONDS = 0.4;
    static constexpr float MULTI_TAP_DISTANCE = 60;

    // Starts a frame: forgets last frame's presses and ended touches, then applies
    // the events in order. `now` is unscaled seconds.
    void BeginFrame(const std::vector<InputEvent>& events, double now);

    Vec2 PointerPosition() const { return pointer_; }
    bool PointerWentDown() const { return pointerDown_; }
    bool PointerWentUp() const { return pointerUp_; }
    bool PointerHeld() const { return pointerHeld_; }
    // A tap anywhere in this frame: the mouse pressed or a finger put down.
    bool TappedThisFrame() const;

    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }

    // Keys that went down in this frame, by name ("back", "Return", "a").
    bool KeyDown(std::string_view key) const;
    bool BackPressed() const { return KeyDown("back"); }
    // Takes a key of this frame away from everyone who asks later in the frame
    // (a full-screen overlay answers the back key before the screen under it).
    void TakeKey(std::string_view key);
    const std::string& TypedText() const { return text_; }
    Vec2 Wheel() const { return wheel_; }
    bool QuitRequested() const { return quit_; }
    // Set in a frame in which the window was shown (true) or hidden or minimised (false).
    std::optional<bool> WindowShown() const { return windowShown_; }

private:
    Touch* FindTouch(int64_t id);

    Vec2 pointer_;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    std::vector<Touch> touches_;
    std::vector<Vec2> previous_;   // last frame's positions, parallel to touches_
    std::vector<std::string> keys_;
    std::string text_;
    Vec2 wheel_;
    bool quit_ = false;
    std::optional<bool> windowShown_;
    double lastTapTime_ = -1e9;
    Vec2 lastTapPosition_;
    int lastTapCount_ = 0;
};
