#include "ui/ToggleSpriteSwap.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"

void ToggleSpriteSwap::Start() {
    // Our buttons have no visual transition of their own to switch off: the
    // two sprites are the switch's only look.
    button = GetNode().GetComponent<Button>();
    if (button)
        button->AddListener([this] { Click(); });
}

void ToggleSpriteSwap::Click() {
    isOn = !isOn;
    Refresh(true);
}

void ToggleSpriteSwap::SetIsOn(bool value) {
    isOn = value;
    Refresh(true);
}

void ToggleSpriteSwap::Initialize(bool value) {
    isOn = value;
    Refresh(false);
}

int ToggleSpriteSwap::Subscribe(std::function<void(bool)> callback) {
    onValueChanged_.emplace_back(nextId_, std::move(callback));
    return nextId_++;
}

void ToggleSpriteSwap::Unsubscribe(int id) {
    std::erase_if(onValueChanged_, [id](const auto& entry) { return entry.first == id; });
}

void ToggleSpriteSwap::Refresh(bool notify) {
    if (notify) {
        // A subscriber may unsubscribe while being told; tell the ones there now.
        auto subscribers = onValueChanged_;
        for (auto& [id, callback] : subscribers)
            if (callback)
                callback(isOn);
    }
    if (targetImage)
        targetImage->sprite = isOn ? onSprite : offSprite;
}
