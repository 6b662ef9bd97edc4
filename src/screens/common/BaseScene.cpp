#include "screens/common/BaseScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "core/GameHub.h"
#include "screens/common/BaseController.h"
#include "screens/common/BaseSounds.h"
#include "screens/common/Look.h"
#include "ui/ButtonAnimation.h"
#include "ui/CountUp.h"
#include "ui/RadioButtonController.h"
#include "ui/ToggleSpriteSwap.h"

namespace {

// The languages' own names, in language-number order.
constexpr std::array<const char*, 5> LANGUAGE_NAMES = {"English", "Русский", "Deutsch", "Українська", "Español"};
constexpr std::array<const char*, 5> LANGUAGE_CODES = {"en", "ru", "de", "ua", "es"};

// A pill with an icon at the left and a number.
Label* Counter(const GameHub& hub, Engine& engine, Node* pill, const std::string& labelName, const std::string& iconFile) {
    LookBuild::Icon(hub, engine, pill, "Icon", iconFile, {0, 0.5f}, {20, 0}, {76, 76}, Look::COIN);
    Node* number = LookBuild::Text(pill, labelName, "0", Look::TEXT_COUNTER, Look::TEXT_ON_DARK, "", true);
    number->transform.Stretch(104, 8, 24, 8);
    auto* label = number->GetComponent<Label>();
    label->align = TextAlign::Left;
    return label;
}

// Counts the label's number to a new value with its pill pulsing.
CountUp* Counting(Label* label, Node* pill) {
    auto* count = label->GetNode().AddComponent<CountUp>();
    count->label = label;
    count->pulse = pill;
    return count;
}

Node* BodyText(Node* card, const std::string& name, const std::string& text, const std::string& key, float top,
               float height) {
    Node* node = LookBuild::Text(card, name, text, Look::TEXT_BODY, Look::TEXT_ON_LIGHT, key);
    node->transform.anchorMin = {0, 1};
    node->transform.anchorMax = {1, 1};
    node->transform.pivot = {0.5f, 1};
    node->transform.anchoredPosition = {0, -top};
    node->transform.sizeDelta = {-2 * 60.0f, height};
    return node;
}

// A labelled on/off switch of the settings card, its top `top` units below the
// card's top: the label "<name>Label" at the left, the switch "<name>Button"
// at the right, drawn as the sound switch is but without its speaker.
ToggleSpriteSwap* SwitchRow(const GameHub& hub, Engine& engine, Node* card, const std::string& name, const std::string& text,
                            const std::string& key, float top, std::function<void(bool)> flipped) {
    Node* label = LookBuild::Text(card, name + "Label", text, Look::TEXT_BODY, Look::TEXT_ON_LIGHT, key);
    label->transform.Place({0, 1}, {70, top}, {560, 130});
    label->GetComponent<Label>()->align = TextAlign::Left;
    label->GetComponent<Label>()->shrinkToFit = true;
    const Sprite on = LookBuild::Picture(hub, engine, "toggle_on.png", Look::BLUE);
    Node* button = LookBuild::Button(card, name + "Button", {1, 1}, {-70, top}, {220, 130}, on, on, "", "", {});
    button->GetComponent<ButtonAnimation>()->enabled = false;
    auto* toggle = button->AddComponent<ToggleSpriteSwap>();
    toggle->targetImage = button->GetComponent<Image>();
    toggle->onSprite = on;
    toggle->offSprite = LookBuild::Picture(hub, engine, "toggle_off.png", Look::GREY);
    toggle->isOn = false;
    toggle->Subscribe(std::move(flipped));
    return toggle;
}

// Keeps the bar's row of controls below a cut-out: the bar itself grows by
// only part of the cut-out, so on a deep one the row hangs below the bar, with
// a background of the bar's colour that makes the two look like one.
class BelowCutOut : public Component {
public:
    Node* bar = nullptr;
    void Layout() override {
        const float inset = GetEngine().Screen().safeAreaInsets.y;
        const Rect b = bar->CanvasRect();
        const float height = GetNode().transform.sizeDelta.y;
        const float room = b.y + b.h - height - (inset > 0 ? inset + 6 : 0);
        GetNode().transform.anchoredPosition.y = std::min(DEFAULT_BOTTOM, room);
    }
    static constexpr float DEFAULT_BOTTOM = 10;
};

}  // namespace

void BaseScene::BuildTopBar(Engine& engine, Node* screen, BaseControllerCore& c, BaseView& view,
                            const BaseSceneOptions& options) {
    GameHub& hub = c.hub;
    Node* bar = screen->AddChild("TopPanel");
    // Anchored at the top, centred pivot: growing it keeps its top edge in place
    // when it also moves down by half of what it grew (the controller's start).
    bar->transform.anchorMin = {0, 1};
    bar->transform.anchorMax = {1, 1};
    bar->transform.pivot = {0.5f, 0.5f};
    bar->transform.sizeDelta = {0, Look::TOP_BAR_HEIGHT};
    bar->transform.anchoredPosition = {0, -Look::TOP_BAR_HEIGHT / 2};
    bar->AddComponent<Image>(Sprite::Plain("topBar", Look::TOP_BAR));
    view.topPanel = bar;

    // The row of controls sits at the bar's bottom, so a taller bar keeps it
    // clear of a cut-out above.
    Node* row = bar->AddChild("Row");
    row->transform.anchorMin = {0, 0};
    row->transform.anchorMax = {1, 0};
    row->transform.pivot = {0.5f, 0};
    row->transform.sizeDelta = {0, ROW_HEIGHT + 16};
    row->transform.anchoredPosition = {0, BelowCutOut::DEFAULT_BOTTOM};
    row->AddComponent<Image>(Sprite::Plain("topBar", Look::TOP_BAR))->raycastTarget = false;
    row->AddComponent<BelowCutOut>()->bar = bar;

    float left = Look::MARGIN;
    if (options.backButton) {
        Node* back = LookBuild::Button(row, "BackButton", {0, 0.5f}, {left, 0}, {120, 120},
                                       Sprite::Rounded("iconButton", 60, Look::COUNTER_BACK),
                                       Sprite::Rounded("iconButtonPressed", 60, Look::BLUE), "", "", {});
        LookBuild::Icon(hub, engine, back, "Icon", "back.png", {0.5f, 0.5f}, {0, 0}, {72, 72}, Look::TEXT_ON_DARK);
        LookBuild::OnTap(back, [&c] { c.Back(); });
        left += 120 + 24;
    }

    Node* scorePill = row->AddChild("ScorePill");
    scorePill->transform.Place({0, 0.5f}, {left, 0}, {SCORE_WIDTH, ROW_HEIGHT});
    scorePill->AddComponent<Image>(Look::Counter());
    view.scores = Counter(c.hub, engine, scorePill, "Scores", "star.png");
    view.scoresCount = Counting(view.scores, scorePill);

    Node* settings = LookBuild::Button(row, "SettingsButton", {1, 0.5f}, {-Look::MARGIN, 0}, {120, 120},
                                       Sprite::Rounded("iconButton", 60, Look::COUNTER_BACK),
                                       Sprite::Rounded("iconButtonPressed", 60, Look::BLUE), "", "", {});
    LookBuild::Icon(hub, engine, settings, "Icon", "gear.png", {0.5f, 0.5f}, {0, 0}, {80, 80}, Look::TEXT_ON_DARK);
    LookBuild::OnTap(settings, [&c] { c.OpenSettings(); });

    // The coins open the shop: the "+" says where more come from.
    Node* coins = LookBuild::Button(row, "CoinsButton", {1, 0.5f}, {-Look::MARGIN - 120 - 24, 0},
                                    {COINS_WIDTH, ROW_HEIGHT + 8}, Look::Counter(), Sprite::Rounded("counterPressed", 40, Look::BLUE),
                                    "", "", {});
    view.money = Counter(c.hub, engine, coins, "Money", "coin.png");
    view.moneyCount = Counting(view.money, coins);
    view.coinIcon = coins->FindChild("Icon");
    LookBuild::Icon(hub, engine, coins, "Plus", "plus.png", {1, 0.5f}, {-16, 0}, {72, 72}, Look::GREEN);
    view.money->GetNode().transform.Stretch(104, 8, 96, 8);
    LookBuild::OnTap(coins, [&c] { c.OpenShop(); });

    view.buttonAudio = GameSounds::Of(hub, engine).button;
}

void BaseScene::BuildPanels(Engine& engine, Node* screen, BaseControllerCore& c, BaseView& view) {
    GameHub& hub = c.hub;
    // ---- settings ----
    // The card is taller than its first rows need: the motion and music
    // switches sit below the language buttons.
    Node* settings = LookBuild::Panel(screen, "SettingsPanel", {940, 1460}, "Settings", "settings");
    Node* card = settings->Find("Card");
    LookBuild::OnTap(LookBuild::CloseButton(card, "CloseSettings"), [&c] { c.CloseSettings(); });

    Node* soundLabel = LookBuild::Text(card, "SoundLabel", "Sound", Look::TEXT_TITLE, Look::TEXT_ON_LIGHT, "sound");
    soundLabel->transform.Place({0, 1}, {70, -190}, {440, 130});
    soundLabel->GetComponent<Label>()->align = TextAlign::Left;
    // The switch is one picture: a blue pill with the knob right (on) or a grey
    // one with the knob left (off).
    const Sprite on = LookBuild::Picture(hub, engine, "switch_on.png", Look::BLUE);
    Node* audio = LookBuild::Button(card, "AudioButton", {1, 1}, {-70, -190}, {220, 130}, on, on, "", "", {});
    // The switch flips its own picture; the look of a pressed button would fight it.
    audio->GetComponent<ButtonAnimation>()->enabled = false;
    auto* toggle = audio->AddComponent<ToggleSpriteSwap>();
    toggle->targetImage = audio->GetComponent<Image>();
    toggle->onSprite = on;
    toggle->offSprite = LookBuild::Picture(hub, engine, "switch_off.png", Look::GREY);
    toggle->isOn = true;
    toggle->Subscribe([&c](bool) { c.AvoidAudio(); });
    view.audioButton = toggle;

    Node* languageLabel =
        LookBuild::Text(card, "LanguageLabel", "Language", Look::TEXT_TITLE, Look::TEXT_ON_LIGHT, "language");
    languageLabel->transform.Place({0.5f, 1}, {0, -380}, {820, 100});

    auto* group = card->AddComponent<RadioButtonController>();
    view.languageRadioButtonController = group;
    view.languageButtons.clear();
    for (int n = 0; n < 5; ++n) {
        const float x = n % 2 == 0 ? -205.0f : 205.0f;
        const float y = -500.0f - 150.0f * static_cast<float>(n / 2);
        Node* button = LookBuild::Button(card, std::string("Lang_") + LANGUAGE_CODES[static_cast<size_t>(n)],
                                         {0.5f, 1}, {n == 4 ? 0 : x, y}, {390, 124}, Look::LanguageButton(),
                                         Look::LanguageButtonSelected(), LANGUAGE_NAMES[static_cast<size_t>(n)], "",
                                         Look::TEXT_ON_LIGHT);
        button->GetComponentInChildren<Label>()->fontSize = Look::TEXT_BODY;
        LookBuild::OnTap(button, [&c, n] { c.ChooseLanguage(n); });
        group->buttons.push_back(button->GetComponent<Button>());
        view.languageButtons.push_back(button->GetComponent<ButtonAnimation>());
    }

    view.reduceMotionButton = SwitchRow(c.hub, engine, card, "ReduceMotion", "Reduce motion", "reduceMotion", -960,
                                        [&c](bool on) { c.SetReduceMotion(on); });
    view.musicButton =
        SwitchRow(c.hub, engine, card, "Music", "Music", "music", -1110, [&c](bool on) { c.SetMusic(on); });

    Node* privacy = LookBuild::Button(card, "PrivacyPolicy", {0.5f, 0}, {0, 60}, {820, 120},
                                      Sprite::Rounded("link", 60, Look::PANEL), Sprite::Rounded("linkPressed", 60, Look::BLUE),
                                      "Privacy policy", "privacyPolicy", Look::BLUE);
    privacy->GetComponentInChildren<Label>()->fontSize = Look::TEXT_BODY;
    LookBuild::OnTap(privacy, [&c] {
        c.PlayButtonSound();
        c.OpenPrivacyPolicy();
    });
    view.settingsPanel = settings;

    // ---- shop: coins for a video; the game sells nothing for money ----
    Node* shop = LookBuild::Panel(screen, "ShopPanel", {920, 980}, "Shop", "shopTitle");
    card = shop->Find("Card");
    LookBuild::OnTap(LookBuild::CloseButton(card, "CloseShop"), [&c] { c.CloseShop(); });
    LookBuild::Icon(hub, engine, card, "Coins", "coin.png", {0.5f, 1}, {0, -180}, {200, 200}, Look::COIN);
    BodyText(card, "ShopText", "Watch a short video and get 30 coins!", "shopVideoText", 410, 200);
    Node* video = LookBuild::Button(card, "ShopVideo", {0.5f, 0}, {0, 110}, {640, 150}, Look::ButtonVideo(),
                                    Look::ButtonVideoPressed(), "Watch video", "shopVideoButton", Look::TEXT_ON_DARK);
    video->Find("Text")->transform.Stretch(130, 8, 40, 8);
    LookBuild::Icon(hub, engine, video, "Icon", "play.png", {0, 0.5f}, {56, 0}, {72, 72}, Look::TEXT_ON_DARK);
    LookBuild::OnTap(video, [&c] { c.ShowRewardedVideo(); });
    view.shopPanel = shop;

    // ---- no video ready ----
    Node* noVideo = LookBuild::Panel(screen, "NoVideoPanel", {900, 760}, "No video", "noVideoTitle");
    card = noVideo->Find("Card");
    LookBuild::OnTap(LookBuild::CloseButton(card, "CloseNoVideo"), [&c] { c.CloseNoVideoPanel(); });
    BodyText(card, "NoVideoText", "There is no video right now. Please try again later.", "noVideoText", 190, 260);
    Node* ok = LookBuild::Button(card, "NoVideoOk", {0.5f, 0}, {0, 140}, {440, 140}, Look::Button(),
                                 Look::ButtonPressed(), "OK", "ok", Look::BUTTON_NORMAL_TEXT);
    LookBuild::OnTap(ok, [&c] { c.CloseNoVideoPanel(); });
    view.noVideoPanel = noVideo;
}
