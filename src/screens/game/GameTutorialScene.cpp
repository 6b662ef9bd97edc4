#include "screens/game/GameTutorialScene.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/GameController.h"
#include "screens/Look.h"
#include "screens/TutorialManager.h"
#include "screens/game/GameLayout.h"
#include "ui/LocalizedText.h"

namespace {

// The overlay's controls sit where the real ones are (GameScene.cpp).
using namespace GameLayout;

Node* Arrow(Node* parent, const char* name, Vec2 anchor, Vec2 at) {
    // A chevron pointing down, in the letters of the game's own font.
    Node* arrow = LookBuild::Text(parent, name, "V", 96, Look::YELLOW, "", true);
    arrow->transform.Place(anchor, at, {120, 110});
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
    auto* t = overlay->AddComponent<TutorialManager>();
    t->gameController = controller;

    Node* area = overlay->AddChild("tutorialGameElements");
    area->transform.Stretch(0, Look::TOP_BAR_HEIGHT, 0, BANNER_STRIP);
    t->tutorialGameElements = area;

    Node* backdrop = area->AddChild("background");
    backdrop->transform.Stretch(0, -Look::TOP_BAR_HEIGHT, 0, -BANNER_STRIP);
    backdrop->AddComponent<Image>(Look::Shade());
    backdrop->SetActive(false);
    t->background = backdrop;

    Node* cells = area->AddChild("cells");
    cells->transform.Stretch(24, PICTURE_HEIGHT + 40, 24, CELL_PANEL_HEIGHT + 16);
    cells->SetActive(false);
    t->cells = cells;

    t->tutorialMessage1 = Message(area, "tutorialMessage1", t->text);
    t->tutorialMessage2 = Message(area, "tutorialMessage2", t->text2);
    Node* skip = LookBuild::Button(area, "skipButton", {1, 1}, {-Look::MARGIN - 190, -24 - 330 + 90}, {340, 120},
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
    Node* letterImage = letter->AddChild("Image");
    letterImage->transform.Stretch();
    letterImage->AddComponent<Image>(Look::Button());
    LookBuild::Text(letterImage, "Text", "", 72, controller->buttonNormal, "", true);
    letter->SetActive(false);
    t->tutorialLetterArrow = Arrow(strip, "tutorialLetterArrow", {0.5f, 0}, {-3 * LETTER_STEP, LETTER_ROW_0 + LETTER});

    Node* clear = LookBuild::Button(strip, "tutorialClearButton", {0.5f, 0}, {-TOOL_X, TOOL_ROW}, {TOOL_WIDTH, TOOL_HEIGHT},
                                    Look::ButtonBlue(), Look::ButtonBluePressed(), "Clear", "clearWord",
                                    Look::TEXT_ON_DARK);
    clear->SetActive(false);
    t->tutorialClearButton = clear->GetComponent<Button>();
    t->tutorialClearButtonArrow = Arrow(strip, "tutorialClearButtonArrow", {0.5f, 0}, {-TOOL_X, TOOL_ROW + TOOL_HEIGHT});

    Node* hint = LookBuild::Button(strip, "tutorialHintButton", {0.5f, 0}, {TOOL_X, TOOL_ROW}, {TOOL_WIDTH, TOOL_HEIGHT},
                                   Look::ButtonGreen(), Look::ButtonGreenPressed(), "Hints", "hintTitle",
                                   Look::TEXT_ON_DARK);
    hint->SetActive(false);
    t->tutorialHintButton = hint->GetComponent<Button>();
    t->tutorialHintButtonArrow = Arrow(strip, "tutorialHintButtonArrow", {0.5f, 0}, {TOOL_X, TOOL_ROW + TOOL_HEIGHT});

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
    t->tutorialOpenLetterButtonArrow = Arrow(panel, "tutorialOpenLetterButtonArrow", {0.5f, 0.5f}, {0, 450 - 230 + 60});

    Node* cellArrow = Arrow(overlay, "cellArrow", {0.5f, 0.5f}, {0, 0});
    t->cellArrow = cellArrow;

    overlay->SetActive(false);
    return t;
}
