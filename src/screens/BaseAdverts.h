#pragma once
// What the screens ask of the advertising part: whether a rewarded video is
// ready, and showing one that pays a given amount. Both go to Game::adEngine;
// without one (tests of a screen alone) no video is ever ready.

#include <cstdint>

bool IsRewardedVideoReady();
void ShowRewardedVideoFor(int32_t reward);
