/*
 * Builds the scene's node trees in code and ties them to the controller. BuildMainScene makes the
 * loading root and the main root and hands both to the start-up object. BuildMainRoot puts the
 * controller on the root before anything else, because the helpers both fill its view with
 * pointers to the labels, buttons and panels they create and attach taps that call its methods.
 * The main root is returned inactive.
 */
#include "screens/main/MainScene.h"

#include <string>

#include "core/GameHub.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/common/BaseScene.h"
#include "screens/common/Look.h"
#include "screens/main/MainController.h"
#include "ui/Fading.h"
#include "ui/UnavailableLook.h"
#include "ui/LocalizationStartup.h"

namespace {

// Makes a text and places it in one call; the node is returned so that a caller can fetch its
// Label for the view, as the level caption does.
Node* PlacedText(Node* parent, const std::string& name, const std::string& text, float size, Color color,
                 const std::string& key, Vec2 anchor, Vec2 position, Vec2 box, bool bold = false) {
    Node* node = LookBuild::Text(parent, name, text, size, color, key, bold);
    node->transform.Place(anchor, position, box);
    return node;
}

// Fills the gift panel and stores in the view the parts that change at run time: the amount, the
// day count, the double button and the panel itself. The amount, days and text are placed down
// from the card's top, the two buttons up from its bottom, so a change of card height widens or
// closes the space between the groups. The buttons sit 175 apart and are 150 high, which leaves a
// gap of 25.
void BuildDailyGift(Engine& engine, Node* root, MainController& c) {
    const GameHub& hub = c.hub;
    MainView& v = c.view;
    Node* panel = LookBuild::Panel(root, "DailyRegardPanel", {940, 1300}, "Daily gift", "dailyGiftTitle");
    // The panel helper has to provide a node of this name; everything below hangs on it.
    Node* card = panel->Find("Card");
    LookBuild::Icon(hub, engine, card, "Gift", "gift.png", {0.5f, 1}, {0, -180}, {270, 270}, Look::ORANGE);

    Node* amount = card->AddChild("Amount");
    amount->transform.Place({0.5f, 1}, {0, -470}, {520, 150});
    amount->AddComponent<Image>(Look::Counter());
    LookBuild::Icon(hub, engine, amount, "Coin", "coin.png", {0, 0.5f}, {30, 0}, {110, 110}, Look::COIN);
    Node* regard = LookBuild::Text(amount, "Regard", "0", 96, Look::TEXT_ON_DARK, "", true);
    // The insets run left, top, right, bottom; the 170 on the left keeps the number clear of the
    // coin.
    regard->transform.Stretch(170, 8, 40, 8);
    v.regard = regard->GetComponent<Label>();

    Node* days = card->AddChild("Days");
    days->transform.Place({0.5f, 1}, {0, -650}, {820, 80});
    Node* daysText = LookBuild::Text(days, "DaysText", "Day", Look::TEXT_BODY, Look::TEXT_MUTED, "dailyGiftDays");
    // The word ends 160 before the row's right edge and the number takes the last 140, so 20 lie
    // between them. Aligning the word right and the number left keeps them together however long
    // the translation is.
    daysText->transform.Stretch(0, 0, 160, 0);
    daysText->GetComponent<Label>()->align = TextAlign::Right;
    Node* daysCount = LookBuild::Text(days, "DaysCount", "0", Look::TEXT_TITLE, Look::TEXT_ON_LIGHT, "", true);
    // Both anchors lie on the right edge and span the full height, so sizeDelta means 140 wide and
    // no extra height.
    daysCount->transform.anchorMin = {1, 0};
    daysCount->transform.anchorMax = {1, 1};
    daysCount->transform.pivot = {1, 0.5f};
    daysCount->transform.sizeDelta = {140, 0};
    daysCount->transform.anchoredPosition = {0, 0};
    daysCount->GetComponent<Label>()->align = TextAlign::Left;
    v.daysCount = daysCount->GetComponent<Label>();

    PlacedText(card, "GiftText", "Come back every day: the gift grows!", Look::TEXT_SMALL, Look::TEXT_MUTED,
               "dailyGiftText", {0.5f, 1}, {0, -725}, {840, 100});

    Node* collect = LookBuild::Button(card, "GetGift", {0.5f, 0}, {0, 285}, {640, 150}, Look::ButtonGreen(),
                                      Look::ButtonGreenPressed(), "Collect", "dailyGiftCollect", Look::TEXT_ON_DARK);
    // The lambda refers to the controller itself, not to a copy, so the controller must live as
    // long as this button can be tapped; it sits on the root above the panel.
    LookBuild::OnTap(collect, [&c] { c.GetGift(); });
    Node* twice = LookBuild::Button(card, "DoubleDailyRegard", {0.5f, 0}, {0, 110}, {640, 150}, Look::ButtonVideo(),
                                    Look::ButtonVideoPressed(), "Double it", "dailyGiftDouble", Look::TEXT_ON_DARK);
    // The wider left inset makes room for the play icon added next.
    twice->Find("Text")->transform.Stretch(130, 8, 40, 8);
    LookBuild::Icon(hub, engine, twice, "Icon", "play.png", {0, 0.5f}, {56, 0}, {72, 72}, Look::TEXT_ON_DARK);
    LookBuild::OnTap(twice, [&c] { c.DoubleDailyRegard(); });
    // Not available until a video is ready; drawn grey until then.
    v.dailyRegardDoubleButton = twice->GetComponent<Button>();
    v.dailyRegardDoubleButton->interactable = false;
    auto* unavailable = twice->AddComponent<UnavailableLook>();
    unavailable->available = Look::ButtonVideo();
    unavailable->unavailable = Look::ButtonUnavailable();
    v.dailyRegardPanel = panel;
}

// The close button and OK both call the same controller method, so the panel has one way of
// closing whichever is tapped.
void BuildLevelsCompleted(Node* root, MainController& c) {
    Node* panel = LookBuild::Panel(root, "LevelsCompletedPanel", {900, 820}, "All levels solved!",
                                   "levelsCompletedTitle");
    Node* card = panel->Find("Card");
    LookBuild::OnTap(LookBuild::CloseButton(card, "CloseLevelsCompleted"), [&c] { c.CloseLevelsCompletedPanel(); });
    PlacedText(card, "LevelsCompletedText", "You have solved every level. New sets are coming soon!",
               Look::TEXT_BODY, Look::TEXT_ON_LIGHT, "levelsCompletedText", {0.5f, 1}, {0, -190}, {780, 260});
    Node* ok = LookBuild::Button(card, "LevelsCompletedOk", {0.5f, 0}, {0, 140}, {440, 140}, Look::Button(),
                                 Look::ButtonPressed(), "OK", "ok", Look::BUTTON_NORMAL_TEXT);
    LookBuild::OnTap(ok, [&c] { c.CloseLevelsCompletedPanel(); });
    c.view.levelsCompletedPanel = panel;
}

}  // namespace

// Needs the hub for the controller and the engine for the node and the icons. The returned root is
// complete but inactive, so whoever builds it alone has to activate it to see it.
Node* BuildMainRoot(GameHub& hub, Engine& engine) {
    Node* root = engine.CreateNode("MainScreen");
    root->transform.Stretch();
    root->AddComponent<Image>(Sprite::Plain("background", Look::BACKGROUND));
    auto* c = root->AddComponent<MainController>(hub);
    // Fading begins opaque and heading for transparent, so the screen clears in 1 / fadeSpeed
    // seconds; a speed of 0.8 would give 1.25 s.
    root->AddComponent<Fading>()->fadeSpeed = BaseScene::FADE_SPEED;
    MainView& v = c->view;

    BaseScene::BuildTopBar(engine, root, *c, v);

    // The picture of the level that play opens, in a white frame, with the
    // set and level under it. The content column is centred in the space
    // below the top bar.
    Node* content = root->AddChild("Content");
    content->transform.Stretch(0, Look::TOP_BAR_HEIGHT, 0, 0);

    // Heights in this column are measured from its middle, y up. The frame covers 570 to -30, the
    // caption -60 to -150, Play -220 to -400 and Levels -445 to -595, so making one taller means
    // moving its neighbours.
    Node* frame = content->AddChild("PictureFrame");
    frame->transform.Place({0.5f, 0.5f}, {0, 270}, {980, 600});
    frame->AddComponent<Image>(Sprite::Rounded("frame", Look::PANEL_CORNER, Look::PANEL));
    Node* picture = frame->AddChild("PlayImage");
    // The 24 on each side is the white border: 980 x 600 leaves 932 x 552 for the picture.
    picture->transform.Stretch(24, 24, 24, 24);
    v.playImage = picture->AddComponent<Image>(Sprite::Rounded("noPicture", 24, Look::BACKGROUND_DEEP));
    v.playImage->preserveAspect = true;

    Node* caption = PlacedText(content, "LevelCaption", "", Look::TEXT_TITLE, Look::TEXT_ON_DARK, "", {0.5f, 0.5f},
                               {0, -105}, {900, 90}, true);
    v.levelCaption = caption->GetComponent<Label>();

    Node* play = LookBuild::Button(content, "Play", {0.5f, 0.5f}, {0, -310}, {680, 180}, Look::Button(),
                                   Look::ButtonPressed(), "Play", "play", Look::BUTTON_NORMAL_TEXT);
    // The button call above takes no font size, so its label is enlarged afterwards.
    play->GetComponentInChildren<Label>()->fontSize = 76;
    // Here c is a local pointer and is captured by value; a capture by reference would dangle once
    // this function returns.
    LookBuild::OnTap(play, [c] { c->Play(); });
    Node* levels = LookBuild::Button(content, "Levels", {0.5f, 0.5f}, {0, -520}, {560, 150}, Look::ButtonBlue(),
                                     Look::ButtonBluePressed(), "Levels", "levels", Look::TEXT_ON_DARK);
    LookBuild::OnTap(levels, [c] { c->LoadLevel(); });

    BuildDailyGift(engine, root, *c);
    BuildLevelsCompleted(root, *c);
    BaseScene::BuildPanels(engine, root, *c, v);
    root->SetActive(false);
    return root;
}

// Both roots must exist before the start-up object is added, since it is given the two to swap.
void BuildMainScene(GameHub& hub, Engine& engine) {
    engine.clearColor = Look::BACKGROUND_DEEP;
    Node* loading = BuildLoadingRoot(hub, engine);
    Node* main = BuildMainRoot(hub, engine);
    AddGameStartup(hub, engine, main, loading);
}
