#include "screens/BaseAdverts.h"

#include "core/Game.h"

namespace {

RewardedVideos* replacement = nullptr;

}  // namespace

void SetRewardedVideosForTests(RewardedVideos* videos) { replacement = videos; }

// The advertising part may be missing from a build of the screens alone; then
// no video is ever ready.
#if __has_include("ads/AdEngine.h")
#include "ads/AdEngine.h"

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
#else
bool IsRewardedVideoReady() { return replacement && replacement->IsRewardedVideoLoaded(); }

void ShowRewardedVideoFor(int32_t reward) {
    if (replacement)
        replacement->ShowRewardedVideo(reward);
}
#endif
