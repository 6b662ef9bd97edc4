#pragma once
// Turns SDL events into the engine's input events: the mouse into pointer events
// and SDL's fingers into touches, both in canvas units; Escape and the Android
// back key into "back"; typed text; window and quit events. Fingers still down
// when the window loses focus or is minimised are reported as canceled.

#include "engine/Backend.h"

#include <SDL.h>

#include <map>
#include <vector>

struct SdlCanvasMapping {
    Vec2 windowPoints;  // window size in SDL's window coordinates (mouse events)
    Vec2 windowPixels;  // renderer output size (drawing, fingers)
    float scale = 1;    // window pixels per canvas unit
    Vec2 offset;        // canvas origin in window pixels

    Vec2 FromPixels(Vec2 p) const { return {(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }
    Vec2 FromPoints(float x, float y) const {
        const float kx = windowPoints.x > 0 ? windowPixels.x / windowPoints.x : 1;
        const float ky = windowPoints.y > 0 ? windowPixels.y / windowPoints.y : 1;
        return FromPixels({x * kx, y * ky});
    }
};

// Key name of an SDL key: "back", "Return", "BackSpace", letters in lower case...
std::string SdlKeyName(SDL_Keycode key);

class SdlInput {
public:
    // Appends the events one SDL event stands for (often none).
    void Translate(const SDL_Event& e, const SdlCanvasMapping& map, std::vector<InputEvent>& out);

private:
    void CancelTouches(std::vector<InputEvent>& out);

    std::map<SDL_FingerID, Vec2> fingers_;  // fingers down, at their last position
};
