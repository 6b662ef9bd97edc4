// The one-channel sound of the SDL backend on SDL's dummy audio device, which
// plays in real time without sound hardware.
#include "SdlTestSupport.h"

#include "engine/sdl/SdlAudio.h"

#include <SDL_mixer.h>

using namespace sdltest;

// Opens a new SdlAudio on the dummy driver for each test and reads SDL_mixer's own state to see
// what Load, Play, Stop and Free did. Without that driver the test is skipped, so the test bodies
// can rely on an open device.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen when SDL audio starts, so the hint has to come before the
        // constructor; the override priority also beats an SDL_AUDIODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        audio = std::make_unique<SdlAudio>(false);
        if (!audio->HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    void TearDown() override {
        audio.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlayingAClipReplacesTheOnePlaying) {
    const int first = audio->Load(SilentWav(44100));
    const int second = audio->Load(SilentWav(44100));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    audio->Play(first, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_Chunk* playing = Mix_GetChunk(0);
    audio->Play(second, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);  // still one sound, now the second
    EXPECT_NE(Mix_GetChunk(0), playing);
    // A volume of -1 only asks: half of the maximum 128 is 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, FreeingThePlayingClipStopsIt) {
    const int clip = audio->Load(SilentWav(44100));
    audio->Play(clip, 1.0f);
    audio->Free(clip);
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio->Play(clip, 1.0f);  // freed: nothing happens
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, BytesThatAreNoClipGiveNoHandle) {
    std::vector<uint8_t> cut = SilentWav(100);
    // Twenty bytes end inside the WAV header.
    cut.resize(20);
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0}, cut})
        EXPECT_EQ(audio->Load(bytes), 0);
}
