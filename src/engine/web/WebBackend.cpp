/*
 * Drawing, text, pictures, sound and input all go through the page's script. Draw calls come in
 * canvas units, map_ turns them into window pixels, and the script receives those. Measure
 * refreshes that mapping at the start and in each PollInput, so a frame should poll before it
 * draws. An empty clip is tracked here and stops draw calls before they reach the page. Handles
 * from the page are kept in textures_ and clips_, which filter out unknown ones and let the
 * destructor free what is left.
 */
#include "engine/web/WebBackend.h"

#include "engine/Log.h"
#include "engine/web/WebPictureFit.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern "C" {
int crossword_web_init();
void crossword_web_measure(double* out);
void crossword_web_set_size(int w, int h);
char* crossword_web_take_events();
void crossword_web_begin_frame(uint32_t rgb, int x, int y, int w, int h, int bars);
void crossword_web_clip(int x, int y, int w, int h);
void crossword_web_fill(int x, int y, int w, int h, int radius, uint32_t rgba);
void crossword_web_sprite(int handle, int x, int y, int w, int h, uint32_t rgba);
void crossword_web_text(const char* text, int length, int x, int baseline, int px, int bold, uint32_t rgba);
double crossword_web_measure_text(const char* text, int length, int px, int bold);
void crossword_web_texture_size(int handle, int* out);
void crossword_web_free_texture(int handle);
int crossword_web_clip_load(const uint8_t* bytes, int length);
void crossword_web_clip_play(int handle, double volume);
void crossword_web_audio_stop();
void crossword_web_music_play(int handle, double volume);
void crossword_web_music_stop();
void crossword_web_clip_free(int handle);
int crossword_web_screenshot(const char* path);
int crossword_web_open_url(const char* url);
void crossword_web_vibrate(int milliseconds);
}

// The waits: each suspends the game until the browser has answered.
EM_ASYNC_JS(double, crossword_web_next_frame, (), { return await CW.nextFrame(); });
// The bytes are copied with slice because a view of the heap would go stale if the memory grew
// during the wait.
EM_ASYNC_JS(int, crossword_web_decode_picture, (const uint8_t* bytes, int length), {
    return await CW.decodePicture(HEAPU8.slice(bytes, bytes + length));
});
EM_ASYNC_JS(int, crossword_web_resize_picture, (int handle, int w, int h), {
    return await CW.resizePicture(handle, w, h);
});
EM_ASYNC_JS(int, crossword_web_load_font, (const uint8_t* bytes, int length, int bold), {
    return await CW.loadFont(HEAPU8.slice(bytes, bytes + length), bold);
});

namespace {

// Red is the top byte and alpha the lowest: 255, 128, 0 with alpha 255 gives 0xFF8000FF.
// BeginFrame packs its clear colour differently, as 0xRRGGBB without alpha.
uint32_t Packed(Color c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

// A file that cannot be opened gives an empty vector, which LoadFont reports as a font not loaded.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the container's signature is compared. In a WAV file bytes 4 to 7 hold a length, so they
// are skipped between the two tags.
bool LooksLikeClip(const std::vector<uint8_t>& b) {
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        return true;
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

// Sizes the browser's calls take as int; more would be a broken caller.
constexpr size_t MAX_BYTES = size_t(1) << 30;

}  // namespace

WebBackend::WebBackend(const BackendOptions& options) : options_(options) {
    if (!crossword_web_init()) throw std::runtime_error("No canvas with a 2D context on the page");
    // In milliseconds; Seconds and WaitForNextFrame both count from this moment.
    start_ = emscripten_get_now();
    LoadFont(options.fontRegular, false);
    // Without a bold file the regular face also fills the bold slot, so bold text still has a font
    // and advances.
    LoadFont(options.fontBold.empty() ? options.fontRegular : options.fontBold, true);
    Measure();
    Log::Info("Renderer canvas 2D " + std::to_string(int(map_.windowPixels.x)) + "x" +
              std::to_string(int(map_.windowPixels.y)));
}

WebBackend::~WebBackend() {
    StopAudio();
    for (const auto& [handle, size] : textures_) crossword_web_free_texture(handle);
    for (ClipHandle c : clips_) crossword_web_clip_free(c);
}

void WebBackend::LoadFont(const std::string& path, bool bold) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    // The line metrics come from the regular face, as the layouts measure with it.
    if (!bold) metrics_ = ReadFontLineMetrics(bytes);
    advances_[bold ? 1 : 0] = FontAdvances(bytes);
    // A font that fails is only logged, and the backend carries on without it.
    if (bytes.empty() || bytes.size() > MAX_BYTES ||
        !crossword_web_load_font(bytes.data(), int(bytes.size()), bold ? 1 : 0))
        Log::Error("Font not loaded: " + path);
}

bool WebBackend::Measure() {
    double m[10] = {};
    crossword_web_measure(m);
    const Vec2 pixels = WebCanvasPixelSize(m[0], m[1], m[2], m[7], m[8]);
    // m[2] is the number of device pixels per CSS pixel; a value that is NaN, not positive or 16
    // and more counts as 1. The insets m[3] to m[6] are in CSS pixels: 44 at ratio 3 becomes 132,
    // while a negative, NaN or huge one becomes 0.
    const double ratio = m[2] > 0 && m[2] < 16 ? m[2] : 1;
    auto inset = [&](double css) { return css > 0 && css < 1e5 ? float(css * ratio) : 0.0f; };
    safeArea_ = {inset(m[3]), inset(m[4]), inset(m[5]), inset(m[6])};
    // Compared before Fit takes over the new size; afterwards the two would be equal and PollInput
    // would never report a resize.
    const bool changed = pixels != map_.windowPixels;
    // Always handed over: the page only touches the element when its size differs.
    crossword_web_set_size(int(pixels.x), int(pixels.y));
    map_.Fit(pixels, canvas_);
    canvasPixels_ = map_.ToPixels({0, 0, canvas_.x, canvas_.y});
    return changed;
}

Rect WebBackend::SafeAreaInsets() const {
    // The Rect holds four insets, not a position and a size: x and w are limited to the window's
    // width, y and h to its height.
    const float w = map_.windowPixels.x, h = map_.windowPixels.y;
    return {std::clamp(safeArea_.x, 0.0f, w), std::clamp(safeArea_.y, 0.0f, h), std::clamp(safeArea_.w, 0.0f, w),
            std::clamp(safeArea_.h, 0.0f, h)};
}

void WebBackend::SetCanvasSize(Vec2 canvas) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // the old canvas then stays in use.
    if (!(canvas.x > 0) || !(canvas.y > 0)) return;
    canvas_ = canvas;
    map_.Fit(map_.windowPixels, canvas_);
    canvasPixels_ = map_.ToPixels({0, 0, canvas_.x, canvas_.y});
}

std::vector<InputEvent> WebBackend::PollInput() {
    std::vector<InputEvent> events;
    // Measuring comes first so that the events below are translated with the current mapping, and
    // a Resized event precedes them in the list.
    if (Measure()) {
        InputEvent resized;
        resized.kind = InputKind::Resized;
        resized.position = map_.windowPixels;
        events.push_back(resized);
    }
    if (char* text = crossword_web_take_events()) {
        const std::vector<WebRawEvent> raw = ParseWebEvents(text);
        std::free(text);
        for (const WebRawEvent& e : raw) input_.Translate(e, map_, events);
    }
    return events;
}

void WebBackend::BeginFrame(Color clear) {
    const PixelRect c = canvasPixels_;
    // Bars are needed when the canvas leaves part of the window uncovered, as with a canvas 600
    // pixels wide at x 200 in a window 1000 wide.
    const bool bars = c.x > 0 || c.y > 0 || c.x + c.w < int(map_.windowPixels.x) || c.y + c.h < int(map_.windowPixels.y);
    crossword_web_begin_frame(uint32_t(clear.r) << 16 | uint32_t(clear.g) << 8 | clear.b, c.x, c.y, c.w, c.h,
                              bars ? 1 : 0);
    // An empty clip left from the last frame would otherwise suppress this one's drawing.
    clipEmpty_ = false;
}

void WebBackend::SetClip(const Rect* canvasRect) {
    // Null means the whole canvas. A given rectangle is cut to the canvas, which keeps drawing out
    // of the bars. An empty result is not sent to the page, so the draw methods must check
    // clipEmpty_ themselves.
    const PixelRect clip = canvasRect ? Intersect(canvasPixels_, map_.ToPixels(*canvasRect)) : canvasPixels_;
    clipEmpty_ = clip.Empty();
    if (!clipEmpty_) crossword_web_clip(clip.x, clip.y, clip.w, clip.h);
}

void WebBackend::DrawRect(const Rect& r, Color c, float cornerRadius) {
    if (clipEmpty_ || c.a == 0) return;
    const PixelRect p = map_.ToPixels(r);
    if (p.Empty()) return;
    // A radius of 12 at scale 2 is 24 pixels, but on a box of 100 by 30 it is cut to 15, half the
    // shorter side.
    const int radius = std::min({RoundPixel(std::max(0.0f, cornerRadius) * map_.scale), p.w / 2, p.h / 2});
    crossword_web_fill(p.x, p.y, p.w, p.h, std::max(0, radius), Packed(c));
}

void WebBackend::DrawSprite(TextureHandle t, const Rect& r, Color tint) {
    if (t == 0) return DrawRect(r, tint);  // an image without a picture is a plain rectangle
    if (clipEmpty_ || tint.a == 0 || !textures_.count(t)) return;
    const PixelRect p = map_.ToPixels(r);
    if (p.Empty()) return;
    crossword_web_sprite(t, p.x, p.y, p.w, p.h, Packed(tint));
}

Vec2 WebBackend::MeasureText(std::string_view utf8, float size, bool bold) {
    const TextBox box = PlaceText(size, map_.scale, metrics_);
    // Empty or oversized text keeps width 0 but still gets the line's height.
    float width = 0;
    if (!utf8.empty() && utf8.size() < MAX_BYTES) {
        key_.clear();
        key_ += bold ? 'b' : 'r';
        key_ += std::to_string(box.pixelSize);
        // The separator keeps the size apart from text that starts with digits: without it, "4A"
        // at size 2 and "A" at size 24 would share a key.
        key_ += '\x1f';
        key_ += utf8;
        auto it = widths_.find(key_);
        if (it == widths_.end()) {
            // A full cache is emptied as a whole, which bounds its memory; texts still in use are
            // simply measured again.
            if (widths_.size() >= MAX_MEASURED_TEXTS) widths_.clear();
            // Whole pixels per letter like the native fonts (WebFontAdvances.h).
            double measured = crossword_web_measure_text(utf8.data(), int(utf8.size()), box.pixelSize, bold);
            if (!(measured > 0 && measured < 1e7)) measured = 0;
            // The sum is rounded to whole pixels before it is cached: 50.4 measured with a
            // correction of 1.2 gives 52, which at scale 2 is returned as 26 canvas units.
            const double native = measured + advances_[bold ? 1 : 0].RoundingCorrection(utf8, box.pixelSize);
            it = widths_.emplace(key_, float(std::max(0.0, std::round(native)))).first;
        }
        width = it->second;
    }
    return {width / map_.scale, float(box.height) / map_.scale};
}

void WebBackend::DrawText(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color c) {
    if (utf8.empty() || utf8.size() >= MAX_BYTES || clipEmpty_ || c.a == 0) return;
    const TextBox box = PlaceText(size, map_.scale, metrics_);
    const int x = RoundPixel(topLeft.x * map_.scale + map_.offset.x);
    // The page draws from the baseline, so the top edge is rounded to a pixel first and the
    // baseline is derived from it.
    const int top = RoundPixel(topLeft.y * map_.scale + map_.offset.y);
    crossword_web_text(utf8.data(), int(utf8.size()), x, box.Baseline(top), box.pixelSize, bold ? 1 : 0, Packed(c));
}

TextureHandle WebBackend::LoadTexture(const std::vector<uint8_t>& bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > MAX_BYTES) {
        Log::Error("Picture not decoded: no data");
        return 0;
    }
    const TextureHandle handle = crossword_web_decode_picture(bytes.data(), int(bytes.size()));
    if (handle == 0) {
        Log::Error("Picture not decoded: the browser could not read it");
        return 0;
    }
    int size[2] = {0, 0};
    crossword_web_texture_size(handle, size);
    const PictureSize fitted = FittedPictureSize({size[0], size[1]}, maxSide);
    // The size is read again only after a successful resize; otherwise the decoded size is what
    // TextureSize will report.
    if ((fitted.w != size[0] || fitted.h != size[1]) && crossword_web_resize_picture(handle, fitted.w, fitted.h))
        crossword_web_texture_size(handle, size);
    textures_[handle] = {float(size[0]), float(size[1])};
    return handle;
}

Vec2 WebBackend::TextureSize(TextureHandle t) const {
    auto it = textures_.find(t);
    return it == textures_.end() ? Vec2{} : it->second;
}

void WebBackend::FreeTexture(TextureHandle t) {
    // Erasing first makes a second free, or one of an unknown handle, do nothing.
    if (textures_.erase(t) == 0) return;
    crossword_web_free_texture(t);
}

ClipHandle WebBackend::LoadClip(const std::vector<uint8_t>& bytes) {
    if (!LooksLikeClip(bytes) || bytes.size() > MAX_BYTES) {
        Log::Error("Sound not decoded: not a WAV or OGG clip");
        return 0;
    }
    const ClipHandle handle = crossword_web_clip_load(bytes.data(), int(bytes.size()));
    clips_.insert(handle);
    return handle;
}

void WebBackend::PlayClip(ClipHandle c, float volume) {
    if (!clips_.count(c)) return;
    // Only NaN differs from itself. It would pass through clamp unchanged, so it is turned into
    // silence here.
    crossword_web_clip_play(c, volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
}

void WebBackend::StopAudio() { crossword_web_audio_stop(); }

void WebBackend::PlayMusic(ClipHandle c, float volume) {
    if (!clips_.count(c)) return;
    crossword_web_music_play(c, volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
}

void WebBackend::StopMusic() { crossword_web_music_stop(); }

void WebBackend::FreeClip(ClipHandle c) {
    if (clips_.erase(c) == 0) return;
    crossword_web_clip_free(c);
}

bool WebBackend::SaveScreenshot(const std::string& pngPath) {
    if (crossword_web_screenshot(pngPath.c_str())) return true;
    Log::Error("Screenshot not saved: " + pngPath);
    return false;
}

double WebBackend::Seconds() { return (emscripten_get_now() - start_) / 1000.0; }

void WebBackend::WaitForNextFrame(int targetFrameRate) {
    // Always at least one animation frame, so the page gets to paint and handle events.
    double now = 0;
    // Eight frames are the limit, about 133 ms on a 60 Hz screen, so a very low target rate cannot
    // hold the game longer than that.
    for (int frames = 0; frames < 8; ++frames) {
        now = (crossword_web_next_frame() - start_) / 1000.0;
        if (pacer_.Due(now, targetFrameRate)) break;
    }
    // The run is recorded even when the limit ended the loop before the pacer found the frame due.
    pacer_.Ran(now, targetFrameRate);
}

void WebBackend::Vibrate(int milliseconds) {
    // Zero and negative times are ignored, and longer ones are cut to one second.
    if (milliseconds > 0)
        crossword_web_vibrate(milliseconds > 1000 ? 1000 : milliseconds);
}

bool WebBackend::OpenURL(const std::string& url) {
    if (url.empty()) return false;
    if (crossword_web_open_url(url.c_str())) return true;
    Log::Error("URL not opened: " + url);
    return false;
}
