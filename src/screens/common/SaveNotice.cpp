/*
 * Shows save messages on a strip that outlives scene changes, and drives the repeated saving while
 * saves fail. The installer builds the nodes once and hands them to a driver on the root, which
 * polls the save code every frame. Showing a message and retrying run on separate timers, so
 * retries go on after the strip has gone.
 */
#include "screens/common/SaveNotice.h"

#include <string>

#include "core/GameHub.h"
#include "core/GameSaveIo.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/common/Look.h"
#include "ui/LocalizedText.h"

namespace {

constexpr const char* NODE_NAME = "SaveNotice";
constexpr float SHOWN_SECONDS = 6;
constexpr float RETRY_SECONDS = 5;

struct NoticeText {
    const char* key;
    const char* english;  // until a language is loaded
};

NoticeText TextOf(SaveNotice notice) {
    switch (notice) {
    case SaveNotice::RestoredFromBackup:
        return {"saveRestored", "Your progress was damaged and has been restored from the last copy."};
    case SaveNotice::Lost:
        return {"saveLost", "Your progress could not be read and starts again."};
    case SaveNotice::CannotSave:
    case SaveNotice::None:
        break;
    }
    // None also ends up here, so the caller has to filter it out first.
    return {"saveFailed", "Progress cannot be saved. Free some space; the game keeps trying."};
}

class SaveNoticeDriver : public Behaviour {
public:
    explicit SaveNoticeDriver(GameHub& hub) : hub(hub) {}

    GameHub& hub;
    Node* strip = nullptr;
    Node* text = nullptr;

    void Update() override {
        // Unscaled time keeps both timers running at real speed whatever the game's time scale.
        const float dt = GetEngine().Time().unscaledDeltaTime;
        if (const SaveNotice notice = TakeSaveNotice(); notice != SaveNotice::None) {
            const NoticeText shown = TextOf(notice);
            // The English text goes in first, so that a translation set by the next step is not
            // overwritten.
            if (auto* label = text->GetComponent<Label>())
                label->text = shown.english;
            if (auto* localized = text->GetComponent<LocalizedText>())
                localized->UpdateText(shown.key);
            strip->SetActive(true);
            // A new notice replaces the one on show and starts the full 6 seconds again.
            left_ = SHOWN_SECONDS;
        }
        if (left_ > 0) {
            GetNode().SetAsLastSibling();  // above the screen loaded since
            left_ -= dt;
            if (left_ <= 0)
                strip->SetActive(false);
        }
        if (SaveIsFailing()) {
            sinceRetry_ += dt;
            // The first retry comes 5 seconds into a failure, not at once; a recovery resets the
            // wait.
            if (sinceRetry_ >= RETRY_SECONDS) {
                sinceRetry_ = 0;
                hub.SaveUserData();
            }
        } else {
            sinceRetry_ = 0;
        }
    }

private:
    float left_ = 0;
    float sinceRetry_ = 0;
};

}  // namespace

void InstallSaveNotice(GameHub& hub, Engine& engine) {
    Node* root = engine.CreateNode(NODE_NAME);
    root->transform.Stretch();
    Node* strip = root->AddChild("Strip");
    strip->transform.Place({0.5f, 0}, {0, 260}, {980, 180});
    auto* shade = strip->AddComponent<Image>(Sprite::Rounded("saveNotice", 36), Color{30, 36, 52, 235});
    shade->raycastTarget = false;
    Node* text = LookBuild::Text(strip, "Text", "", 40, Color{255, 255, 255, 255}, "saveFailed");
    text->transform.Place({0.5f, 0.5f}, {0, 0}, {920, 150});
    strip->SetActive(false);
    // The driver sits on the root and not on the strip, because it hides the strip and must keep
    // updating. The hub is held by reference and has to outlive this node.
    auto* driver = root->AddComponent<SaveNoticeDriver>(hub);
    driver->strip = strip;
    driver->text = text;
    engine.KeepAcrossLoads(root);
}
