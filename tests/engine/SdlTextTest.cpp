// Text through the SDL backend: measuring in canvas units, the letters of every
// language in the bundled fonts, a missing font, and the bounded run cache.
#include "SdlTestSupport.h"

#include "engine/Log.h"
#include "engine/sdl/SdlText.h"

#include <cmath>

using namespace sdltest;

namespace {

// The letters (code points) of a UTF-8 string, each as its own UTF-8 string.
std::vector<std::string> Letters(std::string_view utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        // The lead byte tells the length: D0 starts a two-byte Cyrillic letter, E4 a three-byte
        // one. The input must be valid UTF-8, because a stray continuation byte would be taken for
        // a two-byte lead.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// Takes exactly one well-formed letter, as Letters returns them; an empty string has no lead byte
// to read.
char32_t CodePoint(const std::string& letter) {
    const unsigned char c = letter[0];
    const size_t n = letter.size();
    // The shifted mask leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four. Each later byte adds six bits, so Ґ, D2 90, becomes (0x12 << 6) | 0x10
    // = 0x490.
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (letter[k] & 0x3F);
    return cp;
}

}  // namespace

TEST(SdlTextTest, WidthGrowsWithEveryLetterInEachScript) {
    SdlBackend backend(Offscreen(540, 960));
    for (const char* word : {"crossword", "кроссворд", "ҐЄІЇґєії", "Kreuzworträtsel", "crucigrama"}) {
        SCOPED_TRACE(word);
        float previous = 0, height = 0;
        std::string prefix;
        // Growing by whole letters keeps the prefix valid UTF-8; growing by bytes would measure
        // half a letter.
        for (const std::string& letter : Letters(word)) {
            prefix += letter;
            const Vec2 size = backend.MeasureText(prefix, 60, false);
            EXPECT_GT(size.x, previous) << prefix;
            // The first prefix sets the height and the rest must match it exactly, so a line does
            // not change height as letters with accents or descenders join it.
            if (height == 0) height = size.y;
            EXPECT_EQ(size.y, height) << prefix;
            previous = size.x;
        }
        EXPECT_GT(height, 60 * 0.9f);
        EXPECT_LT(height, 60 * 2.0f);
        // By now previous is the regular width of the whole word, which the bold one must at least
        // reach.
        EXPECT_GE(backend.MeasureText(word, 60, true).x, previous);
    }
    EXPECT_EQ(backend.MeasureText("", 60, false).x, 0);
}

TEST(SdlTextTest, MeasuresInCanvasUnitsWhateverTheWindowSize) {
    // 64 canvas units are 32 pixels in this window and 64 in the larger one. Rounding to whole
    // pixels weighs more at the smaller size, hence the 5% slack below.
    SdlBackend small(Offscreen(540, 960));
    const Vec2 atHalf = small.MeasureText("Привіт, світе!", 64, false);
    SdlBackend large(Offscreen(1080, 1920));
    const Vec2 atFull = large.MeasureText("Привіт, світе!", 64, false);
    EXPECT_NEAR(atHalf.x, atFull.x, atFull.x * 0.05f);
    EXPECT_NEAR(atHalf.y, atFull.y, atFull.y * 0.05f);
}

TEST(SdlTextTest, BothFontsHaveEveryLetterOfTheFiveLanguages) {
    SdlBackend backend(Offscreen(54, 96));
    const std::vector<std::string> letters = Letters(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
        "ҐЄІЇґєії'"
        "ÄÖÜäöüßÁÉÍÑÓÚÜáéíñóúü¿¡");
    for (bool bold : {false, true})
        for (const std::string& letter : letters)
            EXPECT_TRUE(backend.FontHasGlyph(CodePoint(letter), bold)) << letter << (bold ? " bold" : "");
    EXPECT_FALSE(backend.FontHasGlyph(U'\u4E00', false));  // the check can say no
}

TEST(SdlTextTest, MissingFontIsLoggedAndTextIsEstimated) {
    BackendOptions options = Offscreen(108, 192);
    options.fontRegular = "/nonexistent/Regular.ttf";
    options.fontBold = "/nonexistent/Bold.ttf";
    SdlBackend backend(options);
    std::vector<std::string> errors;
    // Added after the backend is built, so the one error expected below has to come from measuring
    // or drawing. The listener holds a reference to errors and must be removed before that goes
    // out of scope.
    const int id = Log::AddListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    const Vec2 one = backend.MeasureText("ab", 40, false);
    const Vec2 two = backend.MeasureText("abcd", 40, false);
    backend.BeginFrame({0, 0, 0, 255});
    backend.DrawText("abcd", {0, 0}, 40, false, {255, 255, 255, 255});
    backend.DrawText("abcd", {0, 100}, 40, false, {255, 255, 255, 255});
    backend.EndFrame();
    Log::RemoveListener(id);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(two.x, one.x);
    // Two measurements and two draws with the same missing font must log once, not once per call
    // or per frame. The bold path is never asked for, so it adds no line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Font not loaded: /nonexistent/Regular.ttf");
}

TEST(SdlTextTest, MissingBoldFontFallsBackToTheRegularOne) {
    BackendOptions options = Offscreen(540, 960);
    options.fontBold = "/nonexistent/Bold.ttf";
    SdlBackend backend(options);
    // Equal sizes show that bold text is measured with the regular font and not with the rough
    // estimate used when no font loads.
    EXPECT_EQ(backend.MeasureText("Слово", 60, true), backend.MeasureText("Слово", 60, false));
    backend.BeginFrame({0, 0, 0, 255});
    backend.DrawText("Слово", {100, 100}, 60, true, {255, 255, 255, 255});
    backend.EndFrame();
    auto shot = TakeShot(backend);
    // Canvas (100, 100) is pixel (50, 50), and the text is about 30 pixels high, so this area
    // holds it with a margin.
    EXPECT_GT(shot->CountOther(40, 40, 300, 90, {0, 0, 0, 255}), 50);
}

TEST(SdlTextTest, RunCacheStaysWithinItsBudgetAndKeepsWhatIsDrawn) {
    SdlBackend backend(Offscreen(108, 192));
    const int perFrame = 300;
    // Makes over 900 more labels than the cache may hold. With a limit of 1000, for example, it
    // would be 3 + 4 = 7 frames and 2100 labels.
    const int frames = int(SdlText::MAX_RUNS / perFrame) + 4;
    for (int f = 0; f < frames; ++f) {
        backend.BeginFrame({0, 0, 0, 255});
        // The number runs on across frames, so no label repeats and each draw needs a new run.
        for (int i = 0; i < perFrame; ++i)
            backend.DrawText("label " + std::to_string(f * perFrame + i), {0, float(i)}, 30, false, {255, 255, 255, 255});
        backend.EndFrame();
        EXPECT_LE(backend.TextCache().CachedRuns(), SdlText::MAX_RUNS);
    }
    // The same labels frame after frame render nothing new.
    const size_t before = backend.TextCache().CachedRuns();
    backend.BeginFrame({0, 0, 0, 255});
    // Repeats the labels of the last frame, numbered from (frames - 1) * perFrame.
    for (int i = 0; i < perFrame; ++i)
        backend.DrawText("label " + std::to_string((frames - 1) * perFrame + i), {0, float(i)}, 30, false, {255, 255, 255, 255});
    backend.EndFrame();
    EXPECT_EQ(backend.TextCache().CachedRuns(), before);
}

TEST(SdlTextTest, CapitalsAreCentredOnTheBoxBelowTheTopLeftCorner) {
    SdlBackend backend(Offscreen(540, 960));
    const Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        backend.BeginFrame(black);
        backend.DrawText("НЕНЕ", {100, 400}, 200, bold, white);  // the box is pixel rows 200..300
        backend.EndFrame();
        auto shot = TakeShot(backend);
        int top = -1, bottom = -1;
        // Finds the first and last pixel rows with any ink. These capitals have no accents or
        // descenders, so the middle of that span is the middle of the capital height.
        for (int y = 0; y < 960; ++y) {
            if (shot->CountOther(0, y, 540, y + 1, black) > 0) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        // A top of -1 means nothing was drawn, and the middle would be meaningless.
        ASSERT_GE(top, 0);
        EXPECT_NEAR((top + bottom) / 2.0, 250, 6);
    }
}

TEST(SdlTextTest, ALineTooLongForATextureIsSkippedAndTheRestIsDrawn) {
    SdlBackend backend(Offscreen(540, 960));
    std::vector<std::string> errors;
    const int id = Log::AddListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    backend.BeginFrame({0, 0, 0, 255});
    // At 100 pixels high, 3000 of these wide letters run to well over a hundred thousand pixels,
    // more than a texture can hold.
    backend.DrawText(std::string(3000, 'W'), {0, 0}, 200, false, {255, 255, 255, 255});
    backend.DrawText("ok", {100, 1000}, 100, false, {255, 255, 255, 255});
    backend.EndFrame();
    Log::RemoveListener(id);
    auto shot = TakeShot(backend);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 tests only the start of the message, leaving the rest of its wording
    // free.
    EXPECT_EQ(errors[0].rfind("Text line too long to draw", 0), 0u);
    EXPECT_EQ(shot->CountOther(0, 0, 540, 200, {0, 0, 0, 255}), 0);
    EXPECT_GT(shot->CountOther(50, 490, 200, 560, {0, 0, 0, 255}), 50);
}
