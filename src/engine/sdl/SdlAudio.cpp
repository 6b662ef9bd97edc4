/*
 * Loads sound clips and plays them through SDL_mixer. The constructor records how far setup got in
 * subsystem_ and open_; playing and stopping go by open_, and the destructor undoes the steps that
 * were done. Load files each clip in clips_ under a new handle, with a null chunk when there is no
 * device, and the play calls skip such entries.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr int EFFECTS = 0;
constexpr int MUSIC = 1;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, volume 0.7 is 89.6 and becomes 90.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

bool LooksLikeClip(const std::vector<uint8_t>& b) {
    // A WAV file has its size in bytes 4 to 7, between the two tags.
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        return true;
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

}  // namespace

SdlAudio::SdlAudio(bool silent) {
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("No audio device: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("No audio device: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(2);
}

SdlAudio::~SdlAudio() {
    // The order matters: channels stop before their chunks are freed, and the chunks go before the
    // mixer closes.
    if (open_) Mix_HaltChannel(-1);
    for (auto& [handle, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Load(const std::vector<uint8_t>& bytes) {
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return 0;
        // The stream is closed here: SDL_mixer leaves it open on some errors.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The chunk holds its own decoded samples, so the caller's bytes are not needed once Load
        // returns.
        chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!chunk) {
            Log::Error(std::string("Sound not decoded: ") + Mix_GetError());
            return 0;
        }
    } else if (!LooksLikeClip(bytes)) {
        Log::Error("Sound not decoded: not a WAV or OGG clip");
        return 0;
    }
    const int handle = nextHandle_++;
    clips_[handle] = chunk;
    return handle;
}

void SdlAudio::Play(int clip, float volume) {
    auto it = clips_.find(clip);
    if (!open_ || it == clips_.end() || !it->second) return;
    Mix_HaltChannel(EFFECTS);
    Mix_Volume(EFFECTS, MixVolume(volume));
    Mix_PlayChannel(EFFECTS, it->second, 0);
}

void SdlAudio::Stop() {
    // -1 means every channel, so this ends the music as well as the effect.
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::PlayMusic(int clip, float volume) {
    auto it = clips_.find(clip);
    if (!open_ || it == clips_.end() || !it->second) return;
    Mix_HaltChannel(MUSIC);
    Mix_Volume(MUSIC, MixVolume(volume));
    // -1 repeats the clip without end, where Play passes 0 to play it once.
    Mix_PlayChannel(MUSIC, it->second, -1);
}

void SdlAudio::StopMusic() {
    if (open_) Mix_HaltChannel(MUSIC);
}

void SdlAudio::Free(int clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    if (it->second) Mix_FreeChunk(it->second);  // halts it first if it is playing
    clips_.erase(it);
}
