/*
 * Picks the source of rewarded videos anew at each call: the replacement while one is set,
 * otherwise the hub's adEngine. With neither, nothing is ready and a request to show does nothing.
 */
#include "screens/common/BaseAdverts.h"

#include "ads/AdEngine.h"
#include "core/Game.h"
#include "core/GameHub.h"

namespace {

RewardedVideos* replacement = nullptr;

}  // namespace

void SetRewardedVideosForTests(RewardedVideos* videos) { replacement = videos; }

bool IsRewardedVideoReady(GameHub& hub) {
    if (replacement)
        return replacement->IsRewardedVideoLoaded();
    return hub.adEngine && hub.adEngine->IsRewardedVideoLoaded();
}

void ShowRewardedVideoFor(GameHub& hub, int32_t reward) {
    if (replacement)
        replacement->ShowRewardedVideo(reward);
    else if (hub.adEngine)
        hub.adEngine->ShowRewardedVideo(reward);
}
