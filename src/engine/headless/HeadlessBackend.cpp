/*
 * Answers the engine's calls with plain numbers and lists in place of real devices. Input waits in
 * pending_ until PollInput takes it all. Draw calls add to current_, which the next BeginFrame
 * moves to last_, so LastFrame shows a frame only once the following one has begun.
 */
#include "engine/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"

Vec2 ReadImageSize(const std::vector<uint8_t>& b) {
    auto be16 = [&](size_t i) { return static_cast<uint32_t>(b[i] << 8 | b[i + 1]); };
    auto be32 = [&](size_t i) { return be16(i) << 16 | be16(i + 2); };
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A PNG starts with its signature and the IHDR chunk, which has the width at byte 16 and the
    // height at byte 20, so 24 bytes are enough.
    if (b.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), b.begin()) &&
        b[12] == 'I' && b[13] == 'H' && b[14] == 'D' && b[15] == 'R')
        return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) {
                ++i;
                continue;
            }
            uint8_t marker = b[i + 1];
            // A marker may be preceded by extra 0xFF fill bytes; step over one and look again.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone with no length field, so only their two bytes are skipped.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            uint32_t length = be16(i + 2);
            // Frame headers carry the size. C4, C8 and CC lie in the same range but are not frame
            // headers.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame && i + 9 <= b.size())
                return {static_cast<float>(be16(i + 7)), static_cast<float>(be16(i + 5))};
            // The length counts its own two bytes, so a smaller one is broken and ends the search.
            if (length < 2)
                break;
            i += 2 + length;
        }
    }
    return {0, 0};
}

HeadlessBackend::HeadlessBackend(const BackendOptions& options)
    : window_{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)},
      safeArea_(options.safeAreaInsets) {
    SetCanvasSize({1080, 1920});
}

void HeadlessBackend::SetCanvasSize(Vec2 canvas) {
    if (canvas.x <= 0 || canvas.y <= 0)
        return;
    // The canvas keeps its shape and is centred: 1080x1920 in a 1080x1080 window gets scale 0.5625
    // and 236.25 free on the left and right.
    scale_ = std::min(window_.x / canvas.x, window_.y / canvas.y);
    offset_ = {(window_.x - canvas.x * scale_) / 2, (window_.y - canvas.y * scale_) / 2};
}

// Only the window size changes here; scale_ and offset_ keep their old values until SetCanvasSize
// is called again.
void HeadlessBackend::Resize(Vec2 window) {
    if (!(window.x > 0) || !(window.y > 0))
        return;
    window_ = window;
    InputEvent resized;
    resized.kind = InputKind::Resized;
    resized.position = window;
    pending_.push_back(resized);
}

std::vector<InputEvent> HeadlessBackend::PollInput() {
    std::vector<InputEvent> out;
    out.swap(pending_);
    return out;
}

void HeadlessBackend::BeginFrame(Color) {
    last_ = std::move(current_);
    current_ = {};
}

void HeadlessBackend::SetClip(const Rect*) {}

void HeadlessBackend::DrawRect(const Rect&, Color, float) { ++current_.rects; }

void HeadlessBackend::DrawSprite(TextureHandle, const Rect&, Color) { ++current_.sprites; }

Vec2 HeadlessBackend::MeasureText(std::string_view utf8, float size, bool bold) {
    // Three plain letters at size 20 measure 30 wide and 24 high.
    float perLetter = size * (bold ? 0.55f : 0.5f);
    return {perLetter * static_cast<float>(CodePointCount(utf8)), size * 1.2f};
}

void HeadlessBackend::DrawText(std::string_view utf8, Vec2, float, bool, Color) {
    ++current_.texts;
    current_.textsDrawn.emplace_back(utf8);
}

TextureHandle HeadlessBackend::LoadTexture(const std::vector<uint8_t>& bytes, int maxSide) {
    Vec2 size = ReadImageSize(bytes);
    if (size.x <= 0 || size.y <= 0)
        return 0;
    if (maxSide > 0 && std::max(size.x, size.y) > static_cast<float>(maxSide)) {
        // With maxSide 2048, 4000x1000 becomes 2048x512. The lower bound of 1 keeps a very thin
        // image from rounding to nothing.
        float s = static_cast<float>(maxSide) / std::max(size.x, size.y);
        size = {std::max(1.0f, std::round(size.x * s)), std::max(1.0f, std::round(size.y * s))};
    }
    int handle = nextTexture_++;
    textures_[handle] = size;
    return handle;
}

Vec2 HeadlessBackend::TextureSize(TextureHandle t) const {
    auto it = textures_.find(t);
    return it == textures_.end() ? Vec2{} : it->second;
}

ClipHandle HeadlessBackend::LoadClip(const std::vector<uint8_t>& bytes) {
    return bytes.empty() ? 0 : nextClip_++;
}

void HeadlessBackend::PlayClip(ClipHandle c, float) {
    if (c == 0)
        return;
    // Clips have no length here, so this stays set until another clip is played or StopAudio is
    // called.
    playing_ = c;
    ++clipsPlayed_;
}

bool HeadlessBackend::OpenURL(const std::string& url) {
    urls_.push_back(url);
    return true;
}
