#pragma once
// What every screen's view has: the top bar with the coin and score labels, the
// shop, settings and no-video panels, the sound switch, the language buttons
// and the button sound. The scene code sets these (BaseScene.h builds the
// common ones); a screen's own view derives from this one.

#include <vector>

#include "engine/Backend.h"

class ButtonAnimation;
class CountUp;
class Label;
class Node;
class RadioButtonController;
class ToggleSpriteSwap;

struct BaseView {
    virtual ~BaseView() = default;

    Node* shopPanel = nullptr;
    Label* scores = nullptr;
    Label* money = nullptr;
    CountUp* scoresCount = nullptr;   // counts the stars on `scores`, may be absent
    CountUp* moneyCount = nullptr;    // counts the coins on `money`, may be absent
    Node* coinIcon = nullptr;         // the coin on the top bar, where earned coins fly to
    ToggleSpriteSwap* audioButton = nullptr;
    ToggleSpriteSwap* reduceMotionButton = nullptr;
    ToggleSpriteSwap* musicButton = nullptr;
    Node* noVideoPanel = nullptr;
    // Indexed as ChooseLanguageRadioButton(number) selects them.
    std::vector<ButtonAnimation*> languageButtons;
    RadioButtonController* languageRadioButtonController = nullptr;   // may be absent
    Node* settingsPanel = nullptr;
    Node* topPanel = nullptr;        // the bar at the top; its rect transform is sized at start
    ClipHandle buttonAudio = 0;
};
