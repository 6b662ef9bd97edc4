/*
 * Keeps one set of loaded clips on a node under the engine's root and plays them as the player's
 * settings allow. GameSounds::Of finds that node or builds it on first use; Play fetches a clip
 * through it, and PlayClip applies the sound switch. The SoundBank on the node also starts and
 * stops the music as the settings change, and gives the clips back when it is destroyed.
 */
#include "screens/common/BaseSounds.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GameHub.h"
#include "core/GameHub.h"
#include "core/PlayerSwitches.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

constexpr const char* BANK_NODE = "Sounds";

ClipHandle LoadSound(const GameHub& hub, Engine& engine, const std::string& file) {
    const std::string path = hub.platform.streamingAssetsPath + "/sounds/" + file;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file and an empty one both give no bytes and never reach the engine. Like a clip
    // the engine refuses, they end as 0, which the playing code passes over.
    ClipHandle clip = bytes.empty() ? 0 : engine.LoadClip(bytes);
    if (clip == 0)
        Log::Error("Sound " + path + " could not be read; it stays silent");
    return clip;
}

}  // namespace

ClipHandle GameSounds::Clip(GameSound sound) const {
    switch (sound) {
        case GameSound::Tap: return tap;
        case GameSound::Button: return button;
        case GameSound::LetterPlaced: return letterPlaced;
        case GameSound::LetterTaken: return letterTaken;
        case GameSound::Wrong: return wrong;
        case GameSound::WordSolved: return wordSolved;
        case GameSound::LevelSolved: return levelSolved;
        case GameSound::Coins: return coins;
    }
    // Reached only by a value outside the names above; PlayClip ignores 0.
    return 0;
}

const GameSounds& GameSounds::Of(GameHub& hub, Engine& engine) {
    Node& root = engine.Root();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Node* child = root.Child(i);
        // A bank marked as destroyed can still be found under the root, but its clips are freed by
        // OnDestroy, so it is skipped and a new one is built.
        if (child->Name() == BANK_NODE && !child->IsDestroyed())
            if (auto* bank = child->GetComponent<SoundBank>())
                return bank->sounds;
    }
    Node* node = engine.CreateNode(BANK_NODE);
    // Without this the bank would go with the scene, and each new scene would read the files
    // again.
    engine.KeepAcrossLoads(node);
    auto* bank = node->AddComponent<SoundBank>(hub);
    GameSounds& s = bank->sounds;
    s.tap = LoadSound(hub, engine, "tap.ogg");
    s.button = LoadSound(hub, engine, "click.ogg");
    s.letterPlaced = LoadSound(hub, engine, "letter-placed.ogg");
    s.letterTaken = LoadSound(hub, engine, "letter-taken.ogg");
    s.wrong = LoadSound(hub, engine, "wrong.ogg");
    s.wordSolved = LoadSound(hub, engine, "word-solved.ogg");
    s.levelSolved = LoadSound(hub, engine, "level-solved.ogg");
    s.coins = LoadSound(hub, engine, "coins.ogg");
    s.music = LoadSound(hub, engine, "music.ogg");
    return s;
}

bool GameSounds::SoundOn(const GameHub& hub) { return hub.userData && !hub.userData->avoidAudio; }

void GameSounds::PlayClip(const GameHub& hub, ClipHandle clip) {
    if (!SoundOn(hub) || !hub.audioSource || clip == 0)
        return;
    hub.audioSource->PlayClip(clip);
}

void GameSounds::Play(GameHub& hub, Engine& engine, GameSound sound) { PlayClip(hub, Of(hub, engine).Clip(sound)); }

void SoundBank::Update() {
    const bool wanted = sounds.music != 0 && GameSounds::SoundOn(hub_) && PlayerSwitches::MusicOn(hub_);
    // The backend is called only when the wish changes, not on each update. Turning the sound off
    // stops the music too, even while the music switch stays on.
    if (wanted == musicPlaying_)
        return;
    Backend& backend = GetEngine().GetBackend();
    if (wanted)
        backend.PlayMusic(sounds.music, 1.0f);
    else
        backend.StopMusic();
    musicPlaying_ = wanted;
    Log::Info(wanted ? "Music started" : "Music stopped");
}

void SoundBank::OnDestroy() {
    Backend& backend = GetEngine().GetBackend();
    if (musicPlaying_)
        backend.StopMusic();
    // The music has been stopped by now, so its clip is not freed while playing. A sound added to
    // GameSounds must join this list as well, or its clip stays loaded.
    for (ClipHandle clip : {sounds.tap, sounds.button, sounds.letterPlaced, sounds.letterTaken, sounds.wrong,
                            sounds.wordSolved, sounds.levelSolved, sounds.coins, sounds.music})
        if (clip != 0)
            backend.FreeClip(clip);
}
