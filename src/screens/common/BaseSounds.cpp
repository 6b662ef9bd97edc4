#include "screens/common/BaseSounds.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/PlayerSwitches.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

constexpr const char* BANK_NODE = "Sounds";

ClipHandle LoadSound(Engine& engine, const std::string& file) {
    const std::string path = Game::platform.streamingAssetsPath + "/sounds/" + file;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
    return 0;
}

const GameSounds& GameSounds::Of(Engine& engine) {
    Node& root = engine.Root();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Node* child = root.Child(i);
        if (child->Name() == BANK_NODE && !child->IsDestroyed())
            if (auto* bank = child->GetComponent<SoundBank>())
                return bank->sounds;
    }
    Node* node = engine.CreateNode(BANK_NODE);
    engine.KeepAcrossLoads(node);
    auto* bank = node->AddComponent<SoundBank>();
    GameSounds& s = bank->sounds;
    s.tap = LoadSound(engine, "tap.ogg");
    s.button = LoadSound(engine, "click.ogg");
    s.letterPlaced = LoadSound(engine, "letter-placed.ogg");
    s.letterTaken = LoadSound(engine, "letter-taken.ogg");
    s.wrong = LoadSound(engine, "wrong.ogg");
    s.wordSolved = LoadSound(engine, "word-solved.ogg");
    s.levelSolved = LoadSound(engine, "level-solved.ogg");
    s.coins = LoadSound(engine, "coins.ogg");
    s.music = LoadSound(engine, "music.ogg");
    return s;
}

bool GameSounds::SoundOn() { return Game::userData && !Game::userData->avoidAudio; }

void GameSounds::PlayClip(ClipHandle clip) {
    if (!SoundOn() || !Game::audioSource || clip == 0)
        return;
    Game::audioSource->PlayClip(clip);
}

void GameSounds::Play(Engine& engine, GameSound sound) { PlayClip(Of(engine).Clip(sound)); }

void SoundBank::Update() {
    const bool wanted = sounds.music != 0 && GameSounds::SoundOn() && PlayerSwitches::MusicOn();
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
    for (ClipHandle clip : {sounds.tap, sounds.button, sounds.letterPlaced, sounds.letterTaken, sounds.wrong,
                            sounds.wordSolved, sounds.levelSolved, sounds.coins, sounds.music})
        if (clip != 0)
            backend.FreeClip(clip);
}
