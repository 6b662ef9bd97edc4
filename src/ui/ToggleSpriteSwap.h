#pragma once
// An on/off switch drawn with two sprites (the sound switch). A tap flips it
// and tells the subscribers; `Initialize` shows a stored state without telling
// anyone, so showing the saved sound setting does not flip it again.

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

class Button;
class Image;

class ToggleSpriteSwap : public Component {
public:
    Image* targetImage = nullptr;   // may be absent
    Sprite onSprite, offSprite;
    bool isOn = false;
    Button* button = nullptr;       // the button on the same node, found at start

    bool IsOn() const { return isOn; }
    // Stores the value and tells the subscribers, also when it did not change.
    void SetIsOn(bool value);
    void Initialize(bool value);

    int Subscribe(std::function<void(bool)> callback);
    void Unsubscribe(int id);
    size_t SubscriberCount() const { return onValueChanged_.size(); }

    void Start() override;

private:
    void Click();
    void Refresh(bool notify);

    std::vector<std::pair<int, std::function<void(bool)>>> onValueChanged_;
    int nextId_ = 1;
};
