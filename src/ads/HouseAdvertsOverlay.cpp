// The overlay of the house adverts: one top-level node kept across scene
// loads and drawn over every scene, with the banner strip and the two
// full-screen cards. Its behaviour advances the adverts every frame and shows
// what they are doing.
#include <cmath>
#include <string>

#include "ads/HouseAdvertsCore.h"
#include "ads/HouseMessages.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace {

constexpr Color BANNER_COLOR{255, 244, 214, 255};
constexpr Color CARD_COLOR{24, 52, 88, 255};
constexpr Color TEXT_DARK{40, 40, 40, 255};
constexpr Color TEXT_LIGHT{255, 255, 255, 255};
constexpr Color ACCENT{255, 196, 60, 255};

Label* AddLabel(Node* parent, const char* name, float size, Color color, bool bold) {
    Node* n = parent->AddChild(name);
    auto* label = n->AddComponent<Label>(std::string(), size, color);
    label->bold = bold;
    label->shrinkToFit = true;
    return label;
}

Node* AddCloseButton(Node* card, const char* text, const std::shared_ptr<HouseAdvertsCore>& core) {
    Node* close = card->AddChild("Close");
    close->transform.Place({1, 1}, {-110, -110}, {160, 160});
    close->AddComponent<Image>(Sprite::Rounded("houseClose", 80), Color{255, 255, 255, 60});
    Label* label = AddLabel(close, "Text", 72, TEXT_LIGHT, true);
    label->GetNode().transform.Stretch();
    label->text = text;
    // The listener holds the core weakly so the button doesn't prolong its life; the locked copy
    // keeps it alive while CloseShowing runs the advert's handlers.
    std::weak_ptr<HouseAdvertsCore> weak = core;
    close->AddComponent<Button>()->AddListener([weak] {
        if (auto c = weak.lock())
            c->CloseShowing();
    });
    return close;
}

Node* AddCard(Node* root, const char* name) {
    Node* card = root->AddChild(name);
    card->transform.Stretch();
    card->AddComponent<Image>(Sprite::Plain("houseCard"), CARD_COLOR);
    // Cards start hidden; Render turns one on when the core has an advert of its kind in
    // `showing`.
    card->SetActive(false);
    return card;
}

// Drives the house adverts from the overlay's root node: each frame it moves the core on by the
// game's delta time, then makes the nodes match the core's state. Its share of the core keeps that
// state alive for as long as the overlay exists, even after the provider is gone.
class HouseAdvertsDriver : public Component {
public:
    explicit HouseAdvertsDriver(std::shared_ptr<HouseAdvertsCore> core) : core_(std::move(core)) {}
    // Clears the pointer only if it still names this node, so that a newer overlay isn't
    // forgotten; with it null, the next Initialize builds one again.
    ~HouseAdvertsDriver() override {
        if (core_->overlay == node_)
            core_->overlay = nullptr;
    }

    void Start() override {
        Node& root = GetNode();
        node_ = &root;
        // These names must match those in the Build functions, since Render uses the nodes without
        // a null check.
        banner_ = root.FindChild("HouseBanner");
        interstitial_ = root.FindChild("HouseInterstitial");
        video_ = root.FindChild("HouseRewardedVideo");
        Render();
    }

    void Update() override {
        // Tick comes first, so an advert that loads or ends in this frame is drawn in its new
        // state right away.
        core_->Tick(GetEngine().Time().deltaTime);
        Render();
    }

    void OnSceneLoaded(const std::string& /*scene*/) override { GetNode().SetAsLastSibling(); }

    // Set by BuildHouseOverlay as well as by Start, so the destructor can compare it even if Start
    // never ran.
    Node* node_ = nullptr;

private:
    void Render() {
        Node& root = GetNode();
        // Over whatever the scene added after the overlay.
        if (root.Parent() && root.SiblingIndex() != static_cast<int>(root.Parent()->ChildCount()) - 1)
            root.SetAsLastSibling();
        // Looked up every frame, so the headings follow a change of language; the advert's own
        // message stays as picked at load.
        const HouseTexts& texts = HouseTextsFor(core_->Language());

        // With several visible loaded banners the last one registered wins, because there is only
        // one strip to draw on.
        const HouseAdState* shownBanner = nullptr;
        for (const HouseAdState* ad : core_->ads)
            if (ad->kind == HouseAdKind::Banner && ad->visible && ad->phase == HousePhase::Loaded)
                shownBanner = ad;
        banner_->SetActive(shownBanner != nullptr);
        if (shownBanner) {
            banner_->transform.anchoredPosition.y = GetEngine().Screen().safeAreaInsets.h;
            banner_->FindChild("Text")->GetComponent<Label>()->text = shownBanner->message;
        }

        const HouseAdState* shown = core_->showing;
        const bool card = shown && shown->kind == HouseAdKind::Interstitial;
        const bool video = shown && shown->kind == HouseAdKind::Video;
        interstitial_->SetActive(card);
        video_->SetActive(video);
        if (card) {
            interstitial_->FindChild("Heading")->GetComponent<Label>()->text = texts.advertHeading;
            interstitial_->FindChild("Text")->GetComponent<Label>()->text = shown->message;
            // The same test as in CloseShowing, so the button appears just when it works: with a
            // delay of 2 it is hidden at 1.9 seconds and there at 2.0.
            interstitial_->FindChild("Close")->SetActive(shown->elapsed >= core_->settings.closeDelaySeconds);
        }
        if (video) {
            // For a 5-second video at 3.2 seconds, 1.8 are left: rounding up shows 2, and the bar
            // is filled to 1 - 1.8 / 5 = 0.64.
            const double left = std::max(0.0, core_->settings.videoSeconds - shown->elapsed);
            video_->FindChild("Heading")->GetComponent<Label>()->text = texts.videoHeading;
            video_->FindChild("Text")->GetComponent<Label>()->text = shown->message;
            video_->FindChild("Countdown")->GetComponent<Label>()->text =
                std::to_string(static_cast<int>(std::ceil(left)));
            Node* bar = video_->FindChild("Progress")->FindChild("Fill");
            // The settings allow a length of 0; the division is then skipped and the bar drawn
            // full.
            const double total = core_->settings.videoSeconds;
            bar->transform.anchorMax.x = total > 0 ? static_cast<float>(1 - left / total) : 1.0f;
        }
    }

    std::shared_ptr<HouseAdvertsCore> core_;
    Node* banner_ = nullptr;
    Node* interstitial_ = nullptr;
    Node* video_ = nullptr;
};

void BuildBanner(Node* root) {
    Node* banner = root->AddChild("HouseBanner");
    RectTransform& t = banner->transform;
    // Anchored to both bottom corners with no extra width, the strip spans its parent; with the
    // pivot on the lower edge, Render can lift it by anchoredPosition.y alone.
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 0};
    t.pivot = {0.5f, 0};
    t.sizeDelta = {0, HouseAdverts::BANNER_HEIGHT};
    t.anchoredPosition = {0, 0};
    // The house banner does nothing when tapped, so taps go on to whatever of
    // the screen lies under it.
    banner->AddComponent<Image>(Sprite::Plain("houseBanner"), BANNER_COLOR)->raycastTarget = false;
    Label* text = AddLabel(banner, "Text", 40, TEXT_DARK, false);
    text->GetNode().transform.Stretch(40, 16, 40, 16);
    banner->SetActive(false);
}

void BuildCardTexts(Node* card, float headingTop) {
    Label* heading = AddLabel(card, "Heading", 48, ACCENT, true);
    heading->GetNode().transform.Place({0.5f, 1}, {0, headingTop}, {900, 120});
    Label* text = AddLabel(card, "Text", 72, TEXT_LIGHT, true);
    text->GetNode().transform.Place({0.5f, 0.5f}, {0, 80}, {900, 700});
}

void BuildInterstitial(Node* root, const std::shared_ptr<HouseAdvertsCore>& core) {
    Node* card = AddCard(root, "HouseInterstitial");
    BuildCardTexts(card, -320);
    AddCloseButton(card, "\xC3\x97", core)->SetActive(false);  // a multiplication sign as the cross
}

void BuildVideo(Node* root, const std::shared_ptr<HouseAdvertsCore>& core) {
    Node* card = AddCard(root, "HouseRewardedVideo");
    BuildCardTexts(card, -320);
    Label* countdown = AddLabel(card, "Countdown", 160, ACCENT, true);
    countdown->GetNode().transform.Place({0.5f, 0}, {0, 520}, {400, 220});
    Node* progress = card->AddChild("Progress");
    progress->transform.Place({0.5f, 0}, {0, 360}, {800, 24});
    progress->AddComponent<Image>(Sprite::Rounded("houseProgress", 12), Color{255, 255, 255, 50});
    Node* fill = progress->AddChild("Fill");
    fill->transform.Stretch();
    // No width at the start; Render widens the bar by moving anchorMax.x from 0 towards 1.
    fill->transform.anchorMax = {0, 1};
    fill->AddComponent<Image>(Sprite::Rounded("houseProgressFill", 12), ACCENT);
    // Left active, since a video may be closed at any moment, though closing it early pays
    // nothing.
    AddCloseButton(card, "\xC3\x97", core);
}

}  // namespace

Node* BuildHouseOverlay(const std::shared_ptr<HouseAdvertsCore>& core) {
    Engine& engine = core->engine;
    Node* root = engine.CreateNode(HouseAdverts::ROOT_NAME);
    root->transform.Stretch();
    BuildBanner(root);
    BuildInterstitial(root, core);
    BuildVideo(root, core);
    auto* driver = root->AddComponent<HouseAdvertsDriver>(core);
    driver->node_ = root;
    engine.KeepAcrossLoads(root);
    // While a full-screen card is up, the back key belongs to it: it closes the
    // card when its close button would (a video at once, unpaid), and the screen
    // under the card never sees the key.
    std::weak_ptr<HouseAdvertsCore> weak = core;
    // The hook holds the core weakly and does nothing once the core is gone.
    engine.AddFrameHook([weak] {
        auto c = weak.lock();
        if (!c || !c->showing || !c->engine.GetInput().BackPressed())
            return;
        // Taken before the test below, so a back press during the close delay is swallowed too.
        c->engine.TakeKey("back");
        const bool closable = c->showing->kind == HouseAdKind::Video ||
                              c->showing->elapsed >= c->settings.closeDelaySeconds;
        if (closable)
            c->CloseShowing();
    });
    return root;
}
