#pragma once
// The elements of the levels screen ("LEVELS"), set by its scene code
// (screens/levels/LevelsScene.h): the scrolled list and its row templates, the
// level frames, the buy panels and the downloading panel.

#include "engine/Sprite.h"
#include "screens/common/BaseView.h"

class Label;
class Node;
class ScrollView;

struct LevelsView : BaseView {
    Node* content = nullptr;                    // the scrolled rows
    Node* complectRowTemplate = nullptr;        // an open set: title, progress, tiles
    Node* complectDoneRowTemplate = nullptr;    // a finished set
    Node* complectClosedRowTemplate = nullptr;  // a set not open yet, with its buy button
    Node* downloadRowTemplate = nullptr;        // offers the sets of the bucket; has a button
    Sprite levelClosed;                         // frame of a closed level
    Sprite levelDone;                           // frame of a finished level
    Sprite lecelOpen;                           // frame of a level just bought
    Node* closedPanel = nullptr;                // buys the closed level last tapped
    Node* closedComplectPanel = nullptr;        // buys the closed set last tapped
    Node* notOpenedPanel = nullptr;             // a level or set bought could not be opened: nothing was paid
    Node* levelList = nullptr;                  // the visible part of the list
    ScrollView* scrollRect = nullptr;           // scrolls `content` inside `levelList`
    Node* downloadingPanel = nullptr;
    Label* downloaded = nullptr;                // "1/3": sets stored of the batch
    Label* percentDone = nullptr;               // "42%": the running download
    // A failed download: the panel shows why it stopped and offers a retry.
    Node* downloadFailed = nullptr;
    Node* retryButton = nullptr;
};
