#pragma once
// The game's five sounds, loaded once per run from the streaming assets
// ("sounds/click.ogg" and so on) and kept on a node that lives across scene
// loads. A sound that cannot be read is logged and stays silent (handle 0).

#include "engine/Backend.h"
#include "engine/Component.h"

class Engine;

struct GameSounds {
    ClipHandle button = 0;
    ClipHandle letterPlaced = 0;
    ClipHandle letterTaken = 0;
    ClipHandle wordSolved = 0;
    ClipHandle levelSolved = 0;

    // The sounds of this engine's run, loaded at the first call.
    static const GameSounds& Of(Engine& engine);
};

// Holds the loaded clips and frees them when the run ends.
class SoundBank : public Component {
public:
    GameSounds sounds;
    void OnDestroy() override;
};
