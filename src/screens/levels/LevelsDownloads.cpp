// The levels screen's download batch and its buy panels (LevelsController.h).

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "remote/RemoteContent.h"
#include "rules/GameEngine.h"
#include "screens/common/BaseSounds.h"
#include "screens/levels/LevelsController.h"

namespace {

// Records a set just downloaded while the levels screen shows it.
void RecordDownloaded(GameHub& hub, const std::string& complect) {
    try {
        hub.UpdateLevel(complect);
    } catch (const std::exception& e) {
        Log::Error(std::string("Downloaded set not recorded: ") + e.what());
    }
}

// A transfer outlives the levels screen. When the screen has gone by the time
// it completes, the set is recorded as downloaded at once, so its archive
// never lies on the device unrecorded; nothing current changes, as the puzzle
// may be open on another level. The next visit of the levels screen opens it
// (OpenSetsDownloadedWhileAway) as a completion on the screen would have.
void RecordDownloadedWhileAway(GameHub& hub, const std::string& complect) {
    int32_t set = 0;
    const char* end = complect.data() + complect.size();
    auto [ptr, ec] = std::from_chars(complect.data(), end, set);
    if (!hub.userData || complect.empty() || ec != std::errc() || ptr != end) {
        Log::Error("Downloaded set \"" + complect + "\" not recorded");
        return;
    }
    if (!hub.userData->remoteContent)
        hub.userData->remoteContent.emplace();
    hub.userData->remoteContent->Add(set);
    hub.SaveUserData();
    Log::Info("Set " + complect + " downloaded while the levels screen was closed; recorded");
}

}  // namespace

void LevelsController::DownloadContent() {
    PlayButtonSound();
    if (remoteContent.empty() || !hub.remoteContent)
        return;
    downloadCount = static_cast<int32_t>(std::min<size_t>(BATCH_MAX, remoteContent.size()));
    downloading = true;
    cancel = false;
    downloadResult = 0;
    ++batch_;
    ShowDownloadFailed(false);
    if (view.downloaded)
        view.downloaded->text = "0/" + std::to_string(downloadCount);
    if (view.percentDone)
        view.percentDone->text = "0%";
    if (view.downloadingPanel)
        view.downloadingPanel->SetActive(true);
    StartBatchDownload();
}

void LevelsController::StartBatchDownload() {
    const std::string name = remoteContent.front();
    const int batch = batch_;
    std::weak_ptr<bool> alive = alive_;
    hub.remoteContent->DownloadComplect(
        name,
        [this, alive, name, batch, hub = &hub] {
            // The screen, and so `this`, may be gone: only the hub is used then.
            if (alive.expired())
                RecordDownloadedWhileAway(*hub, name);
            else
                SuccessDownload(name, batch);
        },
        [this, alive, batch] {
            if (!alive.expired())
                FailedDownload(batch);
        });
}

void LevelsController::SuccessDownload(const std::string& complect, int batch) {
    try {
        // The completion names its own set: after a cancel and a new batch, an
        // older transfer still records exactly what it fetched.
        auto it = std::find(remoteContent.begin(), remoteContent.end(), complect);
        if (it != remoteContent.end()) {
            remoteContent.erase(it);
            RecordDownloaded(hub, complect);
        }
        if (batch != batch_ || cancel) {
            downloaded = true;   // the list shows the new set once no batch runs
            return;
        }
        ++downloadResult;
        if (downloadResult >= downloadCount || remoteContent.empty()) {
            downloaded = true;
            downloading = false;
            if (view.downloadingPanel)
                view.downloadingPanel->SetActive(false);
        } else {
            StartBatchDownload();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Downloaded set not recorded: ") + e.what());
    }
}

void LevelsController::FailedDownload(int batch) {
    if (batch != batch_ || cancel)
        return;
    // The panel stays, says that the download failed and offers a retry.
    downloading = false;
    if (downloadResult > 0)
        downloaded = true;
    ShowDownloadFailed(true);
}

void LevelsController::ShowDownloadFailed(bool failed) {
    downloadFailed = failed;
    if (view.downloadFailed)
        view.downloadFailed->SetActive(failed);
    if (view.retryButton)
        view.retryButton->SetActive(failed);
    if (view.percentDone)
        view.percentDone->GetNode().SetActive(!failed);
}

void LevelsController::RetryDownload() { DownloadContent(); }

void LevelsController::DownloadContent(int32_t complect) {
    if (!hub.remoteContent)
        return;
    if (view.downloaded)
        view.downloaded->text = "0/1";
    ShowDownloadFailed(false);
    if (view.downloadingPanel)
        view.downloadingPanel->SetActive(true);
    const std::string name = std::to_string(complect);
    std::weak_ptr<bool> alive = alive_;
    hub.remoteContent->DownloadComplect(
        name,
        [this, alive, name, hub = &hub] {
            if (alive.expired()) {
                RecordDownloadedWhileAway(*hub, name);
                return;
            }
            downloaded = true;
            if (view.downloadingPanel)
                view.downloadingPanel->SetActive(false);
            auto it = std::find(remoteContent.begin(), remoteContent.end(), name);
            if (it != remoteContent.end())
                remoteContent.erase(it);
            RecordDownloaded(*hub, name);
        },
        [this, alive] {
            if (!alive.expired())
                ShowDownloadFailed(true);
        });
}

void LevelsController::CancelDownload() {
    PlayButtonSound();
    downloading = false;
    cancel = true;
    ShowDownloadFailed(false);
    if (view.downloadingPanel)
        view.downloadingPanel->SetActive(false);
}

void LevelsController::BuyClosedLevel() {
    GameEngine* rules = hub.gameEngine.get();
    if (!rules)
        return;
    if (!rules->CheckAbilityToPay(LEVEL_PRICE)) {
        OpenShop();
        return;
    }
    const int32_t complect = currentComplect, level = currentLevel;
    CloseClosedLevelPanel();
    // The level must open before anything is paid: a missing or damaged
    // archive keeps the coins, and the tile stays closed.
    if (!rules->BuyClosedLevel(complect, level)) {
        Log::Error("Level " + std::to_string(level) + " of set " + std::to_string(complect) +
                   " cannot be opened; nothing was paid");
        if (view.notOpenedPanel)
            view.notOpenedPanel->SetActive(true);
        return;
    }
    rules->Pay(LEVEL_PRICE);
    if (currentButton) {
        currentButton->RemoveAllListeners();
        currentButton->AddListener([this, complect, level] { LoadGame(complect, level); });
    }
    if (currentFrame)
        currentFrame->sprite = view.lecelOpen;
    // What was bought is played at once; the coins are heard over the button.
    LoadGame(complect, level);
    GameSounds::Play(hub, GetEngine(), GameSound::Coins);
}

void LevelsController::BuyClosedComplect() {
    PlayButtonSound();
    GameEngine* rules = hub.gameEngine.get();
    if (!rules)
        return;
    if (!rules->CheckAbilityToPay(COMPLECT_PRICE)) {
        OpenShop();
        return;
    }
    const int32_t complect = currentComplect;
    CloseClosedComplectPanel();
    if (!rules->BuyClosedComplect(complect)) {
        Log::Error("Set " + std::to_string(complect) + " cannot be opened; nothing was paid");
        if (view.notOpenedPanel)
            view.notOpenedPanel->SetActive(true);
        return;
    }
    rules->Pay(COMPLECT_PRICE);
    if (downloadButton)
        downloadButton->Destroy();
    downloadButton = nullptr;
    DestroyLevels();
    BuildLevels();
    // The set's first level is played at once.
    LoadGame(complect, 0);
    GameSounds::Play(hub, GetEngine(), GameSound::Coins);
}

void LevelsController::CloseNotOpenedPanel() {
    PlayButtonSound();
    if (view.notOpenedPanel)
        view.notOpenedPanel->SetActive(false);
}
