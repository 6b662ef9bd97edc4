#pragma once
// A button that cannot be used yet is drawn grey, with its text as readable as
// ever, and in its own colours as soon as it can: the look follows the
// button's interactable flag every frame. (Fading the whole button instead
// would fade its text below a readable contrast.)

#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"

class UnavailableLook : public Component {
public:
    Sprite available;     // the button's own face
    Sprite unavailable;   // its face while it cannot be used

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UnavailableLook>(*this); }

private:
    void Apply();
};
