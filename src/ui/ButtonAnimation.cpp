/*
 * Turns pointer events into a pressed or released look. Down and up keep isDown, enter and exit
 * keep isEntered, and the sprites follow from the two; the selected state overrides them by making
 * the pointer handlers return early.
 */
#include "ui/ButtonAnimation.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"

bool ButtonAnimation::IgnoresPointer() const {
    if (isSelected)
        return true;
    // A node without a Button still reacts to the pointer.
    const Button* button = GetNode().GetComponent<Button>();
    return button && !button->IsInteractable();
}

void ButtonAnimation::ShowPressed() {
    if (Image* own = GetNode().GetComponent<Image>())
        own->sprite = pressed;
    if (icon)
        icon->sprite = pressedIcon;
}

void ButtonAnimation::ShowReleased() {
    if (Image* own = GetNode().GetComponent<Image>())
        own->sprite = released;
    if (icon)
        icon->sprite = releasedIcon;
}

void ButtonAnimation::OnPointerEnter(const PointerEvent&) {
    if (IgnoresPointer())
        return;
    isEntered = true;
    // Sliding back onto the button while it is held shows it pressed again.
    if (isDown)
        ShowPressed();
}

void ButtonAnimation::OnPointerExit(const PointerEvent&) {
    if (IgnoresPointer())
        return;
    isEntered = false;
    if (isDown)
        ShowReleased();
}

void ButtonAnimation::OnPointerDown(const PointerEvent&) {
    if (IgnoresPointer())
        return;
    isDown = true;
    ShowPressed();
}

void ButtonAnimation::OnPointerUp(const PointerEvent&) {
    if (IgnoresPointer())
        return;
    isDown = false;
    // A release outside keeps the released look the exit left.
    if (isEntered)
        ShowReleased();
}

void ButtonAnimation::selectButton() {
    isSelected = true;
    ShowPressed();
}

void ButtonAnimation::deselectButton() {
    isSelected = false;
    ShowReleased();
}

void ButtonAnimation::RemapReferences(const std::function<Node*(Node*)>& copyOf) {
    if (!icon)
        return;
    // A clone's icon still points at the original's image, so it is moved to the copied node;
    // without one it becomes null and only the button's own picture changes.
    Node* copy = copyOf(&icon->GetNode());
    icon = copy ? copy->GetComponent<Image>() : nullptr;
}
