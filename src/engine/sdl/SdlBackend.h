#pragma once
// The engine's backend on SDL2: a window with an SDL_Renderer (accelerated when
// available), or offscreen through SDL's dummy video driver and the software
// renderer, so screenshots need no X server. The canvas is scaled to fit the
// window and centred; text comes from SDL_ttf with the bundled fonts, pictures
// from SDL_image, sound from SDL_mixer. docs/backend-sdl.md has the details.

#include "engine/Backend.h"
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <map>
#include <memory>

class SdlAudio;
class SdlCorners;
class SdlText;

class SdlBackend : public Backend {
public:
    // Throws std::runtime_error when SDL, the window or the renderer cannot start.
    explicit SdlBackend(const BackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Vec2 WindowSize() const override;
    // The window's size in the display's points (what it is opened with).
    Vec2 WindowPoints() const { return map_.windowPoints; }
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
    void EndFrame() override;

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

    // Whether the font has a glyph for the code point (not a replacement box).
    bool FontHasGlyph(char32_t codePoint, bool bold);
    bool HasAudioDevice() const;
    const SdlText& TextCache() const { return *text_; }
    SDL_Window* Window() const { return window_; }

private:
    enum class Op { Clear, Clip, NoClip, FillRect, Sprite, Text, CutOuts };
    struct Command {
        Op op = Op::Clear;
        Rect rect;
        Color color;
        float radius = 0;
        TextureHandle texture = 0;
        float size = 0;
        bool bold = false;
        std::string text;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        // An opaque picture drawn at another pixel size is scaled once into this
        // copy, which is then copied as it is: scaling in software costs far more.
        SDL_Texture* scaled = nullptr;
        int scaledW = 0, scaledH = 0;
    };
    SDL_Texture* ScaledCopy(Texture& t, int w, int h);

    void UpdateMapping();
    SDL_Rect ToPixels(const Rect& r) const;
    SDL_Rect CanvasPixels() const;
    int TextPixelSize(float size) const;
    void Record(Command c);
    void Execute(const Command& c);
    void Clear(SDL_Color color);
    void FlushClear();
    bool RecoloursClear(const Command& c);

    BackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlCorners> corners_;
    std::unique_ptr<SdlAudio> audio_;
    SdlInput input_;
    SdlCanvasMapping map_;
    Vec2 canvas_{1080, 1920};
    std::map<TextureHandle, Texture> textures_;
    TextureHandle nextTexture_ = 1;
    std::vector<Command> frame_, lastFrame_;
    bool inFrame_ = false;
    bool clipEmpty_ = false;
    // The frame's clear to clearedTo_ waits for the first command that draws
    // (RecoloursClear): an opaque rectangle over the whole canvas only changes
    // the colour it will clear to.
    bool pendingClear_ = false;
    SDL_Color clearedTo_{};
    Uint64 startCounter_ = 0;
    double nextFrameAt_ = 0;
};
