// The small widgets: button looks under pointer events, the sprite toggle, the
// radio group, the letter cell and the scene fade.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/ButtonAnimation.h"
#include "ui/CrossWordCell.h"
#include "ui/Fading.h"
#include "ui/RadioButtonController.h"
#include "ui/ToggleSpriteSwap.h"

namespace {

// The shared base of the widget tests: a headless engine, with the log kept quiet for as long as
// the fixture lives.
struct WidgetWorld : testing::Test {
    WidgetWorld() { Log::SetQuiet(true); }
    ~WidgetWorld() override { Log::SetQuiet(false); }

    // A button with its own image and an icon child, looked after by a ButtonAnimation.
    ButtonAnimation* AnimatedButton(const std::string& name) {
        Node* n = engine.CreateNode(name);
        n->transform.Place({0.5f, 0.5f}, {0, 0}, {200, 200});
        n->AddComponent<Image>(Sprite::Plain("released"));
        n->AddComponent<Button>();
        Node* icon = n->AddChild("Icon");
        auto* look = n->AddComponent<ButtonAnimation>();
        // Each icon sprite is named like the button's own sprite with "Icon" added. The table test
        // builds its expected strings from this rule, so the names have to stay in step.
        look->pressed = Sprite::Plain("pressed");
        look->released = Sprite::Plain("released");
        look->pressedIcon = Sprite::Plain("pressedIcon");
        look->releasedIcon = Sprite::Plain("releasedIcon");
        // The icon is an image on a child node, separate from the image on the button itself, and
        // both must change together.
        look->icon = icon->AddComponent<Image>(Sprite::Plain("releasedIcon"));
        return look;
    }
    static InputEvent Pointer(InputKind kind, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        return e;
    }
    // Joins both sprite names, as in "pressed/pressedIcon", so one comparison catches an image
    // that changed without the other.
    static std::string Looks(ButtonAnimation* b) {
        return b->GetNode().GetComponent<Image>()->sprite.name + "/" + b->icon->sprite.name;
    }

    HeadlessBackend backend;
    Engine engine{backend};
};

// ---- ButtonAnimation ----

enum class Ev { Enter, Exit, Down, Up, Select, Deselect };

// The events and looks lists run in parallel and need the same length, because the test reads
// looks[i] after events[i].
struct PointerCase {
    std::string name;
    bool interactable;
    std::vector<Ev> events;
    std::vector<std::string> looks;   // own sprite after each event
};

// Test names and failure messages show a case by its name.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

// WidgetWorld is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ButtonLooks : public WidgetWorld, public testing::WithParamInterface<PointerCase> {};

// Calls the handlers directly and takes no engine step, so the table covers the button's own state
// rules apart from hit testing.
TEST_P(ButtonLooks, FollowThePointer) {
    const PointerCase& c = GetParam();
    ButtonAnimation* b = AnimatedButton("B");
    b->GetNode().GetComponent<Button>()->interactable = c.interactable;
    const PointerEvent e{};
    for (size_t i = 0; i < c.events.size(); ++i) {
        switch (c.events[i]) {
        case Ev::Enter: b->OnPointerEnter(e); break;
        case Ev::Exit: b->OnPointerExit(e); break;
        case Ev::Down: b->OnPointerDown(e); break;
        case Ev::Up: b->OnPointerUp(e); break;
        case Ev::Select: b->selectButton(); break;
        case Ev::Deselect: b->deselectButton(); break;
        }
        const std::string& own = c.looks[i];
        EXPECT_EQ(Looks(b), own + "/" + own + "Icon") << c.name << ", after event " << i;
    }
}

// In the first case the pointer enters with nothing held and the look stays released. After the
// press, leaving releases the look and coming back presses it again, because the button is still
// held. In the second case the release happens outside and ends the hold, so the next enter
// changes nothing. The last case shows that selection works even when interactable is false.
INSTANTIATE_TEST_SUITE_P(
    Widgets, ButtonLooks,
    testing::Values(
        PointerCase{"press_drag_off_and_back_release_inside", true,
                    {Ev::Enter, Ev::Down, Ev::Exit, Ev::Enter, Ev::Up},
                    {"released", "pressed", "released", "pressed", "released"}},
        PointerCase{"release_outside_keeps_the_released_look", true,
                    {Ev::Enter, Ev::Down, Ev::Exit, Ev::Up, Ev::Enter},
                    {"released", "pressed", "released", "released", "released"}},
        PointerCase{"selected_ignores_every_pointer_event_until_deselected", true,
                    {Ev::Select, Ev::Enter, Ev::Down, Ev::Up, Ev::Exit, Ev::Deselect, Ev::Down},
                    {"pressed", "pressed", "pressed", "pressed", "pressed", "released", "pressed"}},
        PointerCase{"not_interactable_never_changes_but_can_be_selected", false,
                    {Ev::Enter, Ev::Down, Ev::Up, Ev::Select, Ev::Deselect},
                    {"released", "released", "released", "pressed", "released"}}),
    [](const auto& info) { return info.param.name; });

// Sends raw input through the engine, so the enter, exit, down and up calls come from where the
// pointer really is.
TEST_F(WidgetWorld, ButtonLooksFollowRealPointerEventsThroughHitTesting) {
    ButtonAnimation* b = AnimatedButton("B");
    const Rect r = b->GetNode().CanvasRect();
    // One point is the middle of the button and the other lies near the canvas corner, outside the
    // centred button.
    const Vec2 inside{r.x + r.w / 2, r.y + r.h / 2}, outside{10, 10};
    // The components get one frame to start before the first press.
    engine.Step();
    engine.InjectInput(Pointer(InputKind::PointerDown, inside));
    engine.Step();
    EXPECT_TRUE(b->isDown);
    EXPECT_EQ(Looks(b), "pressed/pressedIcon");
    // The press is still held during this move, which is why moving back in shows the pressed look
    // again without a new press.
    engine.InjectInput(Pointer(InputKind::PointerMove, outside));
    engine.Step();
    EXPECT_EQ(Looks(b), "released/releasedIcon");
    engine.InjectInput(Pointer(InputKind::PointerMove, inside));
    engine.Step();
    EXPECT_EQ(Looks(b), "pressed/pressedIcon");
    engine.InjectInput(Pointer(InputKind::PointerUp, inside));
    engine.Step();
    EXPECT_FALSE(b->isDown);
    EXPECT_EQ(Looks(b), "released/releasedIcon");
}

// ---- ToggleSpriteSwap ----

struct ToggleWorld : WidgetWorld {
    // Without an image targetImage is left unassigned, which is the case a separate test covers.
    // The image otherwise starts with the sprite "unset", so a toggle that never wrote its sprite
    // would show up.
    ToggleSpriteSwap* Toggle(bool withImage) {
        Node* n = engine.CreateNode("Toggle");
        n->transform.Place({0.5f, 0.5f}, {0, 0}, {200, 120});
        n->AddComponent<Button>();
        auto* t = n->AddComponent<ToggleSpriteSwap>();
        t->onSprite = Sprite::Plain("on");
        t->offSprite = Sprite::Plain("off");
        if (withImage)
            t->targetImage = n->AddChild("Icon")->AddComponent<Image>(Sprite::Plain("unset"));
        // Records each value told, in order, so tests can check both the number of calls and their
        // content.
        t->Subscribe([this](bool v) { told.push_back(v); });
        engine.Step();   // starts: the toggle takes its button's clicks
        return t;
    }
    std::vector<bool> told;
};

TEST_F(ToggleWorld, InitializeShowsTheStateSilentlyAndAClickFlipsAndTells) {
    ToggleSpriteSwap* t = Toggle(true);
    // Initialize sets the starting state without calling the subscribers, so filling a screen from
    // saved values does not look like a player's choice.
    t->Initialize(true);
    EXPECT_EQ(t->targetImage->sprite.name, "on");
    EXPECT_TRUE(told.empty());
    t->button->Click();
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(t->targetImage->sprite.name, "off");
    EXPECT_EQ(told, (std::vector<bool>{false}));
    // Setting the property tells the subscribers even when nothing changes.
    t->SetIsOn(false);
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
}

// Initialize is not called here, so the toggle begins off and two clicks tell true and then false.
TEST_F(ToggleWorld, WithoutATargetImageItStillTogglesAndTells) {
    ToggleSpriteSwap* t = Toggle(false);
    t->button->Click();
    t->button->Click();
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// Two subscribers are present. Removing one by its id must leave the other, so after two clicks
// the removed one has counted 1 and the recorder holds 2.
TEST_F(ToggleWorld, AnUnsubscribedCallbackIsNoLongerCalled) {
    ToggleSpriteSwap* t = Toggle(true);
    int second = 0;
    const int id = t->Subscribe([&second](bool) { ++second; });
    t->button->Click();
    t->Unsubscribe(id);
    t->button->Click();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(told.size(), 2u);
}

// ---- RadioButtonController ----

TEST_F(WidgetWorld, RadioGroupHoldsExactlyTheLastTappedButtonSelected) {
    // Keeps the looks in the same order as the group's buttons, so one index addresses both.
    std::vector<ButtonAnimation*> looks;
    Node* groupNode = engine.CreateNode("Group");
    auto* group = groupNode->AddComponent<RadioButtonController>();
    for (const char* name : {"A", "B", "C"}) {
        looks.push_back(AnimatedButton(name));
        // The buttons join the group before the first step, so the list is complete when the group
        // starts.
        group->buttons.push_back(looks.back()->GetNode().GetComponent<Button>());
    }
    engine.Step();
    EXPECT_EQ(group->selectedButton, nullptr);   // nothing until the first tap

    // Taps A and then C. Taking C has to let A go, including its sprites, or two buttons would
    // look chosen.
    group->buttons[0]->Click();
    group->buttons[2]->Click();
    EXPECT_FALSE(looks[0]->isSelected);
    EXPECT_EQ(Looks(looks[0]), "released/releasedIcon");
    EXPECT_TRUE(looks[2]->isSelected);
    EXPECT_EQ(group->selectedButton, group->buttons[2]);

    // The selected one tapped again is let go and taken again: it ends selected.
    group->buttons[2]->Click();
    EXPECT_TRUE(looks[2]->isSelected);
    EXPECT_EQ(Looks(looks[2]), "pressed/pressedIcon");
    // B was never tapped and must not have been touched by the changes around it.
    EXPECT_FALSE(looks[1]->isSelected);
}

// ---- CrossWordCell ----

TEST_F(WidgetWorld, AGuessedCellNoLongerTakesTaps) {
    // The cell gets a real size and image, because the taps below go through the engine's pointer
    // instead of calling Click.
    Node* n = engine.CreateNode("Cell");
    n->transform.Place({0.5f, 0.5f}, {0, 0}, {120, 120});
    n->AddComponent<Image>(Sprite::Plain("open"));
    auto* button = n->AddComponent<Button>();
    int taps = 0;
    button->AddListener([&taps] { ++taps; });
    auto* cell = n->AddComponent<CrossWordCell>();
    cell->text = n->AddChild("Text")->AddComponent<Label>("A");
    cell->animator = n->AddComponent<Animator>(AnimatorController::CrosswordCell());
    engine.Step();

    // This first tap proves that the cell can be hit, so the count staying at 1 after setGuessed
    // really comes from the guess.
    engine.Pointer().TapNode(*n);
    cell->setGuessed();
    engine.Pointer().TapNode(*n);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(cell->guessed);
    EXPECT_FALSE(button->IsInteractable());

    // A copy of the cell (the board is built from one) points at its own parts.
    Node* copy = n->Clone();
    auto* copied = copy->GetComponent<CrossWordCell>();
    EXPECT_EQ(&copied->text->GetNode(), copy->FindChild("Text"));
    EXPECT_EQ(copied->animator, copy->GetComponent<Animator>());
}

// ---- Fading ----

struct FadeWorld : WidgetWorld {
    // The fade sits on a stretched node and starts fully opaque, as the first check of the timing
    // test shows.
    FadeWorld() {
        node = engine.CreateNode("Screen");
        node->transform.Stretch();
        fading = node->AddComponent<Fading>();
    }
    // One drawing pass with a chosen frame time.
    void Pass(float seconds) {
        // Sets the frame time by hand and calls the drawing method without an engine step, so a
        // test controls exactly how much time each pass sees.
        engine.Time().deltaTime = seconds;
        DrawContext ctx{backend};
        fading->OnGui(ctx);
    }
    Node* node;
    Fading* fading;
};

TEST_F(FadeWorld, ScreensFadeInOverOneAndAQuarterSecondsAndOutByAQuarterInTheWait) {
    EXPECT_FLOAT_EQ(fading->alpha, 1.0f);
    // Opacity falls by 0.8 a second. After 74 passes about 1/75, or 0.013, is left, and the next
    // pass brings it to zero.
    for (int i = 0; i < 74; ++i)
        Pass(1.0f / 60);
    EXPECT_GT(fading->alpha, 0.0f);   // 1.25 s is 75 frames
    Pass(1.0f / 60);
    EXPECT_NEAR(fading->alpha, 0.0f, 1e-4);

    // BeginFade returns the seconds to wait before changing scene. In those 0.3 s, 18 passes, the
    // opacity rises to 0.3 × 0.8 = 0.24.
    EXPECT_FLOAT_EQ(fading->BeginFade(1), 0.3f);
    for (int i = 0; i < 18; ++i)
        Pass(1.0f / 60);
    EXPECT_NEAR(fading->alpha, 0.24f, 1e-4);

    // A loaded scene must turn the fade round to -1, the direction that clears the screen;
    // otherwise it would go on darkening.
    fading->OnSceneLoaded("MAIN");
    EXPECT_EQ(fading->fadeDir, -1);
}

// The opacity is not reset between frame times, so a bad value let in by one of them would also
// spoil the passes after it.
TEST_F(FadeWorld, OpacityStaysBetweenZeroAndOneWhateverTheFrameTime) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int dir : {1, -1})
        for (float dt : {0.0f, 1e-7f, 0.25f, 3.0f, 1e30f, -5.0f, inf, -inf, nan}) {
            fading->BeginFade(dir);
            Pass(dt);
            // Both comparisons are false for NaN, so an opacity that is no number fails here too.
            EXPECT_TRUE(fading->alpha >= 0.0f && fading->alpha <= 1.0f)
                << "direction " << dir << ", frame time " << dt << ": " << fading->alpha;
        }
}

TEST_F(FadeWorld, TheFadeIsDrawnOverTheTreeUntilItIsClear) {
    node->AddComponent<Image>(Sprite::Plain("background"));
    // The backend's statistics show the frame before the last one.
    engine.Step();
    engine.Step();
    // Two steps at the start barely lower the opacity, so the fade still draws its rectangle over
    // the background.
    EXPECT_EQ(backend.LastFrame().rects, 2);   // the background and the fade over it
    EXPECT_EQ(fading->drawDepth, -1000);
    // At zero the fade must leave out its rectangle altogether, not draw an invisible one, so the
    // count drops to 1.
    fading->alpha = 0;
    engine.Step();
    engine.Step();
    EXPECT_EQ(backend.LastFrame().rects, 1);   // clear: only the background
}

}  // namespace
