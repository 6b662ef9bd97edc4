#pragma once
// What the screens ask of the advertising part: whether a rewarded video is
// ready, and showing one that pays a given amount. By default both go to
// Game::adEngine (without one no video is ever ready); tests put their own
// source in place with SetRewardedVideosForTests.

#include <cstdint>

class RewardedVideos {
public:
    virtual ~RewardedVideos() = default;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void ShowRewardedVideo(int32_t reward) = 0;
};

bool IsRewardedVideoReady();
void ShowRewardedVideoFor(int32_t reward);

// nullptr goes back to the advertising part.
void SetRewardedVideosForTests(RewardedVideos* videos);
