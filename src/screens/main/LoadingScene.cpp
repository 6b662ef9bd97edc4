// The loading screen's root: the game's name in letter tiles, the language
// proposal with the five language buttons (English, Russian, Ukrainian,
// German, Spanish, the order the proposal marks them in) and the agreement.
#include <algorithm>
#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/common/BaseSounds.h"
#include "screens/main/LoadingController.h"
#include "screens/common/Look.h"
#include "screens/main/MainScene.h"
#include "ui/ButtonAnimation.h"
#include "ui/GameName.h"
#include "ui/RadioButtonController.h"

namespace {

// The code names the button's node, the name is its caption in its own language, and the number is
// what a tap passes to ChooseLanguage.
struct LanguageButton {
    const char* code;
    const char* name;
    int number;
};

// The order of this screen's buttons: the proposal table marks them by index.
constexpr std::array<LanguageButton, 5> BUTTONS = {{
    {"en", "English", 0}, {"ru", "Русский", 1}, {"ua", "Українська", 3}, {"de", "Deutsch", 2}, {"es", "Español", 4}}};

// Positions a node and hands back its label, so a view field can be filled in the same expression
// that builds the text.
Label* Place(Node* node, Vec2 anchor, Vec2 position, Vec2 size) {
    node->transform.Place(anchor, position, size);
    return node->GetComponent<Label>();
}

constexpr float LOGO_TILE = 118, LOGO_GAP = 12;

// The game's name in letter tiles, the way the puzzle shows solved words: as
// many tiles as the longest spelling has, those past the name's end hidden.
void Tiles(Node* parent, const std::string& name, LoadingView& v, float y) {
    Node* row = parent->AddChild(name);
    // The width starts at 0 because ShowGameName sets it from the letters shown.
    row->transform.Place({0.5f, 1}, {0, y}, {0, LOGO_TILE});
    const size_t most = std::max(GameNameLetters("en").size(), GameNameLetters("ru").size());
    for (size_t i = 0; i < most; ++i) {
        Node* t = row->AddChild("Tile[" + std::to_string(i) + "]");
        // Tiles step by 130 units (118 wide plus a gap of 12), so the first three sit at 0, 130
        // and 260.
        t->transform.Place({0, 0.5f}, {static_cast<float>(i) * (LOGO_TILE + LOGO_GAP), 0}, {LOGO_TILE, LOGO_TILE});
        // Every third tile, starting with the second (1, 4, 7), takes the other look.
        t->AddComponent<Image>(i % 3 == 1 ? Look::CellNow() : Look::CellLocked());
        // The label is a child of the tile. ShowGameName relies on this when it hides a tile
        // through the label's parent.
        v.logoLetters.push_back(LookBuild::Text(t, "Letter", "", 76, Look::TEXT_ON_DARK, "", true)->GetComponent<Label>());
    }
    v.logo = row;
    // Comes after the row and its labels are in the view, since ShowGameName does nothing while
    // v.logo is null.
    ShowGameName(v, "");
}

}  // namespace

void ShowGameName(LoadingView& v, std::string_view lang) {
    if (!v.logo)
        return;
    const std::vector<std::string> letters = GameNameLetters(lang);
    // Walks the tiles rather than the letters, so those left over from a longer spelling are
    // hidden and emptied when the language changes.
    for (size_t i = 0; i < v.logoLetters.size(); ++i) {
        const bool shown = i < letters.size();
        v.logoLetters[i]->GetNode().Parent()->SetActive(shown);
        v.logoLetters[i]->text = shown ? letters[i] : "";
    }
    // The last tile has no gap after it: five letters give 5 * 130 - 12 = 638.
    v.logo->transform.sizeDelta.x = static_cast<float>(letters.size()) * (LOGO_TILE + LOGO_GAP) - LOGO_GAP;
}

Node* BuildLoadingRoot(GameHub& hub, Engine& engine) {
    Node* root = engine.CreateNode("LoadingScreen");
    root->transform.Stretch();
    root->AddComponent<Image>(Sprite::Plain("background", Look::BACKGROUND));
    // The tap handlers below capture this pointer, so the controller has to live as long as the
    // buttons. Sitting on the root above them ties it to the same tree.
    auto* c = root->AddComponent<LoadingController>(hub);
    // A reference, not a copy: what is set through v below is what the controller works with.
    LoadingView& v = c->view;
    v.buttonAudio = GameSounds::Of(hub, engine).button;

    Tiles(root, "Logo", v, -200);

    // ---- the language proposal ----
    Node* panel = root->AddChild("LanguagePanel");
    panel->transform.Place({0.5f, 0.5f}, {0, -120}, {960, 1100});
    panel->AddComponent<Image>(Look::Panel());
    // The English title and name are placeholders that ProposeLanguage replaces before the player
    // answers.
    v.languageTitle = Place(LookBuild::Text(panel, "LanguageTitle", "Languages:", Look::TEXT_TITLE, Look::TEXT_MUTED),
                            {0.5f, 1}, {0, -100}, {840, 100});
    v.languageText = Place(LookBuild::Text(panel, "LanguageText", "English", Look::TEXT_HEADLINE, Look::TEXT_ON_LIGHT,
                                           "", true),
                           {0.5f, 1}, {0, -215}, {840, 120});
    Node* accept = LookBuild::Button(panel, "ChooseDefaultLanguage", {0.5f, 1}, {0, -375}, {560, 150}, Look::Button(),
                                     Look::ButtonPressed(), "OK", "", Look::BUTTON_NORMAL_TEXT);
    // Accepts the language currently held by the controller; the buttons below only change the
    // choice.
    LookBuild::OnTap(accept, [c] { c->ChooseDefaultLanguage(); });

    auto* group = panel->AddComponent<RadioButtonController>();
    v.languageRadioButtonController = group;
    // Both lists filled in this loop keep the order of BUTTONS, which Proposal::button counts in.
    // Reordering the table means changing those indexes too, or the wrong button is shown
    // selected.
    for (size_t i = 0; i < BUTTONS.size(); ++i) {
        // Two columns, with the fifth button alone in the middle: index 2 lands at -215, index 3
        // at 215 and index 4 at 0.
        const float x = i == 4 ? 0 : (i % 2 == 0 ? -215.0f : 215.0f);
        // The integer division gives the row, so indexes 0 and 1 share -560, 2 and 3 share -710,
        // and 4 gets -860.
        const float y = -560.0f - 150.0f * static_cast<float>(i / 2);
        Node* b = LookBuild::Button(panel, std::string("Lang_") + BUTTONS[i].code, {0.5f, 1}, {x, y}, {400, 124},
                                    Look::LanguageButton(), Look::LanguageButtonSelected(), BUTTONS[i].name, "",
                                    Look::TEXT_ON_LIGHT);
        b->GetComponentInChildren<Label>()->fontSize = Look::TEXT_BODY;
        // Copied out so that the handler holds its own value. It is the language's number, not the
        // loop index: "de" is at index 3 but passes 2.
        const int number = BUTTONS[i].number;
        LookBuild::OnTap(b, [c, number] { c->ChooseLanguage(number); });
        group->buttons.push_back(b->GetComponent<Button>());
        v.languageButtons.push_back(b->GetComponent<ButtonAnimation>());
    }
    // Stays hidden unless the controller's Start finds no stored language, so nothing is shown
    // when both answers exist.
    panel->SetActive(false);
    v.languagePanel = panel;

    // ---- the agreement ----
    Node* privacy = root->AddChild("PrivacyPolicyPanel");
    privacy->transform.Place({0.5f, 0.5f}, {0, -170}, {960, 1180});
    privacy->AddComponent<Image>(Look::Panel());
    v.privacyTitle = Place(LookBuild::Text(privacy, "PrivacyTitle", "Welcome!", Look::TEXT_HEADLINE,
                                           Look::TEXT_ON_LIGHT, "", true),
                           {0.5f, 1}, {0, -90}, {840, 130});
    // This text and the captions below stay visible if FillAgreement finds no entry for the stored
    // language.
    Node* text = LookBuild::Text(privacy, "PrivacyText",
                                 "By tapping Accept, you are confirming that you reviewed and accepted our Terms Of "
                                 "Use and Privacy Policy",
                                 Look::TEXT_BODY, Look::TEXT_ON_LIGHT);
    v.privacyText = Place(text, {0.5f, 1}, {0, -250}, {820, 420});
    // Both buttons are anchored to the panel's bottom edge and the texts to its top, so a change
    // of the panel's height changes the space between them.
    Node* agree = LookBuild::Button(privacy, "AcceptAgreement", {0.5f, 0}, {0, 220}, {640, 150}, Look::Button(),
                                    Look::ButtonPressed(), "Accept", "", Look::BUTTON_NORMAL_TEXT);
    // The caption label is a child of the button node, so it is searched for below it;
    // FillAgreement translates it.
    v.privacyAgree = agree->GetComponentInChildren<Label>();
    LookBuild::OnTap(agree, [c] { c->AcceptAgreement(); });
    Node* more = LookBuild::Button(privacy, "LearnMoreAgreement", {0.5f, 0}, {0, 70}, {640, 130},
                                   Sprite::Rounded("link", 60, Look::PANEL),
                                   Sprite::Rounded("linkPressed", 60, Look::BLUE), "More info", "", Look::BLUE);
    v.privacyLearnMore = more->GetComponentInChildren<Label>();
    v.privacyLearnMore->fontSize = Look::TEXT_BODY;
    LookBuild::OnTap(more, [c] { c->LearnMoreAgreement(); });
    // Start shows it when a language is stored but the agreement is not.
    privacy->SetActive(false);
    v.privacyPolicyPanel = privacy;

    // ---- the game's own privacy notice, over the agreement ----
    Node* notice = root->AddChild("PrivacyNoticePanel");
    notice->transform.Place({0.5f, 0.5f}, {0, -120}, {980, 1500});
    notice->AddComponent<Image>(Look::Panel());
    v.privacyNoticeTitle = Place(LookBuild::Text(notice, "PrivacyNoticeTitle", "Privacy", Look::TEXT_TITLE,
                                                 Look::TEXT_ON_LIGHT, "", true),
                                 {0.5f, 1}, {0, -70}, {880, 110});
    // Left empty here, because LearnMoreAgreement fills it in the stored language each time it
    // opens the notice.
    Node* noticeText = LookBuild::Text(notice, "PrivacyNoticeText", "", Look::TEXT_SMALL, Look::TEXT_ON_LIGHT);
    v.privacyNoticeText = Place(noticeText, {0.5f, 1}, {0, -190}, {880, 1080});
    v.privacyNoticeText->align = TextAlign::Left;
    v.privacyNoticeText->verticalAlign = VerticalAlign::Top;
    // The notice's length depends on the language while the box is fixed at 880 by 1080, so the
    // font size has to give way.
    v.privacyNoticeText->shrinkToFit = true;
    Node* close = LookBuild::Button(notice, "ClosePrivacyNotice", {0.5f, 0}, {0, 50}, {560, 140}, Look::Button(),
                                    Look::ButtonPressed(), "OK", "", Look::BUTTON_NORMAL_TEXT);
    v.privacyNoticeClose = close->GetComponentInChildren<Label>();
    LookBuild::OnTap(close, [c] { c->ClosePrivacyNotice(); });
    // Hidden last, after its labels and handler are in place; only LearnMoreAgreement shows it.
    notice->SetActive(false);
    v.privacyNoticePanel = notice;
    return root;
}
