// SDL events pushed into the offscreen backend come out as the engine's input
// events, with positions in canvas units. The window is 540 x 1200 pixels, so the
// 1080 x 1920 canvas is drawn at half size with a 120 px bar above and below it.
#include "SdlTestSupport.h"

#include <functional>
#include <ostream>

using namespace sdltest;

// Feeds hand-made SDL events to the backend and compares the engine events that come out. Small
// builders fill in the SDL events, the parameterised test pushes them into SDL's queue, and
// PollInput drains and translates them in order; Expect and Same then describe and check the
// result. Two further tests cover a window that changes size and one with more pixels than points,
// the latter calling SdlInput directly with a mapping of its own. The backend must be polled once
// before a test pushes its events, or those from opening the window would mix with them.
std::ostream& operator<<(std::ostream& os, const InputEvent& e) {
    return os << "{kind " << int(e.kind) << " at (" << e.position.x << ", " << e.position.y << ") wheel ("
              << e.wheel.x << ", " << e.wheel.y << ") touch " << e.touchId << " key \"" << e.key << "\" ctrl "
              << e.ctrl << "}";
}

namespace {

// Fields not passed keep neutral values, and Same compares them too, so a case also fails when,
// say, a mouse event carries a touch id or a key name.
InputEvent Expect(InputKind kind, Vec2 pos = {}, std::string key = {}, int64_t touch = 0, bool ctrl = false,
                  Vec2 wheel = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = pos;
    e.key = std::move(key);
    e.touchId = touch;
    e.ctrl = ctrl;
    e.wheel = wheel;
    return e;
}

// Positions are compared with no tolerance here, which works because the cases use points that map
// to whole canvas units.
bool Same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.position == b.position && a.wheel == b.wheel && a.touchId == b.touchId &&
           a.key == b.key && a.ctrl == b.ctrl;
}

// Motion and button data share memory in SDL_Event, so the type decides which of them to fill; the
// button is ignored for motion. A device of SDL_TOUCH_MOUSEID marks mouse events that SDL makes
// out of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
}

// SDL gives finger positions as fractions of the window: (0.5, 0.5) is pixel (270, 600) in a 540 x
// 1200 window.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks a key held down. The modifiers travel inside the event here, whereas
// InputCase::held sets SDL's global state.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = SDL_PRESSED;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies into the event's fixed array and ends it with a zero; longer text would be cut. The
    // letters in the cases take two bytes each.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

SDL_Event Wheel(float x, float y, Uint32 direction, int mouseX, int mouseY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    // The whole-number steps drop the fraction: 0.5 becomes 0. A translation that read these
    // instead of the precise values would lose the half step that one case expects.
    e.wheel.x = int(x);
    e.wheel.y = int(y);
    e.wheel.direction = direction;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

struct InputCase {
    const char* name;
    std::vector<SDL_Event> pushed;
    std::vector<InputEvent> expected;
    SDL_Keymod held = KMOD_NONE;  // modifier keys held while the events arrive
};

// Test names and failure messages show a case by its name.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SdlInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(SdlInputTest, SdlEventsBecomeEngineEvents) {
    SdlBackend backend(Offscreen(540, 1200));
    backend.PollInput();  // whatever the window reported when it opened
    // The modifier state is global in SDL, so it is set for each case, also to none; otherwise
    // Ctrl from one case would carry over into the next.
    SDL_SetModState(GetParam().held);
    // SDL_PushEvent takes a non-const pointer and copies the event into the queue, so a loop copy
    // is enough. It returns 1 only when the event was really queued, not filtered out.
    for (SDL_Event e : GetParam().pushed) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const std::vector<InputEvent> got = backend.PollInput();
    const auto& expected = GetParam().expected;
    // The sizes have to match before the loop below, which indexes both lists. The first event
    // received is printed as a hint.
    ASSERT_EQ(got.size(), expected.size()) << (got.empty() ? InputEvent{} : got[0]);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_PRED2(Same, got[i], expected[i]) << "event " << i;
}

using K = InputKind;

// Mouse positions become (pixel - offset) / scale: (270, 600) gives (270 / 0.5, (600 - 120) / 0.5)
// = (540, 960), and (10, 20) in the top bar gives (20, -200). A cancelled finger reports its last
// position, and its later motion and release give nothing. Minimising and hiding both give
// WindowHidden, after the touches are cancelled. A repeated Escape is dropped while a repeated
// Backspace comes through. A flipped wheel has both signs reversed.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlInputTest,
    ::testing::Values(
        InputCase{"MouseInCanvasUnits",
                  {Mouse(SDL_MOUSEBUTTONDOWN, 270, 600), Mouse(SDL_MOUSEMOTION, 0, 120), Mouse(SDL_MOUSEBUTTONUP, 540, 1080)},
                  {Expect(K::PointerDown, {540, 960}), Expect(K::PointerMove, {0, 0}), Expect(K::PointerUp, {1080, 1920})}},
        InputCase{"MouseInTheBarIsOutsideTheCanvas", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)}, {Expect(K::PointerDown, {20, -200})}},
        InputCase{"OnlyTheLeftButtonPoints",
                  {Mouse(SDL_MOUSEBUTTONDOWN, 10, 200, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 10, 200, SDL_BUTTON_MIDDLE)},
                  {}},
        InputCase{"MouseCopiesOfFingersAreDropped",
                  {Mouse(SDL_MOUSEBUTTONDOWN, 270, 600, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                   Mouse(SDL_MOUSEMOTION, 270, 600, 0, SDL_TOUCH_MOUSEID)},
                  {}},
        InputCase{"FingersInCanvasUnits",
                  {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.0f, 0.1f),
                   Finger(SDL_FINGERMOTION, 7, 1.0f, 0.9f), Finger(SDL_FINGERUP, 7, 1.0f, 0.9f),
                   Finger(SDL_FINGERUP, 8, 0.0f, 0.1f)},
                  {Expect(K::TouchBegan, {540, 960}, {}, 7), Expect(K::TouchBegan, {0, 0}, {}, 8),
                   Expect(K::TouchMoved, {1080, 1920}, {}, 7), Expect(K::TouchEnded, {1080, 1920}, {}, 7),
                   Expect(K::TouchEnded, {0, 0}, {}, 8)}},
        InputCase{"FingersDownAreCanceledWhenFocusIsLost",
                  {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 3, 0.0f, 0.1f),
                   Window(SDL_WINDOWEVENT_FOCUS_LOST), Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f),
                   Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
                  {Expect(K::TouchBegan, {540, 960}, {}, 3), Expect(K::TouchMoved, {0, 0}, {}, 3),
                   Expect(K::TouchCanceled, {0, 0}, {}, 3)}},
        InputCase{"MinimisingCancelsFingersAndHides",
                  {Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
                   Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN)},
                  {Expect(K::TouchBegan, {540, 960}, {}, 4), Expect(K::TouchCanceled, {540, 960}, {}, 4),
                   Expect(K::WindowHidden), Expect(K::WindowShown), Expect(K::WindowHidden), Expect(K::WindowShown)}},
        InputCase{"WheelStepsAtThePointerAndFlippedWheels",
                  {Wheel(0, 2, SDL_MOUSEWHEEL_NORMAL, 270, 600), Wheel(0.5f, 1, SDL_MOUSEWHEEL_FLIPPED, 0, 120)},
                  {Expect(K::Wheel, {540, 960}, {}, 0, false, {0, 2}), Expect(K::Wheel, {0, 0}, {}, 0, false, {-0.5f, -1})}},
        InputCase{"CtrlHeldWithWheelAndMouse",
                  {Wheel(0, -1, SDL_MOUSEWHEEL_NORMAL, 270, 600), Mouse(SDL_MOUSEBUTTONDOWN, 270, 600)},
                  {Expect(K::Wheel, {540, 960}, {}, 0, true, {0, -1}), Expect(K::PointerDown, {540, 960}, {}, 0, true)},
                  KMOD_RCTRL},
        InputCase{"EscapeAndTheBackKeyBothMeanBack",
                  {Key(SDLK_ESCAPE), Key(SDLK_AC_BACK), Key(SDLK_ESCAPE, 1)},
                  {Expect(K::Key, {}, "back"), Expect(K::Key, {}, "back")}},
        InputCase{"KeyNames",
                  {Key(SDLK_RETURN), Key(SDLK_BACKSPACE, 1), Key(SDLK_a, 0, KMOD_LCTRL), Key(SDLK_7), Key(SDLK_F5)},
                  {Expect(K::Key, {}, "Return"), Expect(K::Key, {}, "BackSpace"), Expect(K::Key, {}, "a", 0, true),
                   Expect(K::Key, {}, "7"), Expect(K::Key, {}, "F5")}},
        InputCase{"TypedTextIsUtf8", {Text("ї"), Text("Ñ")}, {Expect(K::Text, {}, "ї"), Expect(K::Text, {}, "Ñ")}},
        InputCase{"Quit", {Quit()}, {Expect(K::Quit)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(SdlInputResizeTest, ResizingTheWindowRemapsTheCanvas) {
    SdlBackend backend(Offscreen(540, 960));
    backend.PollInput();
    SDL_SetWindowSize(backend.Window(), 1000, 1000);
    // Polling is what takes the new size into the mapping, so it has to come before the size and
    // scale are checked.
    const std::vector<InputEvent> events = backend.PollInput();
    bool resized = false;
    // The resize may arrive among other window events, so the list is searched. The event carries
    // the new window size in its position.
    for (const InputEvent& e : events) resized |= e.kind == InputKind::Resized && e.position == Vec2{1000, 1000};
    EXPECT_TRUE(resized);
    EXPECT_EQ(backend.WindowSize(), (Vec2{1000, 1000}));
    EXPECT_FLOAT_EQ(backend.CanvasScale(), 1000.0f / 1920);

    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    SDL_PushEvent(&down);
    const std::vector<InputEvent> after = backend.PollInput();
    ASSERT_EQ(after.size(), 1u);
    // The scale is now 1000 / 1920 with bars of 218.75 pixels at the sides, so x is (500 - 218.75)
    // / 0.5208 = 540 and y is 500 / 0.5208 = 960. Neither the scale nor the result is exact, hence
    // the tolerance.
    EXPECT_NEAR(after[0].position.x, 540, 0.01);
    EXPECT_NEAR(after[0].position.y, 960, 0.01);

    // A new frame is drawn so that the screenshot has the new size.
    backend.BeginFrame({10, 10, 10, 255});
    backend.EndFrame();
    auto shot = TakeShot(backend);
    EXPECT_EQ(shot->Width(), 1000);
    EXPECT_EQ(shot->Height(), 1000);
}

TEST(SdlInputHighDensityTest, MouseAndFingersMapThroughThePixelDensity) {
    // A window of 540 x 1200 points drawn at 1080 x 2400 pixels: SDL reports the
    // mouse in points and fingers as fractions of the window.
    SdlCanvasMapping map;
    map.windowPoints = {540, 1200};
    map.windowPixels = {1080, 2400};
    map.scale = 1;
    // The canvas takes 1920 of the 2400 pixel rows, which leaves 240 above and below it.
    map.offset = {0, 240};
    SdlInput input;
    std::vector<InputEvent> out;
    // Translate adds to the list and keeps what is there. The mouse goes from points to pixels
    // first: (270, 600) doubles to (540, 1200), and taking off the offset of 240 gives (540, 960).
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270, 600), map, out);
    // Half of 1080 x 2400 pixels is also (540, 1200), so the finger must land on the same canvas
    // point as the mouse.
    input.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), map, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].position, (Vec2{540, 960}));
    EXPECT_EQ(out[1].position, (Vec2{540, 960}));
}
