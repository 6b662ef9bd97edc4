#include "screens/common/BaseAdverts.h"

#include "ads/AdEngine.h"
#include "core/Game.h"

namespace {

RewardedVideos* replacement = nullptr;

}  // namespace

void SetRewardedVideosForTests(RewardedVideos* videos) { replacement = videos; }

bool IsRewardedVideoReady() {
    if (replacement)
        return replacement->IsRewardedVideoLoaded();
    return Game::adEngine && Game::adEngine->IsRewardedVideoLoaded();
}

void ShowRewardedVideoFor(int32_t reward) {
    if (replacement)
        replacement->ShowRewardedVideo(reward);
    else if (Game::adEngine)
        Game::adEngine->ShowRewardedVideo(reward);
}
