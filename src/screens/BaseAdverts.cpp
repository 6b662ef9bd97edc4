#include "screens/BaseAdverts.h"

#include "core/Game.h"

// The advertising part may be missing from a build of the screens alone; then
// no video is ever ready.
#if __has_include("ads/AdEngine.h")
#include "ads/AdEngine.h"

bool IsRewardedVideoReady() { return Game::adEngine && Game::adEngine->IsRewardedVideoLoaded(); }

void ShowRewardedVideoFor(int32_t reward) {
    if (Game::adEngine)
        Game::adEngine->ShowRewardedVideo(reward);
}
#else
bool IsRewardedVideoReady() { return false; }
void ShowRewardedVideoFor(int32_t) {}
#endif
