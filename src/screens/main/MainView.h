#pragma once
// The main screen's view: the daily gift offer, the picture of the level that
// play opens, and the panel shown when every level is solved.

#include "screens/common/BaseView.h"

class Button;
class Image;
class Label;
class Node;

struct MainView : BaseView {
    Label* daysCount = nullptr;           // gifts collected in the current run of days
    Label* regard = nullptr;              // today's gift
    Node* dailyRegardPanel = nullptr;
    Button* dailyRegardDoubleButton = nullptr;
    Image* playImage = nullptr;
    Node* levelsCompletedPanel = nullptr;
    Label* levelCaption = nullptr;        // "Set 3 · 5/12" under the picture; may be absent
};
