/*
 * Stores two callbacks in the hub. One builds a content client from the hub's values at the moment
 * it is called, with a listing callback that leads back into the progress record and saves it; the
 * other asks the client the hub holds.
 */
#include "remote/RemoteContentHooks.h"

#include "core/GameHub.h"
#include "engine/services/WebRequests.h"
#include "remote/RemoteContent.h"

void RecordListedSetsOnDevice(GameHub& hub, const std::vector<int32_t>& onDevice) {
    if (!hub.userData)
        return;
    UserData& userData = *hub.userData;
    if (!userData.remoteContent)
        userData.remoteContent.emplace();
    for (int32_t set : onDevice)
        userData.remoteContent->Add(set);
    hub.SaveUserData();
}

void InstallRemoteContent(GameHub& hub, IWebRequests& web) {
    // Hub and web facility are captured by reference, so both must outlive this hook.
    hub.hooks.makeRemoteContent = [&hub, &web] {
        RemoteContentConfig config;
        config.bucket = hub.platform.settings.bucket;
        config.persistentDataPath = hub.platform.persistentDataPath;
        config.language = hub.lang;
        // Without game data the config keeps its own default.
        if (hub.data)
            config.firstRemoteSet = hub.data->complectsCount;
        return std::make_shared<RemoteContent>(
            web, config, [&hub](const std::vector<int32_t>& onDevice) { RecordListedSetsOnDevice(hub, onDevice); });
    };
    hub.hooks.isComplectDownloaded = [&hub](const std::string& complect) {
        return hub.remoteContent && hub.remoteContent->IsDownloaded(complect);
    };
}
