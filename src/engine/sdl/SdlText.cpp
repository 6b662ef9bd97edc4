/*
 * Measures and renders single lines of text through SDL_ttf. Both tasks start from Font, which
 * loads a font file on first need and keeps one result per weight and size, null included. Run
 * looks in the texture cache under a key of weight, size, colour and text, and renders only on a
 * miss. EndFrame has to follow each frame's drawing, since it trims the cache and advances the
 * frame count that trimming relies on.
 */
#include "engine/sdl/SdlText.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Code points of a UTF-8 string, for the estimate used when no font is loaded.
int CountCodePoints(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, of which only
    // C3 counts.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, const std::string& regularPath, const std::string& boldPath)
    : renderer_(renderer) {
    // A failed start is logged, not thrown: Font then returns null, Measure estimates and Run
    // draws nothing.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("Text unavailable: ") + TTF_GetError());
    files_[0].path = regularPath;
    files_[1].path = boldPath.empty() ? regularPath : boldPath;
}

SdlText::~SdlText() {
    runs_.Clear();
    // Closed from opened_, not fonts_, because fonts_ may hold one font under both the regular and
    // the bold key and would close it twice. TTF_Quit has to come after the fonts are closed.
    for (TTF_Font* font : opened_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlText::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    FontFile& file = files_[bold ? 1 : 0];
    TTF_Font* font = nullptr;
    if (ttfReady_ && !file.failed) {
        if (file.bytes.empty()) file.bytes = ReadFile(file.path);
        if (!file.bytes.empty()) {
            // The stream reads from file.bytes without copying, so the bytes must stay unchanged
            // for as long as a font made from them is open. The argument 1 below hands the stream
            // to SDL_ttf to close.
            SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
            font = TTF_OpenFontRW(rw, 1, pixelSize);
            if (font) opened_.push_back(font);
        }
        if (!font) {
            // One failure rules the file out for every size not yet opened, so the error is logged
            // once and not per size.
            file.failed = true;
            Log::Error("Font not loaded: " + file.path);
        }
    }
    if (!font && bold) font = Font(pixelSize, false);  // bold text in the regular face beats no text
    fonts_[key] = font;
    return font;
}

SDL_Point SdlText::Measure(std::string_view utf8, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // The estimate takes half the pixel size as the width of a character: 10 characters at size 20
    // measure 100 by 20.
    if (!font) return {CountCodePoints(utf8) * std::max(1, pixelSize) / 2, std::max(1, pixelSize)};
    int w = 0;
    int h = TTF_FontHeight(font);
    if (!utf8.empty()) {
        std::string text(utf8);
        if (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) != 0) w = 0;
    }
    return {w, h};
}

SDL_Texture* SdlText::Run(std::string_view utf8, int pixelSize, bool bold, SDL_Color colour, SDL_Point* size) {
    if (utf8.empty()) return nullptr;
    // White "Play" at size 24 in the regular face gets the key "r24#16777215", the separator, then
    // "Play". The text comes last, so nothing in it can be mistaken for another field. Alpha is
    // left out because it does not change the texture.
    key_.clear();
    key_ += bold ? 'b' : 'r';
    key_ += std::to_string(pixelSize);
    key_ += '#';
    key_ += std::to_string(Uint32(colour.r) << 16 | Uint32(colour.g) << 8 | colour.b);
    key_ += '\x1f';
    key_ += utf8;
    if (const auto* cached = runs_.Find(key_)) {
        *size = cached->size;
        return cached->texture;
    }
    SDL_Texture* texture = nullptr;
    SDL_Point runSize{0, 0};
    TTF_Font* font = Font(pixelSize, bold);
    std::string text(utf8);
    int w = 0, h = 0;
    // A line too long for any texture is not drawn rather than exhausting memory.
    if (font && (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w > MAX_RUN_WIDTH)) {
        Log::Error("Text line too long to draw: " + std::to_string(w) + " pixels");
        font = nullptr;
    }
    if (font) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255})) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (texture) {
                runSize = {surface->w, surface->h};
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            SDL_FreeSurface(surface);
        }
    }
    // A run that could not be rendered is cached too, so it is not retried every frame.
    const auto& stored = runs_.Insert(key_, texture, runSize);
    *size = stored.size;
    // The cache owns the texture. A run found or inserted during a frame survives that frame's
    // EndFrame, so the pointer must not be kept for later frames without asking again.
    return stored.texture;
}

bool SdlText::HasGlyph(char32_t codePoint, bool bold) {
    // Which glyphs a face has does not depend on its size, so any size serves. When bold falls
    // back to the regular face, the answer is for the regular face, which is also what Run draws
    // with.
    TTF_Font* font = Font(16, bold);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

void SdlText::EndFrame() {
    runs_.EndFrame();
}
