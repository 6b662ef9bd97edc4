#pragma once
// The backend for tests and scripted runs: no window and no audio device. Every
// frame lasts exactly 1/60 s of a clock that starts at 0; textures are
// remembered with the size read from their PNG or JPEG header; text is measured
// by a fixed rule (0.5 of the size per letter, 0.55 bold; lines 1.2 of the size
// high), so layouts come out the same on every machine. Input comes from
// PushInput (the script runner, tests). Draw calls are counted, clips and URLs
// recorded, so tests can look at what was asked for.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Backend.h"

class HeadlessBackend : public Backend {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    explicit HeadlessBackend(const BackendOptions& options = {});

    void PushInput(InputEvent e) { pending_.push_back(std::move(e)); }
    // The window resized or the phone turned: the engine sees the new size on its next frame.
    void Resize(Vec2 window);

    Vec2 WindowSize() const override { return window_; }
    Rect SafeAreaInsets() const override { return safeArea_; }
    void SetCanvasSize(Vec2 canvas) override;
    float CanvasScale() const override { return scale_; }
    Vec2 CanvasOffset() const override { return offset_; }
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
    void FreeTexture(TextureHandle t) override { textures_.erase(t); }

    ClipHandle LoadClip(const std::vector<uint8_t>& bytes) override;
    void PlayClip(ClipHandle c, float volume = 1.0f) override;
    void StopAudio() override { playing_ = 0; }
    void PlayMusic(ClipHandle c, float) override { music_ = c; }
    void StopMusic() override { music_ = 0; }

    bool SaveScreenshot(const std::string&) override { return false; }
    double Seconds() override { return static_cast<double>(frames_) * FRAME_SECONDS; }
    void WaitForNextFrame(int) override { ++frames_; }
    bool OpenURL(const std::string& url) override;
    void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }

    // What the last frames asked for.
    struct Stats {
        int rects = 0, sprites = 0, texts = 0;
        std::vector<std::string> textsDrawn;
    };
    const Stats& LastFrame() const { return last_; }
    ClipHandle Playing() const { return playing_; }
    int ClipsPlayed() const { return clipsPlayed_; }
    ClipHandle MusicPlaying() const { return music_; }
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    const std::vector<int>& Vibrations() const { return vibrations_; }
    void ClearVibrations() { vibrations_.clear(); }
    size_t LiveTextures() const { return textures_.size(); }

private:
    Vec2 window_;
    Rect safeArea_;
    float scale_ = 0.5f;
    Vec2 offset_;
    std::vector<InputEvent> pending_;
    std::map<TextureHandle, Vec2> textures_;
    int nextTexture_ = 1;
    int nextClip_ = 1;
    ClipHandle playing_ = 0;
    int clipsPlayed_ = 0;
    ClipHandle music_ = 0;
    int64_t frames_ = 0;
    Stats current_, last_;
    std::vector<std::string> urls_;
    std::vector<int> vibrations_;
};

// The pixel size in a PNG or JPEG header; {0,0} when the bytes are neither.
Vec2 ReadImageSize(const std::vector<uint8_t>& bytes);
