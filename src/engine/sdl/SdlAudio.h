#pragma once
// Sound for the SDL backend: SDL_mixer with one channel for the effects, so a
// clip played replaces the one playing, and one for the looped music. Without
// an audio device (or when asked for silence)
// it stays silent but still hands out handles for WAV and OGG bytes, so the game
// runs the same with or without sound.

#include <cstdint>
#include <map>
#include <vector>

struct Mix_Chunk;

class SdlAudio {
public:
    explicit SdlAudio(bool silent);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return open_; }
    int Load(const std::vector<uint8_t>& bytes);  // 0 when the bytes are not a clip
    void Play(int clip, float volume);
    void Stop();
    void PlayMusic(int clip, float volume);
    void StopMusic();
    void Free(int clip);

private:
    bool subsystem_ = false;
    bool open_ = false;
    int nextHandle_ = 1;
    std::map<int, Mix_Chunk*> clips_;  // nullptr when silent
};
