#include "ui/UnavailableLook.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "ui/ButtonAnimation.h"

void UnavailableLook::Apply() {
    auto* button = GetNode().GetComponent<Button>();
    auto* image = GetNode().GetComponent<Image>();
    if (!button || !image)
        return;
    const bool usable = button->interactable;
    // Pressing swaps the face too: only a released, usable button gets its own face back.
    if (!usable)
        image->sprite = unavailable;
    else if (image->sprite.name == unavailable.name)
        image->sprite = available;
}
