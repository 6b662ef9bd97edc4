#pragma once
// The game's sounds, loaded once per run from the streaming assets
// ("sounds/click.ogg" and so on, made by scripts/make-sounds) and kept on a
// node that lives across scene loads. A sound that cannot be read is logged
// and stays silent (handle 0).
//
// To play one from anywhere on the main thread:
//     GameSounds::Play(hub, engine, GameSound::Wrong);
// Nothing plays before the progress record exists or while sound is off.
//
// The same node plays the quiet background music while the player's music
// switch is on and sound is on (it follows both every frame).

#include "engine/Backend.h"
#include "engine/Component.h"

class Engine;
class GameHub;

enum class GameSound {
    Tap,            // a tap on a cell, a tile or a row
    Button,         // a button
    LetterPlaced,   // a letter put into the word
    LetterTaken,    // a letter taken back
    Wrong,          // a full word that is not the answer
    WordSolved,
    LevelSolved,
    Coins,          // coins earned or spent
};

struct GameSounds {
    ClipHandle tap = 0;
    ClipHandle button = 0;
    ClipHandle letterPlaced = 0;
    ClipHandle letterTaken = 0;
    ClipHandle wrong = 0;
    ClipHandle wordSolved = 0;
    ClipHandle levelSolved = 0;
    ClipHandle coins = 0;
    ClipHandle music = 0;

    ClipHandle Clip(GameSound sound) const;

    // The sounds of this engine's run, loaded at the first call from the hub's
    // streaming-assets folder.
    static const GameSounds& Of(GameHub& hub, Engine& engine);
    // Plays the sound unless sound is off or no progress record exists yet.
    static void Play(GameHub& hub, Engine& engine, GameSound sound);
    // The same for a loaded clip (0 plays nothing), on the hub's sound source.
    static void PlayClip(const GameHub& hub, ClipHandle clip);
    // Whether effects may play now: a record exists and its sound switch is on.
    static bool SoundOn(const GameHub& hub);
};

// Holds the loaded clips, frees them when the run ends, and starts or stops
// the background music as the switches ask.
class SoundBank : public Behaviour {
public:
    explicit SoundBank(GameHub& hub) : hub_(hub) {}

    GameSounds sounds;
    void Update() override;
    void OnDestroy() override;

private:
    GameHub& hub_;
    bool musicPlaying_ = false;
};
