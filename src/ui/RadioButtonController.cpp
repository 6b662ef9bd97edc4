/*
 * Listens to the buttons present in the list at start and moves the selected look from one to the
 * next.
 */
#include "ui/RadioButtonController.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "ui/ButtonAnimation.h"

void RadioButtonController::Start() {
    for (Button* button : buttons)
        if (button)
            button->AddListener([this, button] { Clicked(button); });
}

void RadioButtonController::Clicked(Button* button) {
    // Deselecting comes first, so tapping the selected button again still leaves it selected.
    if (selectedButton)
        if (auto* look = selectedButton->GetNode().GetComponent<ButtonAnimation>())
            look->deselectButton();
    selectedButton = button;
    if (auto* look = button->GetNode().GetComponent<ButtonAnimation>())
        look->selectButton();
}
