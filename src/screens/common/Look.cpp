/*
 * Builds the shared sprites and the ready-made nodes that screens are put together from. The
 * sprite makers pair a fixed name with a palette colour and corner. The node builders stack on
 * each other: a panel and a button both get their words from the text builder, the close button is
 * an ordinary button restyled, and an icon gets its sprite from the picture loader. Each builder
 * adds its node under the given parent and returns it, so callers can adjust it afterwards.
 */
#include "screens/common/Look.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/GameHub.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "ui/ButtonAnimation.h"
#include "ui/LocalizedText.h"

namespace {

Sprite Tile(const char* name, Color color, float corner = Look::CORNER) { return Sprite::Rounded(name, corner, color); }

// Turns one 0 to 255 sRGB channel into linear light from 0 to 1. Dark values, up to 10 of 255 (10
// / 255 = 0.039), take the straight part of the curve and the rest take the power part.
double Channel(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

Sprite Look::Button() { return Tile("button", YELLOW); }
Sprite Look::ButtonPressed() { return Tile("buttonPressed", YELLOW_PRESSED); }
Sprite Look::ButtonBlue() { return Tile("buttonBlue", BLUE); }
Sprite Look::ButtonBluePressed() { return Tile("buttonBluePressed", BLUE_PRESSED); }
Sprite Look::ButtonGreen() { return Tile("buttonGreen", GREEN); }
Sprite Look::ButtonGreenPressed() { return Tile("buttonGreenPressed", GREEN_PRESSED); }
Sprite Look::ButtonVideo() { return Tile("buttonVideo", PURPLE); }
Sprite Look::ButtonVideoPressed() { return Tile("buttonVideoPressed", PURPLE_PRESSED); }
Sprite Look::ButtonUnavailable() { return Tile("buttonUnavailable", GREY); }

Sprite Look::LanguageButton() {
    Sprite s = Tile("language", PANEL);
    s.borderWidth = 4;
    s.borderColor = BLUE;
    return s;
}

Sprite Look::LanguageButtonSelected() {
    // Light, with a thick border: the dark caption stays readable on it.
    Sprite s = Tile("languageSelected", SELECTED);
    s.borderWidth = 8;
    s.borderColor = BLUE;
    return s;
}

Sprite Look::Panel() { return Tile("panel", PANEL, PANEL_CORNER); }
Sprite Look::Shade() { return Sprite::Plain("shade", SHADE); }
Sprite Look::Counter() { return Tile("counter", COUNTER_BACK, 40); }

Sprite Look::CellOpen() {
    Sprite s = Tile("open", OPEN_CELL, 14);
    s.borderWidth = 3;
    s.borderColor = Color{170, 186, 214, 255};
    return s;
}
Sprite Look::CellActive() { return Tile("active", BLUE, 14); }
Sprite Look::CellNow() { return Tile("now", ORANGE, 14); }
Sprite Look::CellLocked() { return Tile("locked", GREEN, 14); }

double Look::Luminance(Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

// The lighter colour goes on top whichever way round the two are passed, so the result is never
// below 1. White on black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
double Look::Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

Node* LookBuild::Text(Node* parent, const std::string& name, const std::string& text, float size, Color color,
                      const std::string& key, bool bold) {
    Node* node = parent->AddChild(name);
    node->transform.Stretch();
    auto* label = node->AddComponent<Label>(text, size, color);
    label->bold = bold;
    label->shrinkToFit = true;
    if (!key.empty())
        node->AddComponent<LocalizedText>(key);
    return node;
}

Node* LookBuild::Button(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        const Sprite& sprite, const Sprite& pressed, const std::string& caption,
                        const std::string& key, Color textColor) {
    Node* node = parent->AddChild(name);
    // Raises each side to the smallest visible size on its own: a request for 300 x 90 becomes 300
    // x 120.
    const Vec2 face{std::max(size.x, Look::MIN_FACE), std::max(size.y, Look::MIN_FACE)};
    node->transform.Place(anchor, position, face);
    node->AddComponent<Image>(sprite);
    // The leading :: is needed, because inside LookBuild the plain name means this builder
    // function and not the component.
    node->AddComponent<::Button>();
    // Must come after Place, since the reach is worked out from the size set there.
    ReachAtLeast(node, Look::MIN_TOUCH);
    auto* look = node->AddComponent<ButtonAnimation>();
    look->released = sprite;
    look->pressed = pressed;
    if (!caption.empty() || !key.empty()) {
        Node* text = Text(node, "Text", caption, Look::TEXT_BUTTON, textColor, key, true);
        // Replaces the full stretch set by Text with insets, so the caption keeps clear of the
        // rounded edge.
        text->transform.Stretch(24, 8, 24, 8);
    }
    return node;
}

void LookBuild::ReachAtLeast(Node* button, float side) {
    const Vec2 face = button->transform.sizeDelta;
    // The shortfall is split between the two opposite sides: a face of 120 with a side of 144
    // gives (144 - 120) / 2 = 12 on each. A face already large enough gives 0.
    const float x = std::max(0.0f, (side - face.x) / 2), y = std::max(0.0f, (side - face.y) / 2);
    Node* hit = button->FindChild("hitArea");
    if (x == 0 && y == 0) {
        // A button that has grown since an earlier call no longer needs its extra area, so that is
        // hidden and kept for reuse.
        if (hit)
            hit->SetActive(false);
        return;
    }
    if (!hit) {
        hit = button->AddChild("hitArea");
        hit->AddComponent<Image>(Sprite::Plain("hitArea", Color{0, 0, 0, 0}));
    }
    hit->SetActive(true);
    // Negative insets push the child's edges out past the button. Calling again just resizes the
    // same child, so this can be repeated after a change of size.
    hit->transform.Stretch(-x, -y, -x, -y);
}

Node* LookBuild::Icon(const GameHub& hub, Engine& engine, Node* parent, const std::string& name, const std::string& file, Vec2 anchor,
                      Vec2 position, Vec2 size, Color fallback) {
    Node* icon = parent->AddChild(name);
    icon->transform.Place(anchor, position, size);
    auto* image = icon->AddComponent<Image>(Picture(hub, engine, file, fallback));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return icon;
}

void LookBuild::OnTap(Node* node, std::function<void()> action) {
    // The node must already carry a Button component, as those made by LookBuild::Button do.
    // Listeners add up: a second call adds an action and does not replace the first.
    node->GetComponent<::Button>()->AddListener(std::move(action));
}

Sprite LookBuild::Picture(const GameHub& hub, Engine& engine, const std::string& file, Color fallback) {
    const std::string path = hub.platform.streamingAssetsPath + "/ui/" + file;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The sprite is named after the file without its last extension, and the fallback shape gets
    // the same name, so the name doesn't depend on whether loading worked.
    std::string name = file.substr(0, file.rfind('.'));
    if (!bytes.empty()) {
        Sprite s = engine.LoadSprite(name, bytes);
        // Handle 0 means the bytes gave no usable picture; that case falls through to the same
        // plain shape as a missing or empty file.
        if (s.Handle() != 0)
            return s;
    }
    Log::Error("Picture " + path + " could not be read; drawn as a plain shape");
    return Sprite::Rounded(name, 16, fallback);
}

Node* LookBuild::Panel(Node* parent, const std::string& name, Vec2 cardSize, const std::string& title,
                       const std::string& titleKey) {
    Node* panel = parent->AddChild(name);
    panel->transform.Stretch();
    panel->AddComponent<Image>(Look::Shade());   // takes the taps meant for what lies under it
    Node* card = panel->AddChild("Card");
    card->transform.Place({0.5f, 0.5f}, {0, 0}, cardSize);
    card->AddComponent<Image>(Look::Panel());
    Node* heading = Text(card, "Title", title, Look::TEXT_TITLE, Look::TEXT_ON_LIGHT, titleKey, true);
    heading->transform.anchorMin = {0, 1};
    heading->transform.anchorMax = {1, 1};
    heading->transform.pivot = {0.5f, 1};
    heading->transform.anchoredPosition = {0, -40};
    // With the anchors at both ends of the card's top edge, the width here is relative to the
    // card: 150 units stay free on either side, so a card 900 wide has a title 600 wide.
    heading->transform.sizeDelta = {-2 * 150.0f, 110};
    panel->SetActive(false);
    return panel;
}

Node* LookBuild::CloseButton(Node* card, const std::string& name) {
    Node* close = Button(card, name, {1, 1}, {-24, -24}, {120, 120}, Sprite::Rounded("close", 60, Look::BLUE),
                         Sprite::Rounded("closePressed", 60, Look::BLUE_PRESSED), "\u00D7", "", Look::TEXT_ON_DARK);
    // The sign has no text key, so it is the same in every language. It is drawn at a fixed 76
    // instead of being shrunk to fit.
    if (Label* x = close->GetComponentInChildren<Label>()) {
        x->fontSize = 76;
        x->shrinkToFit = false;
    }
    return close;
}
