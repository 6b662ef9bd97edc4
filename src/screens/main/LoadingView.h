#pragma once
// The loading screen's view: the language proposal and the agreement panels.

#include <string_view>
#include <vector>

#include "screens/common/BaseView.h"

class Label;
class Node;

struct LoadingView : BaseView {
    Node* languagePanel = nullptr;
    Label* languageText = nullptr;    // the proposed language's name
    Label* languageTitle = nullptr;   // above it
    Node* privacyPolicyPanel = nullptr;
    Label* privacyText = nullptr;
    Label* privacyTitle = nullptr;
    Label* privacyAgree = nullptr;
    Label* privacyLearnMore = nullptr;
    Node* privacyNoticePanel = nullptr;   // the game's own notice, over the agreement
    Label* privacyNoticeTitle = nullptr;
    Label* privacyNoticeText = nullptr;
    Label* privacyNoticeClose = nullptr;
    Node* logo = nullptr;              // the game's name in letter tiles
    std::vector<Label*> logoLetters;   // one a tile
};

// Spells the game's name on the logo as the language writes it (LoadingScene.cpp).
void ShowGameName(LoadingView& view, std::string_view lang);
