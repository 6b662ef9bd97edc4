// The browser backend's input: the page's queued events read back from their
// text, then turned into the engine's events the way the SDL backend reports
// them. The page is 780 x 1688 pixels showing the 1080 x 1920 canvas at 0.7222,
// with a bar of about 151 px above and below.

#include <gtest/gtest.h>

#include "engine/web/WebInput.h"

#include <cmath>
#include <sstream>

namespace {

// Turns events into one string, so a test compares kinds, order and fields at once. The names are
// indexed by the numeric value of the kind, so the list has to follow the order of InputKind.
std::string Describe(const std::vector<InputEvent>& events) {
    static const char* kinds[] = {"PointerDown", "PointerUp", "PointerMove", "Wheel", "TouchBegan",
                                  "TouchMoved", "TouchEnded", "TouchCanceled", "Key", "Text",
                                  "Quit", "WindowShown", "WindowHidden", "Resized"};
    std::ostringstream s;
    for (const InputEvent& e : events) {
        s << kinds[int(e.kind)];
        // Relies on the enum's order too: kinds up to TouchCanceled print a position. Rounding to
        // whole units hides the fractions left by the scale.
        if (e.kind <= InputKind::TouchCanceled) s << " " << std::lround(e.position.x) << "," << std::lround(e.position.y);
        if (e.touchId) s << " #" << e.touchId;
        if (e.kind == InputKind::Wheel) s << " wheel " << e.wheel.x << "," << e.wheel.y;
        if (!e.key.empty()) s << " '" << e.key << "'";
        if (e.ctrl) s << " ctrl";
        s << "; ";
    }
    return s.str();
}

// Puts the field mark between fields and the end mark after the last. Empty fields keep their
// mark, so a record ending in two empty strings still has twelve fields.
std::string Record(std::vector<std::string> fields) {
    std::string r;
    for (size_t i = 0; i < fields.size(); ++i) r += (i ? std::string(1, WEB_EVENT_FIELD) : "") + fields[i];
    return r + WEB_EVENT_END;
}

// The width limits the fit, as 780 / 1080 is less than 1688 / 1920. The bar is (1688 - 1386.67) /
// 2 = 150.67 pixels, so y 151 gives 0.46 and prints as 0, while y 844 gives 693.33 / 0.7222 = 960.
WebCanvasMapping PhoneMapping() {
    WebCanvasMapping m;
    m.Fit({780, 1688}, {1080, 1920});
    return m;
}

WebRawEvent Pointer(WebRawEvent::Type type, const char* pointer, int64_t id, float x, float y, int button = 0) {
    WebRawEvent e;
    e.type = type;
    e.pointer = pointer;
    e.id = id;
    e.position = {x, y};
    e.button = button;
    return e;
}

WebRawEvent Key(const char* key, const char* code, bool ctrl = false, bool alt = false, bool repeat = false) {
    WebRawEvent e;
    e.type = WebRawEvent::Type::Key;
    e.key = key;
    e.code = code;
    e.ctrl = ctrl;
    e.alt = alt;
    e.repeat = repeat;
    return e;
}

WebRawEvent Plain(WebRawEvent::Type type) {
    WebRawEvent e;
    e.type = type;
    return e;
}

// One WebInput takes the whole sequence, because it remembers between events which fingers are
// down. Each call starts afresh, so cases do not affect one another.
std::string Translate(const std::vector<WebRawEvent>& raw) {
    WebInput input;
    std::vector<InputEvent> out;
    for (const WebRawEvent& e : raw) input.Translate(e, PhoneMapping(), out);
    return Describe(out);
}

using T = WebRawEvent::Type;

}  // namespace

TEST(WebInputTest, QueueTextReadsBackAndDamagedRecordsAreSkipped) {
    // Fields in order: type, pointer, id, x, y, button, wheel delta x and y, delta mode, modifier
    // bits, key, code. Of the bits, 1 is ctrl and 8 is repeat.
    const std::string good = Record({"down", "touch", "7", "390.5", "844", "0", "0", "0", "0", "1", "", ""});
    const std::string key = Record({"key", "-", "0", "0", "0", "0", "0", "0", "0", "8", "ф", "KeyA"});
    const std::string wheel = Record({"wheel", "mouse", "0", "10", "20", "0", "-3", "120", "1", "0", "", ""});
    // Three damaged cases put a good key record behind the bad one: a count of 1 shows that
    // reading resumes after the end mark. The cut-off text is split before its "1" because the
    // escape \x1f would otherwise swallow that digit.
    struct Case {
        const char* name;
        std::string text;
        size_t count;
    } cases[] = {
        {"three records", good + key + wheel, 3},
        {"empty", "", 0},
        {"a field short", Record({"down", "touch", "7", "1", "2", "0", "0", "0", "0", "0", ""}) + key, 1},
        {"unknown type", Record({"tap", "touch", "7", "1", "2", "0", "0", "0", "0", "0", "", ""}) + key, 1},
        {"not a number", Record({"down", "touch", "x7", "1", "2", "0", "0", "0", "0", "0", "", ""}) + key, 1},
        {"not a finite number", Record({"move", "mouse", "1", "nan", "2", "0", "0", "0", "0", "0", "", ""}), 0},
        {"a record cut short at the end", good + "move\x1fmouse\x1f" "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseWebEvents(c.text).size(), c.count);
    }
    const std::vector<WebRawEvent> events = ParseWebEvents(good + key + wheel);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, T::Down);
    EXPECT_EQ(events[0].pointer, "touch");
    EXPECT_EQ(events[0].id, 7);
    EXPECT_EQ(events[0].position, (Vec2{390.5f, 844}));
    EXPECT_TRUE(events[0].ctrl);
    EXPECT_EQ(events[1].key, "ф");
    EXPECT_EQ(events[1].code, "KeyA");
    EXPECT_TRUE(events[1].repeat);
    EXPECT_FALSE(events[1].ctrl);
    EXPECT_EQ(events[2].delta, (Vec2{-3, 120}));
    EXPECT_EQ(events[2].deltaMode, 1);
}

TEST(WebInputTest, MouseIsThePointerInCanvasUnitsWithTheLeftButtonOnly) {
    EXPECT_EQ(Translate({Pointer(T::Move, "mouse", 1, 390, 844), Pointer(T::Down, "mouse", 1, 390, 844),
                         Pointer(T::Up, "mouse", 1, 390, 844)}),
              "PointerMove 540,960; PointerDown 540,960; PointerUp 540,960; ");
    // A right click and a cancel are not taps; a point in the bar lies outside the canvas.
    EXPECT_EQ(Translate({Pointer(T::Down, "mouse", 1, 0, 0, 2), Pointer(T::Up, "mouse", 1, 0, 0, 2),
                         Pointer(T::Cancel, "mouse", 1, 0, 0)}),
              "");
    // (10 - 150.67) / 0.7222 = -195: the point is passed on as it is, not clamped to the canvas
    // edge.
    EXPECT_EQ(Translate({Pointer(T::Move, "mouse", 1, 0, 10)}), "PointerMove 0,-195; ");
    WebRawEvent ctrlDown = Pointer(T::Down, "mouse", 1, 0, 151);
    ctrlDown.ctrl = true;
    EXPECT_EQ(Translate({ctrlDown}), "PointerDown 0,0 ctrl; ");
}

TEST(WebInputTest, FingersAreTouchesWithTheirOwnIds) {
    // A finger counts from its Down until its Up or Cancel; moves and ends outside that span give
    // nothing. So a hovering pen, an Up after a Cancel and a second Blur leave no event. On
    // Hidden, finger 1 is cancelled before WindowHidden, while finger 2, already lifted, is not.
    struct Case {
        const char* name;
        std::vector<WebRawEvent> raw;
        std::string expected;
    } cases[] = {
        {"two fingers pinch apart",
         {Pointer(T::Down, "touch", 3, 390, 844), Pointer(T::Down, "touch", 4, 390, 1000),
          Pointer(T::Move, "touch", 4, 390, 1100), Pointer(T::Move, "touch", 3, 390, 744),
          Pointer(T::Up, "touch", 3, 390, 744), Pointer(T::Up, "touch", 4, 390, 1100)},
         "TouchBegan 540,960 #3; TouchBegan 540,1176 #4; TouchMoved 540,1314 #4; TouchMoved 540,822 #3; "
         "TouchEnded 540,822 #3; TouchEnded 540,1314 #4; "},
        {"a pen is a finger, its hovering is not", 
         {Pointer(T::Move, "pen", 9, 0, 151), Pointer(T::Down, "pen", 9, 0, 151), Pointer(T::Up, "pen", 9, 0, 151)},
         "TouchBegan 0,0 #9; TouchEnded 0,0 #9; "},
        {"the browser cancels a finger once",
         {Pointer(T::Down, "touch", 5, 0, 151), Pointer(T::Cancel, "touch", 5, 78, 151),
          Pointer(T::Move, "touch", 5, 78, 151), Pointer(T::Up, "touch", 5, 78, 151)},
         "TouchBegan 0,0 #5; TouchCanceled 108,0 #5; "},
        {"an end for a finger never seen down", {Pointer(T::Up, "touch", 6, 0, 151)}, ""},
        {"a hidden page cancels the fingers down, then says it is hidden",
         {Pointer(T::Down, "touch", 1, 0, 151), Pointer(T::Down, "touch", 2, 78, 151),
          Pointer(T::Up, "touch", 2, 78, 151), Plain(T::Hidden), Pointer(T::Up, "touch", 1, 0, 151),
          Plain(T::Shown)},
         "TouchBegan 0,0 #1; TouchBegan 108,0 #2; TouchEnded 108,0 #2; TouchCanceled 0,0 #1; WindowHidden; "
         "WindowShown; "},
        {"losing focus cancels the fingers down and nothing else",
         {Pointer(T::Down, "touch", 1, 0, 151), Plain(T::Blur), Plain(T::Blur)}, "TouchBegan 0,0 #1; TouchCanceled 0,0 #1; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Translate(c.raw), c.expected);
    }
}

TEST(WebInputTest, KeysHaveTheNativeNamesAndPrintableOnesAlsoType) {
    // Letter keys are named after the physical key, so "ф" on KeyA is still 'a'; "ї" on
    // BracketRight is named by the character itself. Text keeps the typed character, so a capital
    // shows only there. Ctrl suppresses the text unless alt is held too. A repeat is dropped for
    // back but kept for BackSpace.
    struct Case {
        WebRawEvent key;
        std::string expected;
    } cases[] = {
        {Key("Escape", "Escape"), "Key 'back'; "},
        {Key("Escape", "Escape", false, false, true), ""},  // held down: back once
        {Key("BrowserBack", ""), "Key 'back'; "},
        {Key("Enter", "NumpadEnter"), "Key 'Return'; "},
        {Key("Backspace", "Backspace", false, false, true), "Key 'BackSpace'; "},
        {Key("Tab", "Tab"), "Key 'Tab'; "},
        {Key(" ", "Space"), "Key 'Space'; Text ' '; "},
        {Key("ArrowLeft", "ArrowLeft"), "Key 'Left'; "},
        {Key("a", "KeyA"), "Key 'a'; Text 'a'; "},
        {Key("A", "KeyA"), "Key 'a'; Text 'A'; "},
        {Key("ф", "KeyA"), "Key 'a'; Text 'ф'; "},
        {Key("ї", "BracketRight"), "Key 'ї'; Text 'ї'; "},
        {Key("ß", "Minus"), "Key 'ß'; Text 'ß'; "},
        {Key("7", "Digit7"), "Key '7'; Text '7'; "},
        {Key("a", "KeyA", true), "Key 'a' ctrl; "},         // Ctrl+A types nothing
        {Key("€", "KeyE", true, true), "Key 'e' ctrl; Text '€'; "},  // AltGr types
        {Key("Dead", "Quote"), "Key 'Dead'; "},
        {Key("F5", "F5"), "Key 'F5'; "},
        {Plain(T::Back), "Key 'back'; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.key + " " + c.key.code);
        EXPECT_EQ(Translate({c.key}), c.expected);
    }
    // 0xD1 opens a two-byte UTF-8 letter, and its second byte is absent.
    WebRawEvent broken = Key("\xD1", "");
    EXPECT_EQ(WebTypedText(broken), "");  // half a Cyrillic letter does not type
    // A complete character this time, but DEL is a control character, so valid UTF-8 alone is not
    // enough to type.
    WebRawEvent control = Key("\x7F", "");
    EXPECT_EQ(WebTypedText(control), "");
}

TEST(WebInputTest, WheelStepsCountNotchesWithUpPositive) {
    // One step is 100 pixels, 3 lines or 1 page. The vertical sign flips, since the browser counts
    // downwards as positive; the horizontal one stays, so -6 lines sideways are -2 steps.
    struct Case {
        Vec2 delta;
        int mode;
        Vec2 steps;
    } cases[] = {
        {{0, 100}, 0, {0, -1}},  // one notch towards the user in pixels
        {{0, -300}, 0, {0, 3}},
        {{0, 3}, 1, {0, -1}},    // in lines
        {{-6, 0}, 1, {-2, 0}},
        {{0, -1}, 2, {0, 1}},    // in pages
    };
    for (const Case& c : cases) EXPECT_EQ(WebWheelSteps(c.delta, c.mode), c.steps);
    WebRawEvent wheel = Plain(T::Wheel);
    wheel.position = {390, 844};
    // Half of the 100 pixels of a notch gives 0.5: steps are not rounded to whole notches.
    wheel.delta = {0, -50};
    wheel.ctrl = true;  // a trackpad pinch arrives as Ctrl and the wheel
    EXPECT_EQ(Translate({wheel}), "Wheel 540,960 wheel 0,0.5 ctrl; ");
}
