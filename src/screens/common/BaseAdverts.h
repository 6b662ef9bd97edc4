#pragma once
// What the screens ask of the advertising part: whether a rewarded video is
// ready, and showing one that pays a given amount. By default both go to
// the hub's adEngine (without one no video is ever ready); tests put their own
// source in place with SetRewardedVideosForTests.

#include <cstdint>

class GameHub;

class RewardedVideos {
public:
    virtual ~RewardedVideos() = default;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void ShowRewardedVideo(int32_t reward) = 0;
};

bool IsRewardedVideoReady(GameHub& hub);
void ShowRewardedVideoFor(GameHub& hub, int32_t reward);

// nullptr goes back to the advertising part.
void SetRewardedVideosForTests(RewardedVideos* videos);
