#include "screens/common/BaseSounds.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Game.h"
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
    bank->sounds.button = LoadSound(engine, "click.ogg");
    bank->sounds.letterPlaced = LoadSound(engine, "letter-placed.ogg");
    bank->sounds.letterTaken = LoadSound(engine, "letter-taken.ogg");
    bank->sounds.wordSolved = LoadSound(engine, "word-solved.ogg");
    bank->sounds.levelSolved = LoadSound(engine, "level-solved.ogg");
    return bank->sounds;
}

void SoundBank::OnDestroy() {
    Backend& backend = GetEngine().GetBackend();
    for (ClipHandle clip : {sounds.button, sounds.letterPlaced, sounds.letterTaken, sounds.wordSolved,
                            sounds.levelSolved})
        if (clip != 0)
            backend.FreeClip(clip);
}
