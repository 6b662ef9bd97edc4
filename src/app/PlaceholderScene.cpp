/*
 * Assembles one screen from nodes and components, then returns and leaves the engine to drive it.
 * Back presses are polled by a behaviour on the root node, while taps reach a listener that
 * rewrites the status label. The tap count is kept inside that listener, so building the scene
 * again starts from zero.
 */
#include "app/PlaceholderScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace {

class PlaceholderController : public Behaviour {
public:
    void Update() override {
        if (GetEngine().GetInput().BackPressed()) {
            Log::Info("Quit");
            GetEngine().Quit();
        }
    }
};

// The box is 960 wide and twice the font size high, so the 96 title gets 192.
Label* AddLabel(Node* parent, const char* name, const char* text, float size, Vec2 anchor, Vec2 pos) {
    Node* n = parent->AddChild(name);
    n->transform.Place(anchor, pos, {960, size * 2});
    auto* label = n->AddComponent<Label>(text, size, Color{255, 255, 255, 255});
    return label;
}

}  // namespace

void BuildPlaceholderScene(Engine& engine) {
    engine.clearColor = {24, 36, 54, 255};
    Node* screen = engine.CreateNode("MainScreen");
    screen->transform.Stretch();
    screen->AddComponent<Image>(Sprite::Plain("background"), Color{38, 70, 104, 255});
    screen->AddComponent<PlaceholderController>();

    Label* title = AddLabel(screen, "title", "Crossword", 96, {0.5f, 1}, {0, -360});
    title->bold = true;
    Label* status = AddLabel(screen, "status", "Ready", 56, {0.5f, 0.5f}, {0, 200});

    Node* play = screen->AddChild("Play");
    play->transform.Place({0.5f, 0.5f}, {0, -80}, {520, 160});
    play->AddComponent<Image>(Sprite::Rounded("button", 40, Color{242, 178, 51, 255}));
    auto* button = play->AddComponent<Button>();
    Node* text = play->AddChild("Text");
    text->transform.Stretch();
    auto* caption = text->AddComponent<Label>("Play", 64, Color{255, 255, 255, 255});
    caption->bold = true;
    int taps = 0;
    // The lambda is mutable because it counts in its own copy of taps: the first tap shows
    // "Playing", the second "Playing (2)". It holds the label by raw pointer, so the label must
    // live as long as the listener can run.
    button->AddListener([status, taps]() mutable {
        ++taps;
        status->text = taps == 1 ? "Playing" : "Playing (" + std::to_string(taps) + ")";
        Log::Info("Play tapped");
    });
}
