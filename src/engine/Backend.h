#pragma once
// The thin boundary between the engine layer and a platform: it draws sprites,
// rectangles and runs of text, reports input, plays sound clips, and keeps time.
// Everything above it (nodes, scenes, widgets, screens) is platform-free. The SDL
// backend draws into a window or offscreen, the headless backend draws nothing and
// steps a deterministic clock, and a browser backend can implement the same calls.
// Drawing coordinates are canvas units (the portrait reference canvas, y down);
// the backend maps them to pixels. Additions are welcome; existing calls keep
// their signatures.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color&) const = default;
};

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

using TextureHandle = int;  // 0 means no texture
using ClipHandle = int;     // 0 means no clip

enum class InputKind {
    PointerDown, PointerUp, PointerMove, Wheel,
    TouchBegan, TouchMoved, TouchEnded, TouchCanceled,
    Key, Text, Quit, WindowShown, WindowHidden, Resized
};

struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    Vec2 position;          // canvas units (pointer and touch)
    Vec2 wheel;             // wheel steps
    int64_t touchId = 0;    // finger id for touch events
    std::string key;        // Key: "back", "Return", "BackSpace", "a"...; Text: UTF-8 text
    bool ctrl = false;      // Ctrl held (pointer, wheel, key)
};

struct BackendOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    bool offscreen = false;          // SDL: dummy video driver, software renderer
    // SDL: the window opens at OpeningWindowSize for its display, with the size
    // above as the one remembered from last time (0 x 0 when there is none).
    bool fitToDisplay = false;
    Rect safeAreaInsets;             // pixels cut off at left (x), top (y), right (w), bottom (h)
    std::string fontRegular;         // paths of the TrueType fonts
    std::string fontBold;
    std::string title = "Crossword";
};

class Backend {
public:
    virtual ~Backend() = default;

    // Window size in pixels and the insets of the safe area in pixels.
    virtual Vec2 WindowSize() const = 0;
    virtual Rect SafeAreaInsets() const = 0;
    // Size of the canvas the engine draws on; the backend scales it to fit the window.
    virtual void SetCanvasSize(Vec2 canvas) = 0;
    // Window pixels of one canvas unit, and the canvas origin in the window.
    virtual float CanvasScale() const = 0;
    virtual Vec2 CanvasOffset() const = 0;

    virtual std::vector<InputEvent> PollInput() = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Restricts drawing to a canvas rectangle; nullptr lifts the restriction.
    virtual void SetClip(const Rect* canvasRect) = 0;
    virtual void DrawRect(const Rect& r, Color c, float cornerRadius = 0) = 0;
    virtual void DrawSprite(TextureHandle t, const Rect& r, Color tint) = 0;
    // One line of UTF-8 text; layout (wrapping, alignment) is the engine's.
    virtual Vec2 MeasureText(std::string_view utf8, float size, bool bold) = 0;
    virtual void DrawText(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color c) = 0;
    virtual void EndFrame() = 0;

    // Decodes a PNG or JPEG; maxSide > 0 scales the picture down to fit it.
    virtual TextureHandle LoadTexture(const std::vector<uint8_t>& bytes, int maxSide = 0) = 0;
    virtual Vec2 TextureSize(TextureHandle t) const = 0;
    virtual void FreeTexture(TextureHandle t) = 0;

    // Decodes an OGG or WAV clip; playing a clip replaces the one playing.
    virtual ClipHandle LoadClip(const std::vector<uint8_t>& bytes) = 0;
    virtual void PlayClip(ClipHandle c, float volume = 1.0f) = 0;
    virtual void StopAudio() = 0;
    // Releases a clip (stopping it if it plays); unknown handles are ignored.
    virtual void FreeClip(ClipHandle /*c*/) {}
    // The background music: one clip looped beside the effects, which neither
    // replace nor stop it. A backend without it stays silent.
    virtual void PlayMusic(ClipHandle /*c*/, float /*volume*/) {}
    virtual void StopMusic() {}

    // Writes what the last frame showed as a PNG of the window's size.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // Monotonic seconds; the headless backend advances it by 1/60 per frame.
    virtual double Seconds() = 0;
    // Sleeps out the rest of the frame for the given frame rate (headless: no wait).
    virtual void WaitForNextFrame(int targetFrameRate) = 0;

    virtual bool OpenURL(const std::string& url) = 0;

    // A short buzz of the device where it can (the browser on a phone); the
    // desktop and native builds do nothing.
    virtual void Vibrate(int /*milliseconds*/) {}
};
