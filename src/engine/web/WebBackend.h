#pragma once
// The engine's backend in a browser: the page's canvas (id "canvas") through its
// 2D context, the bundled fonts registered with the page, pictures decoded by the
// browser, pointer, touch and key events of the page, Web Audio, and frames on
// the browser's animation frames. It maps the game's canvas into the page's
// canvas the way the SDL backend maps it into a window, measures text with the
// SDL backend's line metrics, and reports input with the SDL backend's kinds and
// names, so the game lays out and behaves the same. The browser calls live in
// WebBackend.js; waiting for the browser (a frame, a picture, a font) suspends
// the game's C++ through Asyncify, so everything above stays synchronous.

#include "engine/Backend.h"
#include "engine/web/WebCanvasMap.h"
#include "engine/web/WebFontAdvances.h"
#include "engine/web/WebFramePacer.h"
#include "engine/web/WebInput.h"
#include "engine/web/WebTextMetrics.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>

class WebBackend : public Backend {
public:
    // Throws std::runtime_error when the page has no canvas with a 2D context.
    explicit WebBackend(const BackendOptions& options);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Vec2 WindowSize() const override { return map_.windowPixels; }
    Rect SafeAreaInsets() const override;
    void SetCanvasSize(Vec2 canvas) override;
    float CanvasScale() const override { return map_.scale; }
    Vec2 CanvasOffset() const override { return map_.offset; }

    std::vector<InputEvent> PollInput() override;

    void BeginFrame(Color clear) override;
    void SetClip(const Rect* canvasRect) override;
    void DrawRect(const Rect& r, Color c, float cornerRadius = 0) override;
    void DrawSprite(TextureHandle t, const Rect& r, Color tint) override;
    Vec2 MeasureText(std::string_view utf8, float size, bool bold) override;
    void DrawText(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color c) override;
    void EndFrame() override {}

    TextureHandle LoadTexture(const std::vector<uint8_t>& bytes, int maxSide = 0) override;
    Vec2 TextureSize(TextureHandle t) const override;
    void FreeTexture(TextureHandle t) override;

    ClipHandle LoadClip(const std::vector<uint8_t>& bytes) override;
    void PlayClip(ClipHandle c, float volume = 1.0f) override;
    void StopAudio() override;
    void FreeClip(ClipHandle c) override;
    void PlayMusic(ClipHandle c, float volume) override;
    void StopMusic() override;

    bool SaveScreenshot(const std::string& pngPath) override;

    double Seconds() override;
    void WaitForNextFrame(int targetFrameRate) override;

    bool OpenURL(const std::string& url) override;
    void Vibrate(int milliseconds) override;

    static constexpr size_t MAX_MEASURED_TEXTS = 4096;

private:
    // Reads the page's canvas size and safe area; true when the size changed.
    bool Measure();
    void LoadFont(const std::string& path, bool bold);

    BackendOptions options_;
    WebCanvasMapping map_;
    Vec2 canvas_{1080, 1920};
    Rect safeArea_;  // device pixels
    WebInput input_;
    WebFramePacer pacer_;
    FontLineMetrics metrics_;
    FontAdvances advances_[2];  // regular, bold
    std::unordered_map<std::string, float> widths_;  // pixel widths by bold, pixel size and text
    std::string key_;
    std::map<TextureHandle, Vec2> textures_;
    std::set<ClipHandle> clips_;
    PixelRect canvasPixels_;
    bool clipEmpty_ = false;
    double start_ = 0;
};
