/*
 * Folds the frame's events into state that game code can poll. BeginFrame first clears what lasts
 * a single frame, then applies the events in order, and last works out how far each touch moved.
 * The pointer's position, its held flag and the quit flag carry over between frames. touches_ and
 * previous_ must keep the same length and order, since the movement is computed by index.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Geometry.h"

Touch* Input::FindTouch(int64_t id) {
    for (auto& t : touches_)
        if (t.id == id)
            return &t;
    return nullptr;
}

bool Input::TappedThisFrame() const {
    return pointerDown_ || std::any_of(touches_.begin(), touches_.end(),
                                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void Input::BeginFrame(const std::vector<InputEvent>& events, double now) {
    pointerDown_ = pointerUp_ = false;
    keys_.clear();
    text_.clear();
    wheel_ = {};
    windowShown_.reset();
    // Finished touches stay listed for the frame in which they ended, so readers can see that
    // phase. They go before previous_ is refilled, which keeps the indices matched.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    previous_.clear();
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        previous_.push_back(t.position);
    }

    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputKind::PointerMove:
            pointer_ = e.position;
            break;
        case InputKind::PointerDown:
            pointer_ = e.position;
            // A press and a release in the same frame leave both the down and up flags set, with
            // held false.
            pointerDown_ = pointerHeld_ = true;
            break;
        case InputKind::PointerUp:
            pointer_ = e.position;
            pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case InputKind::Wheel:
            wheel_ += e.wheel;
            break;
        case InputKind::WindowShown:
        case InputKind::WindowHidden:
            windowShown_ = e.kind == InputKind::WindowShown;
            break;
        case InputKind::TouchBegan: {
            Touch* t = FindTouch(e.touchId);
            if (!t) {
                touches_.push_back({});
                previous_.push_back(e.position);
                t = &touches_.back();
            }
            // Each tap is compared with the one just before it, not with the first: taps at 1.0,
            // 1.3 and 1.6 seconds in one place count 1, 2 and 3.
            bool again = now - lastTapTime_ <= MULTI_TAP_SECONDS &&
                         Length(e.position - lastTapPosition_) <= MULTI_TAP_DISTANCE;
            lastTapCount_ = again ? lastTapCount_ + 1 : 1;
            lastTapTime_ = now;
            lastTapPosition_ = e.position;
            *t = {e.touchId, TouchPhase::Began, e.position, {}, lastTapCount_};
            break;
        }
        case InputKind::TouchMoved:
        case InputKind::TouchEnded:
        case InputKind::TouchCanceled: {
            Touch* t = FindTouch(e.touchId);
            if (!t)
                break;  // a touch that began before the game saw it
            // A move leaves the Began phase alone, so a finger put down and moved within one frame
            // still shows as new.
            t->position = e.position;
            if (e.kind == InputKind::TouchEnded)
                t->phase = TouchPhase::Ended;
            else if (e.kind == InputKind::TouchCanceled)
                t->phase = TouchPhase::Canceled;
            else if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            break;
        }
        case InputKind::Key:
            keys_.push_back(e.key);
            break;
        case InputKind::Text:
            text_ += e.key;
            break;
        case InputKind::Quit:
            quit_ = true;
            break;
        default:
            break;
        }
    }
    // Done after all events, so several moves add up: from 10 to 14 to 19 gives 9.
    for (size_t i = 0; i < touches_.size(); ++i)
        touches_[i].deltaPosition = touches_[i].position - previous_[i];
}

void Input::TakeKey(std::string_view key) {
    std::erase(keys_, std::string(key));
}

bool Input::KeyDown(std::string_view key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}
