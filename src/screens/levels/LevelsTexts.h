#pragma once
// The two texts of the downloading panel that the interface texts do not
// have yet (a failed download and its retry), in the five languages, chosen
// by the current language (Game::lang).

#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace LevelsTexts {

enum class Key { DownloadFailed, Retry };

std::string Text(Key key, const std::string& language);
inline std::string DownloadFailed() { return Text(Key::DownloadFailed, "en"); }
inline std::string Retry() { return Text(Key::Retry, "en"); }

// Sets its node's label to the text in the current language when it starts.
class Follow : public Component {
public:
    explicit Follow(Key k) : key(k) {}
    Key key;
    void Start() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Follow>(*this); }
};

}  // namespace LevelsTexts

// The level frames of the tiles (drawn by TileFrame: a veil and a border).
struct LevelsLook {
    static Sprite FrameOpen();     // "levelOpen": a thin light border
    static Sprite FrameClosed();   // "levelClosed": the picture veiled, a grey border
    static Sprite FrameDone();     // "levelDone": a green border
    static Sprite FrameBought();   // "lecelOpen": a yellow border, just bought
};
