/*
 * Builds the four level frames from a plain sprite plus a border: a fill of alpha 0 leaves the
 * picture beneath clear, while the closed frame's 150 of 255 dims it by about three fifths.
 */
#include "screens/levels/LevelsLook.h"

namespace {

Sprite Frame(const char* name, Color fill, Color border, float width) {
    Sprite s = Sprite::Plain(name, fill);
    s.borderWidth = width;
    s.borderColor = border;
    return s;
}

}  // namespace

Sprite LevelsLook::FrameOpen() { return Frame("levelOpen", Color{0, 0, 0, 0}, Color{255, 255, 255, 230}, 6); }
Sprite LevelsLook::FrameClosed() { return Frame("levelClosed", Color{12, 30, 58, 150}, Color{150, 160, 178, 255}, 4); }
Sprite LevelsLook::FrameDone() { return Frame("levelDone", Color{0, 0, 0, 0}, Color{34, 197, 94, 255}, 12); }
Sprite LevelsLook::FrameBought() { return Frame("lecelOpen", Color{0, 0, 0, 0}, Color{255, 200, 61, 255}, 12); }
