#pragma once
// The loading screen's view: the language proposal and the agreement panels.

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
};
