#pragma once
// Builds the parts of a screen that every screen shares and fills the common
// view with them: the top bar (score, coins with the shop, settings, and a back
// button when asked for), the settings panel (sound switch, the five language
// buttons in language-number order, the reduce-motion and music switches, the
// privacy-policy link), the shop panel
// (a video for 30 coins) and the no-video panel. The controls call the
// controller's common operations. docs/scenes.md lists the node names.

#include <string>

class BaseControllerCore;
class Engine;
class Node;
struct BaseView;

struct BaseSceneOptions {
    bool backButton = false;   // a back arrow at the left of the top bar
};

struct BaseScene {
    // The top bar goes under `screen`; the panels go on top of everything
    // built so far, so build them after the screen's own content
    // (BuildPanels), or call Build for both at once on a screen that adds
    // nothing above its panels.
    static void BuildTopBar(Engine& engine, Node* screen, BaseControllerCore& controller, BaseView& view,
                            const BaseSceneOptions& options = {});
    static void BuildPanels(Engine& engine, Node* screen, BaseControllerCore& controller, BaseView& view);

    // The canvas height of the top bar's content row, below any cut-out.
    static constexpr float ROW_HEIGHT = 112;
    // The score and coin pills leave room between them, on a phone held
    // upright, for the level number of the puzzle screen: the middle of that
    // gap is LEVEL_PILL_X from the bar's centre on a bar of any width.
    static constexpr float SCORE_WIDTH = 240;
    static constexpr float COINS_WIDTH = 300;
    static constexpr float LEVEL_PILL_X = (SCORE_WIDTH - COINS_WIDTH) / 2;
    // Opacity per second of a screen's fade: a screen fades in within 0.5 s.
    static constexpr float FADE_SPEED = 2.0f;
};
