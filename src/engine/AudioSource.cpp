/*
 * Passes play and stop requests to the engine's backend, ignoring clip 0.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

void AudioSource::Play() {
    if (clip != 0)
        GetEngine().GetBackend().PlayClip(clip, volume);
}

void AudioSource::Stop() { GetEngine().GetBackend().StopAudio(); }
