#pragma once

#include "engine/Sprite.h"

// The level frames of the tiles (drawn by TileFrame: a veil and a border).
struct LevelsLook {
    static Sprite FrameOpen();     // "levelOpen": a thin light border
    static Sprite FrameClosed();   // "levelClosed": the picture veiled, a grey border
    static Sprite FrameDone();     // "levelDone": a green border
    static Sprite FrameBought();   // "lecelOpen": a yellow border, just bought
};
