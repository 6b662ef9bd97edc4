#pragma once
// The game's look in one place: the palette, text sizes, touch-target sizes and
// the shared sprites (buttons, panels, letter cells, the sound switch), plus
// small builders that every screen's scene code uses for labels, buttons and
// panels, so all screens share one style. docs/look.md explains the choices.
//
// The canvas has the window's shape and is at least 1080 wide and 1920 high
// (a phone held upright). Every control takes taps on at least MIN_TOUCH on
// either side (48 dp on a phone 360 dp wide), even where what shows of it is
// smaller (never below MIN_FACE). Text colours are chosen
// against their backgrounds for a contrast of at least 4.5:1 (tests check the
// pairs that matter).

#include <functional>
#include <string>

#include "engine/Backend.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

class Engine;
class GameHub;
class Node;

struct Look {
    // ---- sizes (canvas units) ----
    static constexpr float MIN_TOUCH = 144;
    static constexpr float MIN_FACE = 120;
    static constexpr float TOP_BAR_HEIGHT = 148;
    static constexpr float MARGIN = 40;
    static constexpr float CORNER = 28;            // buttons and tiles
    static constexpr float PANEL_CORNER = 44;

    // ---- text sizes ----
    static constexpr float TEXT_HEADLINE = 84;
    static constexpr float TEXT_TITLE = 66;
    static constexpr float TEXT_BUTTON = 54;
    static constexpr float TEXT_BODY = 46;
    static constexpr float TEXT_SMALL = 38;
    static constexpr float TEXT_COUNTER = 54;

    // ---- palette ----
    static constexpr Color BACKGROUND{40, 84, 140, 255};       // deep friendly blue
    static constexpr Color BACKGROUND_DEEP{30, 64, 112, 255};
    static constexpr Color TOP_BAR{22, 48, 88, 255};
    static constexpr Color COUNTER_BACK{12, 30, 58, 255};      // the coin and score pills
    static constexpr Color PANEL{255, 250, 240, 255};          // cream card
    static constexpr Color SHADE{8, 16, 32, 170};              // behind an open panel
    static constexpr Color TEXT_ON_DARK{255, 255, 255, 255};
    static constexpr Color TEXT_ON_LIGHT{31, 42, 68, 255};     // the buttonNormal text colour
    static constexpr Color TEXT_MUTED{72, 84, 110, 255};       // secondary text on the card
    static constexpr Color BUTTON_NORMAL_TEXT = TEXT_ON_LIGHT;
    static constexpr Color COIN{255, 200, 61, 255};

    static constexpr Color YELLOW{255, 200, 61, 255};          // main action ("button")
    static constexpr Color YELLOW_PRESSED{232, 166, 28, 255};
    static constexpr Color BLUE{37, 99, 235, 255};             // second action, highlighted word
    static constexpr Color BLUE_PRESSED{29, 78, 186, 255};
    static constexpr Color ORANGE{194, 65, 12, 255};           // the cursor cell
    static constexpr Color GREEN{21, 128, 61, 255};            // solved
    static constexpr Color GREEN_PRESSED{16, 100, 47, 255};
    static constexpr Color PURPLE{124, 58, 237, 255};          // watch a video
    static constexpr Color PURPLE_PRESSED{98, 38, 200, 255};
    static constexpr Color GREY{100, 110, 128, 255};           // switched off, not available
    static constexpr Color SELECTED{214, 228, 255, 255};       // a chosen option (dark text on it)
    static constexpr Color OPEN_CELL{255, 255, 255, 255};

    // ---- sprites (the names are what scripts and dumps see) ----
    static Sprite Button();          // "button": yellow, dark text
    static Sprite ButtonPressed();   // "buttonPressed"
    static Sprite ButtonBlue();      // "buttonBlue": white text
    static Sprite ButtonBluePressed();
    static Sprite ButtonGreen();     // "buttonGreen"
    static Sprite ButtonGreenPressed();
    static Sprite ButtonVideo();     // "buttonVideo": purple
    static Sprite ButtonVideoPressed();
    static Sprite ButtonUnavailable();   // "buttonUnavailable": grey, a button that cannot be used yet
    static Sprite LanguageButton();          // "language"
    static Sprite LanguageButtonSelected();  // "languageSelected"
    static Sprite Panel();           // "panel"
    static Sprite Shade();           // "shade"
    static Sprite Counter();         // "counter"
    // Letter cells of the puzzle, white text on the three dark ones.
    static Sprite CellOpen();        // "open": an empty or filled cell, dark text
    static Sprite CellActive();      // "active": a cell of the selected word
    static Sprite CellNow();         // "now": the cell the next letter goes to
    static Sprite CellLocked();      // "locked": a solved cell

    // Relative luminance and contrast ratio of two opaque colours (WCAG 2).
    static double Luminance(Color c);
    static double Contrast(Color a, Color b);
};

// Scene-building helpers in the game's style. Positions use the engine's rect
// transforms (anchor, position from it with y up, size).
struct LookBuild {

    // A label filling `parent`; with a key it follows the current language.
    static Node* Text(Node* parent, const std::string& name, const std::string& text, float size, Color color,
               const std::string& key = "", bool bold = false);
    // A button with a rounded sprite, a pressed look (ButtonAnimation) and a caption
    // in its child "Text". An empty caption and key leave the caption out.
    static Node* Button(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, const Sprite& sprite,
                 const Sprite& pressed, const std::string& caption, const std::string& key, Color textColor);
    // Lets a button take taps on at least side x side around what shows of it:
    // a clear child "hitArea" reaches out where the button is smaller.
    static void ReachAtLeast(Node* button, float side);
    // A picture from the hub's assets/ui (PNG) on a node; a plain shape of `fallback` when the
    // file cannot be read, so a missing asset never stops the game.
    static Sprite Picture(const GameHub& hub, Engine& engine, const std::string& file, Color fallback);
    // A child showing a picture from assets/ui (Picture), its aspect kept, that
    // lets taps through to what lies below.
    static Node* Icon(const GameHub& hub, Engine& engine, Node* parent, const std::string& name,
                      const std::string& file, Vec2 anchor, Vec2 position, Vec2 size, Color fallback);
    // Runs `action` on every tap of the node's Button.
    static void OnTap(Node* node, std::function<void()> action);
    // A panel: a shade over the whole screen that takes every tap, and a card
    // ("Card") in its middle with a title ("Title"). Starts hidden.
    static Node* Panel(Node* parent, const std::string& name, Vec2 cardSize, const std::string& title,
                const std::string& titleKey);
    // The round close button at the card's top-right corner.
    static Node* CloseButton(Node* card, const std::string& name);

};
