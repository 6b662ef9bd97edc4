#include "screens/game/GameTutorialScene.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/game/GameController.h"
#include "screens/common/Look.h"
#include "screens/game/TutorialManager.h"
#include "screens/game/GameLayout.h"
#include "ui/ArrowShape.h"
#include "ui/LocalizedText.h"

namespace {

// The overlay's controls sit where the real ones are (GameScene.cpp).
using namespace GameLayout;

// An arrow shape pointing at a control from a place where it covers none.
Node* Arrow(Node* parent, const char* name, ArrowShape::Direction direction, Vec2 anchor, Vec2 at, Vec2 size) {
    Node* arrow = parent->AddChild(name);
    arrow->AddComponent<ArrowShape>(direction, Look::YELLOW);
    arrow->transform.Place(anchor, at, size);
    arrow->SetActive(false);
    return arrow;
}

Node* Message(Node* parent, const char* name, LocalizedText*& text) {
    Node* box = parent->AddChild(name);
    box->transform.anchorMin = {0, 1};
    box->transform.anchorMax = {1, 1};
    box->transform.pivot = {0.5f, 1};
    box->transform.sizeDelta = {-2 * Look::MARGIN, 330};
    box->transform.anchoredPosition = {0, -24};
    box->AddComponent<Image>(Look::Panel());
    Node* label = LookBuild::Text(box, "text", "", Look::TEXT_TITLE, Look::TEXT_ON_LIGHT, "tutorialStep1_1", true);
    label->transform.Stretch(40, 30, 40, 150);
    text = label->GetComponent<LocalizedText>();
    box->SetActive(false);
    return box;
}

}  // namespace

TutorialManager* BuildGameTutorial(Node* screen, GameController* controller) {
    Node* overlay = screen->AddChild("tutorial");
    overlay->transform.Stretch();
    auto* t = overlay->AddComponent<TutorialManager>(controller->hub);

    // The backdrop shades the whole screen, whatever the play area's fit to
    // the safe area leaves below it; the overlay's controls lie over it.
    Node* backdrop = overlay->AddChild("background");
    backdrop->transform.Stretch();
    backdrop->AddComponent<Image>(Look::Shade());
    backdrop->SetActive(false);
    t->background = backdrop;

    Node* area = overlay->AddChild("tutorialGameElements");
    area->transform.Stretch(0, Look::TOP_BAR_HEIGHT, 0, BANNER_STRIP);
    t->tutorialGameElements = area;

    Node* cells = area->AddChild("cells");
    cells->transform.Stretch(BOARD_MARGIN, BoardTop(PICTURE_HEIGHT), BOARD_MARGIN, BOARD_BOTTOM_EDGE);
    cells->SetActive(false);
    t->cells = cells;

    t->tutorialMessage1 = Message(area, "tutorialMessage1", t->text);
    t->tutorialMessage2 = Message(area, "tutorialMessage2", t->text2);
    // Inside the message box, at its bottom right corner.
    Node* skip = LookBuild::Button(area, "skipButton", {1, 1}, {-Look::MARGIN - 24, -24 - 330 + 24 + 120}, {400, 120},
                                   Look::ButtonBlue(), Look::ButtonBluePressed(), "Skip", "tutorialSkip",
                                   Look::TEXT_ON_DARK);
    t->skipButton = skip->GetComponent<Button>();
    if (Label* caption = skip->GetComponentInChildren<Label>())
        caption->wrap = false;   // a long word shrinks instead of breaking

    Node* strip = area->AddChild("tutorialControls");
    strip->transform.anchorMin = {0, 0};
    strip->transform.anchorMax = {1, 0};
    strip->transform.pivot = {0.5f, 0};
    strip->transform.sizeDelta = {0, CELL_PANEL_HEIGHT};

    Node* letter = strip->AddChild("tutorialLetter");
    letter->transform.Place({0.5f, 0}, {-3 * LETTER_STEP, LETTER_ROW_0}, {LETTER, LETTER});
    t->tutorialLetter = letter->AddComponent<Button>();
    letter->AddComponent<Animator>(AnimatorController::LetterButton());
    Node* hit = letter->AddChild("hitArea");
    hit->AddComponent<Image>(Sprite::Plain("hitArea", Color{0, 0, 0, 0}));
    Node* letterImage = letter->AddChild("Image");
    constexpr float inset = (LETTER - LETTER_FACE) / 2;
    letterImage->transform.Stretch(inset, inset, inset, inset);
    letterImage->AddComponent<Image>(Look::Button());
    LookBuild::Text(letterImage, "Text", "", 72, controller->buttonNormal, "", true);
    letter->SetActive(false);
    // Over the letter, in the room between the letters and the clear and hint
    // buttons (InitStep1 moves it over the letter it points at).
    t->tutorialLetterArrow = Arrow(strip, "tutorialLetterArrow", ArrowShape::Direction::Down, {0.5f, 0}, {-3 * LETTER_STEP, LETTER_ROW_0 + LETTER},
                                   {100, ARROW_ROOM});

    Node* clear = LookBuild::Button(strip, "tutorialClearButton", {0.5f, 0}, {-TOOL_X, TOOL_ROW}, {TOOL_WIDTH, TOOL_HEIGHT},
                                    Look::ButtonBlue(), Look::ButtonBluePressed(), "Clear", "clearWord",
                                    Look::TEXT_ON_DARK);
    clear->SetActive(false);
    t->tutorialClearButton = clear->GetComponent<Button>();
    // Beside the two tools, outside them: the board is close above them.
    constexpr float SIDE = 540 - TOOL_X - TOOL_WIDTH / 2;   // the room left of clear, right of hints
    t->tutorialClearButtonArrow = Arrow(strip, "tutorialClearButtonArrow", ArrowShape::Direction::Right, {0.5f, 0}, {-540 + SIDE / 2, TOOL_ROW},
                                        {SIDE - 8, TOOL_HEIGHT});

    Node* hint = LookBuild::Button(strip, "tutorialHintButton", {0.5f, 0}, {TOOL_X, TOOL_ROW}, {TOOL_WIDTH, TOOL_HEIGHT},
                                   Look::ButtonGreen(), Look::ButtonGreenPressed(), "Hints", "hintTitle",
                                   Look::TEXT_ON_DARK);
    hint->SetActive(false);
    t->tutorialHintButton = hint->GetComponent<Button>();
    t->tutorialHintButtonArrow = Arrow(strip, "tutorialHintButtonArrow", ArrowShape::Direction::Left, {0.5f, 0}, {540 - SIDE / 2, TOOL_ROW},
                                       {SIDE - 8, TOOL_HEIGHT});

    // Over the game's hint panel, in the place of its open-letter button.
    Node* panel = overlay->AddChild("tutorialHintPanel");
    panel->transform.Stretch();
    panel->SetActive(false);
    t->hintPanel = panel;
    Node* open = LookBuild::Button(panel, "tutorialOpenLetterButton", {0.5f, 0.5f}, {0, 450 - 230 - 85}, {800, 170},
                                   Look::Button(), Look::ButtonPressed(), "Open a letter", "hintOpenLetter",
                                   Look::BUTTON_NORMAL_TEXT);
    open->SetActive(false);
    t->tutorialOpenLetterButton = open->GetComponent<Button>();
    // Left of the button, clear of the hint panel's title above it.
    t->tutorialOpenLetterButtonArrow =
        Arrow(panel, "tutorialOpenLetterButtonArrow", ArrowShape::Direction::Right, {0.5f, 0.5f}, {-470, 450 - 230 - 85}, {116, 170});

    Node* cellArrow = Arrow(overlay, "cellArrow", ArrowShape::Direction::Down, {0.5f, 0.5f}, {0, 0}, {120, 110});
    t->cellArrow = cellArrow;

    overlay->SetActive(false);
    return t;
}
