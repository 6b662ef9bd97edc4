#pragma once
// The game's one sound source: playing a clip replaces the one playing (the
// backend has one channel for clips). Muting is the game's decision (the sound
// switch); the source only plays what it is told.

#include <memory>

#include "engine/Component.h"

class AudioSource : public Component {
public:
    ClipHandle clip = 0;
    float volume = 1;

    void Play();
    void PlayClip(ClipHandle c) { clip = c; Play(); }
    void Stop();
};
