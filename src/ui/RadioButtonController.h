#pragma once
// A group of buttons of which one is selected: a tap on a member deselects the
// previous one and holds the tapped one in its selected look (through their
// ButtonAnimation). Nothing is selected until the first tap; screens that need
// an initial selection make it themselves.

#include <vector>

#include "engine/Component.h"

class Button;

class RadioButtonController : public Component {
public:
    std::vector<Button*> buttons;
    Button* selectedButton = nullptr;

    void Start() override;

private:
    void Clicked(Button* button);
};
