#include "remote/RemoteContentHooks.h"

#include "core/Game.h"
#include "engine/services/WebRequests.h"
#include "remote/RemoteContent.h"

void RecordListedSetsOnDevice(const std::vector<int32_t>& onDevice) {
    if (!Game::userData)
        return;
    UserData& userData = *Game::userData;
    if (!userData.remoteContent)
        userData.remoteContent.emplace();
    for (int32_t set : onDevice)
        userData.remoteContent->Add(set);
    Game::SaveUserData();
}

void InstallRemoteContent(IWebRequests& web) {
    Game::hooks.makeRemoteContent = [&web] {
        RemoteContentConfig config;
        config.bucket = Game::platform.settings.bucket;
        config.persistentDataPath = Game::platform.persistentDataPath;
        config.language = Game::lang;
        if (Game::data)
            config.firstRemoteSet = Game::data->complectsCount;
        return std::make_shared<RemoteContent>(web, config, RecordListedSetsOnDevice);
    };
    Game::hooks.isComplectDownloaded = [](const std::string& complect) {
        return Game::remoteContent && Game::remoteContent->IsDownloaded(complect);
    };
}
