#pragma once
// The full-screen fade of a scene change: every drawing pass moves the opacity
// towards opaque (fadeDir +1) or transparent (-1) by fadeSpeed per second, held
// to [0, 1], and draws the fade picture over the whole canvas after everything
// else. Every screen starts opaque and fades in over 1.25 s; BeginFade(1) starts
// the fade-out and returns the 0.3 s the caller waits before changing scene.

#include "engine/Backend.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

class Fading : public Component {
public:
    static constexpr float FADE_WAIT_SECONDS = 0.3f;

    Sprite fadeOutTexture = Sprite::Plain("fade", Color{0, 0, 0, 255});
    float fadeSpeed = 0.8f;
    int drawDepth = -1000;   // drawn over everything: overlays come after the tree
    float alpha = 1.0f;
    int fadeDir = -1;
    Color drawColor{255, 255, 255, 255};   // tints the picture; alpha replaces its opacity

    float BeginFade(int direction);

    void OnGui(DrawContext& ctx) override;
    void OnSceneLoaded(const std::string& scene) override;
};
