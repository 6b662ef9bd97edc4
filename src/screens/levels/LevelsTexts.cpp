/*
 * Looks up the downloading panel's texts by language and key, and builds the level frame sprites
 * from a fill, a border colour and a width. Follow asks Text for its key when its node starts and
 * writes the result into the label on the same node, so a later change of Game::lang does not
 * reach a label already set. The sprites are only data here; TileFrame draws them.
 */
#include "screens/levels/LevelsTexts.h"

#include <array>
#include <map>

#include "core/Game.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace LevelsTexts {

std::string Text(Key key, const std::string& language) {
    // en, ru, de, es, ua
    static const std::map<std::string, std::array<const char*, 2>> TEXTS = {
        {"en", {"The download failed. Check the connection and try again.", "Try again"}},
        {"ru", {"Не удалось загрузить. Проверьте подключение и попробуйте ещё раз.", "Повторить"}},
        {"de", {"Der Download ist fehlgeschlagen. Prüfe die Verbindung und versuche es noch einmal.",
                "Noch einmal"}},
        {"es", {"La descarga ha fallado. Comprueba la conexión e inténtalo de nuevo.", "Reintentar"}},
        {"ua", {"Не вдалося завантажити. Перевірте з'єднання і спробуйте ще раз.", "Повторити"}},
    };
    auto it = TEXTS.find(language);
    // A language without a row, such as "fr", gets the English texts, so the iterator is valid
    // below.
    if (it == TEXTS.end())
        it = TEXTS.find("en");
    return it->second[key == Key::DownloadFailed ? 0 : 1];
}

void Follow::Start() {
    if (auto* label = GetNode().GetComponent<Label>())
        label->text = Text(key, Game::lang);
}

}  // namespace LevelsTexts

namespace {

Sprite Frame(const char* name, Color fill, Color border, float width) {
    Sprite s = Sprite::Plain(name, fill);
    s.borderWidth = width;
    s.borderColor = border;
    return s;
}

}  // namespace

// A fill alpha of 0 leaves the picture unveiled.
Sprite LevelsLook::FrameOpen() { return Frame("levelOpen", Color{0, 0, 0, 0}, Color{255, 255, 255, 230}, 6); }
Sprite LevelsLook::FrameClosed() { return Frame("levelClosed", Color{12, 30, 58, 150}, Color{150, 160, 178, 255}, 4); }
Sprite LevelsLook::FrameDone() { return Frame("levelDone", Color{0, 0, 0, 0}, Color{34, 197, 94, 255}, 12); }
Sprite LevelsLook::FrameBought() { return Frame("lecelOpen", Color{0, 0, 0, 0}, Color{255, 200, 61, 255}, 12); }
