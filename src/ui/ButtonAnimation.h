#pragma once
// A button that swaps its own picture and its icon's picture while it is
// pressed, and can be held in the selected (pressed-looking) state, as the
// language buttons are. Pointer events are ignored while the button is selected
// or its button is not interactable; selecting and deselecting always work.

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"

class Image;

class ButtonAnimation : public Component {
public:
    bool isEntered = false;
    bool isDown = false;
    bool isSelected = false;
    Sprite pressed, released;
    Sprite pressedIcon, releasedIcon;
    Image* icon = nullptr;   // may be absent

    void selectButton();
    void deselectButton();

    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ButtonAnimation>(*this); }
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;

private:
    bool IgnoresPointer() const;
    void ShowPressed();
    void ShowReleased();
};
