/*
 * Turns draw calls in canvas units into SDL renderer calls in window pixels, and keeps the
 * commands of the last frame so a screenshot can draw it again. BeginFrame, the draw calls and
 * EndFrame build Commands; Record executes each at once and appends it to frame_, which EndFrame
 * swaps into lastFrame_. Execute places them through map_, which UpdateMapping refreshes when the
 * window or canvas changes and at each BeginFrame. A frame's clear is held in pendingClear_ until
 * a later command needs it painted. The constructor starts SDL, the window and the renderer before
 * the text, corner and audio helpers, and the destructor undoes this in an order that frees
 * textures before their renderer.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/Log.h"
#include "engine/WindowFit.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlCorners.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlText.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

SDL_Color ToSdl(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// A window coordinate as a whole pixel; wild values (a broken layout) are held
// to a range where the arithmetic stays exact.
int Px(float v) {
    // NaN is the one value that differs from itself; clamp would let it through and lround has no
    // usable result for it.
    if (!(v == v)) return 0;
    // Halves round away from zero: 10.5 gives 11 and -10.5 gives -11. The limit is below 2^24, up
    // to which a float holds whole numbers exactly, and the difference of two such edges still
    // fits an int.
    return int(std::lround(std::clamp(v, -1.0e7f, 1.0e7f)));
}

}  // namespace

SdlBackend::SdlBackend(const BackendOptions& options) : options_(options) {
    if (options.offscreen) {
        // Hints must be set before the video subsystem starts, and the override priority makes
        // them win over environment variables.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    } else {
        // Hints belong to the process, so an offscreen backend created earlier would otherwise
        // leave its dummy driver to this one.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    // Makes Android's back button arrive as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("SDL video did not start");

    int w = std::max(1, options.windowWidth), h = std::max(1, options.windowHeight);
    if (options.fitToDisplay && !options.offscreen) {
        SDL_Rect usable{};
        Vec2 room;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) room = {float(usable.w), float(usable.h)};
        std::optional<Vec2> remembered;
        // Both sides must be positive to count as a remembered size; with one missing,
        // OpeningWindowSize is given none.
        if (options.windowWidth > 0 && options.windowHeight > 0)
            remembered = Vec2{float(options.windowWidth), float(options.windowHeight)};
        const Vec2 size = OpeningWindowSize(room, remembered);
        w = int(size.x);
        h = int(size.y);
    }
    // With high DPI allowed, the renderer's output can have more pixels than the window has
    // points, which is why UpdateMapping asks for both sizes.
    Uint32 flags = options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // A constructor that throws never reaches the destructor, so each failing step releases by
        // hand what was started before it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlFailure("No window");
    }
    if (!options.offscreen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached with a null renderer_ in two cases: offscreen, where the accelerated one is not
    // tried, and when creating the accelerated one failed.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlFailure("No renderer");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info(std::string("Renderer ") + (info.name ? info.name : "unknown") + (options.offscreen ? " offscreen" : ""));
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    text_ = std::make_unique<SdlText>(renderer_, options.fontRegular, options.fontBold);
    corners_ = std::make_unique<SdlCorners>(renderer_);
    audio_ = std::make_unique<SdlAudio>(options.offscreen);
    startCounter_ = SDL_GetPerformanceCounter();
    // Gives MeasureText, WindowSize and SafeAreaInsets a valid mapping before the first
    // BeginFrame.
    UpdateMapping();
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    // SDL frees a renderer's remaining textures along with it, so destroying one after the
    // renderer would use a dead pointer.
    for (auto& [handle, t] : textures_) {
        SDL_DestroyTexture(t.texture);
        if (t.scaled) SDL_DestroyTexture(t.scaled);
    }
    // Reset by hand because members are destroyed after this body, when the renderer they draw
    // with would already be gone.
    corners_.reset();
    text_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateMapping() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    map_.windowPixels = {float(pw), float(ph)};
    map_.windowPoints = {float(ww), float(wh)};
    // The smaller ratio lets the whole canvas fit. A 1080 x 1920 canvas in a 1920 x 1080 window
    // gets min(1.78, 0.5625) = 0.5625, so it is 607.5 pixels wide and its offset is (1920 - 607.5)
    // / 2 = 656.25 across and 0 down.
    map_.scale = std::min(pw / canvas_.x, ph / canvas_.y);
    // A window without area would give a scale of 0, by which MeasureText divides.
    if (!(map_.scale > 0)) map_.scale = 1;
    map_.offset = {(pw - canvas_.x * map_.scale) / 2, (ph - canvas_.y * map_.scale) / 2};
}

Vec2 SdlBackend::WindowSize() const { return map_.windowPixels; }

Rect SdlBackend::SafeAreaInsets() const {
    // This Rect holds four edge widths in window pixels, not a position and size: x is left, y
    // top, w right and h bottom. Each is held to the window's own extent.
    const Rect& in = options_.safeAreaInsets;
    const float w = map_.windowPixels.x, h = map_.windowPixels.y;
    return {std::clamp(in.x, 0.0f, w), std::clamp(in.y, 0.0f, h), std::clamp(in.w, 0.0f, w),
            std::clamp(in.h, 0.0f, h)};
}

void SdlBackend::SetCanvasSize(Vec2 canvas) {
    // Zero, negative and NaN sides leave the old canvas in place, since UpdateMapping divides by
    // both.
    if (!(canvas.x > 0) || !(canvas.y > 0)) return;
    canvas_ = canvas;
    UpdateMapping();
}

std::vector<InputEvent> SdlBackend::PollInput() {
    std::vector<InputEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The mapping changes before Translate runs, so events queued behind a resize are
        // converted with the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMapping();
        input_.Translate(e, map_, events);
    }
    return events;
}

// At scale 0.5 with no offset, canvas spans 0 to 3 and 3 to 6 become pixels 0 to 2 and 2 to 3: the
// widths differ, but there is no gap or overlap.
SDL_Rect SdlBackend::ToPixels(const Rect& r) const {
    // Both edges are rounded (not the size), so rectangles that touch on the canvas
    // touch in the window too.
    const int x0 = Px(r.x * map_.scale + map_.offset.x);
    const int y0 = Px(r.y * map_.scale + map_.offset.y);
    const int x1 = Px((r.x + r.w) * map_.scale + map_.offset.x);
    const int y1 = Px((r.y + r.h) * map_.scale + map_.offset.y);
    // Something thinner than a pixel (a divider line in a small window) still shows.
    const int w = x1 - x0 == 0 && r.w > 0 ? 1 : x1 - x0;
    // A height of exactly zero stays zero; just a positive one that rounded away gets its pixel.
    const int h = y1 - y0 == 0 && r.h > 0 ? 1 : y1 - y0;
    return {x0, y0, w, h};
}

SDL_Rect SdlBackend::CanvasPixels() const { return ToPixels({0, 0, canvas_.x, canvas_.y}); }

int SdlBackend::TextPixelSize(float size) const {
    // Measuring and drawing both take their size from here, so they agree. At scale 0.5625 a text
    // of size 40 becomes 22.5, rounded to 23 pixels.
    return std::clamp(Px(size * map_.scale), 1, 2048);
}

void SdlBackend::Record(Command c) {
    // Runs before the move, which empties c. The stored Command owns its text, so a replay does
    // not depend on the caller's string.
    Execute(c);
    frame_.push_back(std::move(c));
}

SDL_Texture* SdlBackend::ScaledCopy(Texture& t, int w, int h) {
    // One copy is kept per picture, so drawing the same picture at two sizes by turns makes it
    // anew each time. On null the caller stretches the original instead.
    if (t.scaled && t.scaledW == w && t.scaledH == h) return t.scaled;
    if (t.scaled) SDL_DestroyTexture(t.scaled);
    t.scaled = nullptr;
    // Up to 16,777,216 pixels, or 64 MB at four bytes each; the product is taken in 64 bits
    // because two ints could overflow.
    if (int64_t(w) * h > int64_t(4096) * 4096) return nullptr;
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    // Blend mode and modulation stay on a texture between draws; a tint left by an earlier sprite
    // would otherwise be baked into the copy.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    // The window's clip and viewport come back when the target is reset.
    if (SDL_SetRenderTarget(renderer_, scaled) != 0 || SDL_RenderCopy(renderer_, t.texture, nullptr, nullptr) != 0) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    t.scaled = scaled;
    t.scaledW = w;
    t.scaledH = h;
    return scaled;
}

void SdlBackend::FlushClear() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    Clear(clearedTo_);
}

void SdlBackend::Clear(SDL_Color color) {
    // The fill below obeys the clip, so an old one must go first. Without bars the clip stays off,
    // as the canvas then reaches every window edge.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect canvas = CanvasPixels();
    const bool bars = canvas.x > 0 || canvas.y > 0 || canvas.x + canvas.w < int(map_.windowPixels.x) ||
                      canvas.y + canvas.h < int(map_.windowPixels.y);
    // The bars beside the canvas are black, the canvas has the clear colour,
    // and nothing drawn later spills into the bars.
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    if (bars) {
        SDL_RenderFillRect(renderer_, &canvas);
        SDL_RenderSetClipRect(renderer_, &canvas);
    } else {
        SDL_RenderClear(renderer_);
    }
}

// The frame's clear waits for the first command that draws: a screen's opaque
// background over the whole canvas becomes the clear colour instead of being
// filled over it, which would write every pixel twice.
bool SdlBackend::RecoloursClear(const Command& c) {
    // While the clear is waiting no narrower clip can be in force, because a Clip command flushes
    // it first. So the rectangle's own extent decides whether it covers the canvas.
    if (c.op != Op::FillRect || clipEmpty_ || c.color.a != 255) return false;
    const SDL_Rect r = ToPixels(c.rect), canvas = CanvasPixels();
    if (r.x > canvas.x || r.y > canvas.y || r.x + r.w < canvas.x + canvas.w || r.y + r.h < canvas.y + canvas.h)
        return false;
    const bool same = c.color.r == clearedTo_.r && c.color.g == clearedTo_.g && c.color.b == clearedTo_.b;
    if (!same && c.radius > 0) return false;  // its corners show the clear colour
    // Nothing is painted yet, so of several full backgrounds in a row the last one wins at the
    // cost of a single clear.
    clearedTo_ = {c.color.r, c.color.g, c.color.b, 255};
    return true;
}

void SdlBackend::Execute(const Command& c) {
    if (pendingClear_ && c.op != Op::Clear) {
        // NoClip can be dropped here because Clear itself leaves the clip at the canvas. The flush
        // has to precede the switch: done after a Clip command, it would replace the clip just
        // set.
        if (c.op == Op::NoClip || RecoloursClear(c)) return;
        FlushClear();
    }
    switch (c.op) {
        case Op::Clear: {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipEmpty_ = false;
            // Painting waits for FlushClear; this case just records the colour and drops the clip
            // left by the previous frame.
            pendingClear_ = true;
            clearedTo_ = {c.color.r, c.color.g, c.color.b, 255};
            return;
        }
        case Op::Clip: {
            const SDL_Rect canvas = CanvasPixels(), wanted = ToPixels(c.rect);
            SDL_Rect clip{};
            // Clips do not nest: each replaces the last and is cut to the canvas alone. When
            // nothing remains, SDL keeps its old clip and clipEmpty_ makes the drawing cases
            // return early until the next Clip, NoClip or Clear.
            clipEmpty_ = !SDL_IntersectRect(&canvas, &wanted, &clip);
            if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &clip);
            return;
        }
        case Op::NoClip: {
            clipEmpty_ = false;
            const SDL_Rect canvas = CanvasPixels();
            // Lifting the clip goes back to the canvas, not the window, so the bars stay black.
            SDL_RenderSetClipRect(renderer_, &canvas);
            return;
        }
        case Op::FillRect: {
            if (clipEmpty_ || c.color.a == 0) return;
            corners_->Fill(ToPixels(c.rect), Px(c.radius * map_.scale), ToSdl(c.color));
            return;
        }
        case Op::Sprite: {
            if (clipEmpty_ || c.color.a == 0) return;
            auto it = textures_.find(c.texture);
            // A replayed frame may name a texture freed since it was recorded. Handles are not
            // reused, so the sprite is skipped rather than drawn with another picture.
            if (it == textures_.end() || !it->second.texture) return;
            Texture& texture = it->second;
            SDL_Texture* t = texture.texture;
            // An opaque picture drawn fully opaque is copied; blending would only cost time.
            const bool copy = texture.opaque && c.color.a == 255;
            const SDL_Rect dst = ToPixels(c.rect);
            const bool plain = copy && c.color.r == 255 && c.color.g == 255 && c.color.b == 255;
            // A tint or transparency needs modulation or blending at each draw, so the scaled copy
            // serves untinted opaque pictures whose pixel size differs. If no copy can be made,
            // the stretched draw below takes over.
            if (plain && (dst.w != texture.w || dst.h != texture.h)) {
                if (SDL_Texture* scaled = ScaledCopy(texture, dst.w, dst.h)) {
                    SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
                    return;
                }
            }
            SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(t, c.color.a);
            SDL_RenderCopy(renderer_, t, nullptr, &dst);
            return;
        }
        case Op::Text: {
            if (clipEmpty_ || c.color.a == 0) return;
            SDL_Point size{0, 0};
            const int pixelSize = TextPixelSize(c.size);
            SDL_Texture* t = text_->Run(c.text, pixelSize, c.bold, ToSdl(c.color), &size);
            if (!t) return;
            SDL_SetTextureAlphaMod(t, c.color.a);
            // The line sits centred on a box as tall as the text size below topLeft,
            // so capitals come out in the middle of the box the layout gave them.
            const int lift = (size.y - pixelSize) / 2;
            const SDL_Rect dst{Px(c.rect.x * map_.scale + map_.offset.x), Px(c.rect.y * map_.scale + map_.offset.y) - lift,
                               size.x, size.y};
            SDL_RenderCopy(renderer_, t, nullptr, &dst);
            return;
        }
        case Op::CutOuts: {
            // The simulated cut-outs hide what a phone would not show.
            const Rect in = SafeAreaInsets();
            const float w = map_.windowPixels.x, h = map_.windowPixels.y;
            const SDL_FRect bars[4] = {{0, 0, in.x, h}, {0, 0, w, in.y}, {w - in.w, 0, in.w, h}, {0, h - in.h, w, in.h}};
            // The insets count from the window's edges, so the canvas clip must not cut them. The
            // strips overlap at the corners, which does not show in opaque black.
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            for (const SDL_FRect& bar : bars)
                if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectF(renderer_, &bar);
            return;
        }
    }
}

void SdlBackend::BeginFrame(Color clear) {
    // Comes before the clear is recorded, so the whole frame is laid out for one window size
    // unless a resize is polled midway.
    UpdateMapping();
    frame_.clear();
    inFrame_ = true;
    Command c;
    c.op = Op::Clear;
    c.color = clear;
    Record(std::move(c));
}

void SdlBackend::SetClip(const Rect* canvasRect) {
    Command c;
    // A null rectangle means the whole canvas.
    c.op = canvasRect ? Op::Clip : Op::NoClip;
    if (canvasRect) c.rect = *canvasRect;
    Record(std::move(c));
}

void SdlBackend::DrawRect(const Rect& r, Color color, float cornerRadius) {
    Command c;
    c.op = Op::FillRect;
    c.rect = r;
    c.color = color;
    c.radius = std::max(0.0f, cornerRadius);
    Record(std::move(c));
}

void SdlBackend::DrawSprite(TextureHandle t, const Rect& r, Color tint) {
    if (t == 0) return DrawRect(r, tint);  // an image without a picture is a plain rectangle
    Command c;
    c.op = Op::Sprite;
    c.rect = r;
    c.color = tint;
    c.texture = t;
    Record(std::move(c));
}

Vec2 SdlBackend::MeasureText(std::string_view utf8, float size, bool bold) {
    const SDL_Point px = text_->Measure(utf8, TextPixelSize(size), bold);
    // Dividing by the scale brings pixels back to canvas units: 121 pixels at scale 0.5 measure
    // 242.
    return {px.x / map_.scale, px.y / map_.scale};
}

void SdlBackend::DrawText(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color color) {
    if (utf8.empty()) return;
    Command c;
    c.op = Op::Text;
    c.rect = {topLeft.x, topLeft.y, 0, 0};
    c.size = size;
    c.bold = bold;
    c.color = color;
    c.text = utf8;
    Record(std::move(c));
}

void SdlBackend::EndFrame() {
    Command c;
    c.op = Op::CutOuts;
    // Recorded last so the strips cover everything else. It also flushes a clear still waiting, so
    // a frame with no drawing, or just a background, is painted before it is presented.
    Record(std::move(c));
    SDL_RenderPresent(renderer_);
    // Swapping hands the old list's storage to the next frame instead of copying the commands.
    std::swap(frame_, lastFrame_);
    frame_.clear();
    inFrame_ = false;
    text_->EndFrame();
    // Cached shapes are dropped after presenting, when no draw of this frame still needs them.
    corners_->EndFrame();
}

TextureHandle SdlBackend::LoadTexture(const std::vector<uint8_t>& bytes, int maxSide) {
    Texture t;
    SDL_Surface* surface = DecodePicture(bytes, maxSide, &t.opaque);
    if (!surface) return 0;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size after any shrinking to maxSide, which is also what TextureSize reports.
    t.w = surface->w;
    t.h = surface->h;
    SDL_FreeSurface(surface);
    if (!t.texture) {
        Log::Error(std::string("Picture not loaded: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    // Handles start at 1, which leaves 0 for a failed load; DrawSprite draws that as a plain
    // rectangle.
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = t;
    return handle;
}

Vec2 SdlBackend::TextureSize(TextureHandle t) const {
    auto it = textures_.find(t);
    return it == textures_.end() ? Vec2{} : Vec2{float(it->second.w), float(it->second.h)};
}

void SdlBackend::FreeTexture(TextureHandle t) {
    auto it = textures_.find(t);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    if (it->second.scaled) SDL_DestroyTexture(it->second.scaled);
    textures_.erase(it);
}

ClipHandle SdlBackend::LoadClip(const std::vector<uint8_t>& bytes) { return audio_->Load(bytes); }
void SdlBackend::PlayClip(ClipHandle c, float volume) { audio_->Play(c, volume); }
void SdlBackend::StopAudio() { audio_->Stop(); }
void SdlBackend::FreeClip(ClipHandle c) { audio_->Free(c); }
void SdlBackend::PlayMusic(ClipHandle c, float volume) { audio_->PlayMusic(c, volume); }
void SdlBackend::StopMusic() { audio_->StopMusic(); }
bool SdlBackend::HasAudioDevice() const { return audio_->HasDevice(); }
bool SdlBackend::FontHasGlyph(char32_t codePoint, bool bold) { return text_->HasGlyph(codePoint, bold); }

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    // What a renderer keeps after presenting is undefined, so the last frame is
    // drawn again into the back buffer and read from there.
    if (lastFrame_.empty()) {
        Command black;  // nothing drawn yet: the window is black
        // A Command's op is Clear by default, so this just marks a clear as pending and the
        // FlushClear below paints it.
        black.color = {0, 0, 0, 255};
        Execute(black);
    }
    // Calls Execute rather than Record, so replaying leaves both command lists as they were.
    for (const Command& c : lastFrame_) Execute(c);
    FlushClear();
    const int w = int(map_.windowPixels.x), h = int(map_.windowPixels.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    // The replay painted over the unfinished frame. Its list begins with a Clear, so running it
    // again restores the picture as well as the clip.
    if (inFrame_)
        for (const Command& c : frame_) Execute(c);  // carry on with the frame being drawn
    ok = ok && IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) Log::Error("Screenshot not saved: " + pngPath + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

double SdlBackend::Seconds() {
    return double(SDL_GetPerformanceCounter() - startCounter_) / double(SDL_GetPerformanceFrequency());
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    if (targetFrameRate <= 0) {
        // Forgets the schedule, so a later positive rate starts from its own first frame.
        nextFrameAt_ = 0;
        return;
    }
    const double period = 1.0 / targetFrameRate;
    double now = Seconds();
    // Without the restart, a long stall would be followed by a burst of frames with no wait while
    // the schedule caught up.
    if (nextFrameAt_ == 0 || now > nextFrameAt_ + period) {
        nextFrameAt_ = now;  // the first frame, or one that ran late: start the schedule again
    } else {
        // One sleep to within a millisecond; the schedule stays anchored, so the
        // rate is exact on average without spinning.
        const double left = nextFrameAt_ - now;
        // At 50 frames a second with a frame due at 1.020, a call at 1.0075 has 0.0125 left and
        // sleeps 12 ms. A call up to one period late does not sleep, and the following waits
        // absorb the delay.
        if (left >= 0.001) SDL_Delay(Uint32(left * 1000));
    }
    // Adds to the planned time, not to now, so oversleeping does not accumulate.
    nextFrameAt_ += period;
}

bool SdlBackend::OpenURL(const std::string& url) {
    if (url.empty()) return false;
    // Offscreen the address is just logged and the call counts as a success.
    if (options_.offscreen) {
        Log::Info("Open URL " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(std::string("URL not opened: ") + SDL_GetError());
        return false;
    }
    return true;
}
