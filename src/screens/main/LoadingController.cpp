/*
 * Decides from two stored preferences which question a first start still has to ask, and fills
 * that panel in the right language. Start looks at the language first and at the agreement only
 * once a language exists, so one run of the screen shows at most one of the two panels. Each
 * answer is written before the main scene is loaded, because the next Start chooses its step from
 * what is stored. View pointers are checked before use, so a panel or label that was not set is
 * skipped.
 */
#include "screens/main/LoadingController.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/Preferences.h"
#include "ui/PrivacyNotice.h"

namespace {

// The number is what gets stored, the button is a position on the screen, and the two can differ:
// German has number 2 but sits at index 3, after Ukrainian.
struct Proposal {
    std::string_view language, title, text;
    int number;       // -1: languageNumber stays as it is
    int button;       // the language button shown selected
};

constexpr Proposal RUSSIAN{"ru", "Язык:", "Русский", 1, 1};
constexpr Proposal ENGLISH{"en", "Languages:", "English", 0, 0};
constexpr Proposal GERMAN{"de", "Sprachen:", "Deutsch", 2, 3};
constexpr Proposal SPANISH{"es", "Idiomas:", "Español", 4, 4};
constexpr Proposal UKRAINIAN{"ua", "Мова:", "Українська", 3, 2};
// Used for a locale that matches none of the languages: English is proposed without touching
// languageNumber.
constexpr Proposal OTHER{"en", "Languages:", "English", -1, 0};

// The language part of a locale name: "de_AT.UTF-8@euro" -> "de".
std::string LanguageOf(const std::string& locale) {
    std::string code;
    for (char ch : locale) {
        if (ch == '_' || ch == '.' || ch == '@' || ch == '-')
            break;
        // Lowers ASCII letters only, so the result does not depend on the C locale: "EN-us" gives
        // "en".
        code += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return code;
}

const Proposal& ProposalFor(const std::string& locale) {
    const std::string code = LanguageOf(locale);
    // Belarusian devices are offered Russian, as there is no Belarusian text.
    if (code == "ru" || code == "be")
        return RUSSIAN;
    if (code == "en")
        return ENGLISH;
    if (code == "de")
        return GERMAN;
    if (code == "es")
        return SPANISH;
    // Locale names use the ISO code "uk" for Ukrainian, while the game stores and looks up "ua".
    if (code == "uk")
        return UKRAINIAN;
    return OTHER;
}

struct Agreement {
    std::string_view lang, title, text, agree, learnMore;
};

constexpr std::array<Agreement, 5> AGREEMENTS = {{
    {"en", "Welcome!",
     "By tapping Accept, you are confirming that you reviewed and accepted our Terms Of Use and Privacy Policy",
     "Accept", "More info"},
    {"ru", "Добро пожаловать!",
     "Нажав Принять, вы подтверждаете, что ознакомились и приняли наши Условия использования и Политику "
     "конфиденциальности.",
     "Принять", "Узнать больше"},
    {"ua", "Ласкаво просимо!",
     "Натиснувши Прийняти, ви підтверджуєте, що ознайомилися і прийняли наші Умови використання та Політику "
     "конфіденційності.",
     "Прийняти", "Дізнатися більше"},
    {"de", "Herzlich willkommen",
     "Indem Sie auf \"Akzeptieren\"tippen, bestätigen Sie, dass Sie unsere Nutzungsbedingungen und "
     "Datenschutzrichtlinien gelesen und akzeptiert haben.",
     "Akzeptieren", "Mehr Info"},
    {"es", "¡Bienvenido!",
     "Al tocar Aceptar y continuar, confirma que revisó y aceptó nuestros Términos de uso y Política de privacidad",
     "Aceptar", "Más información"},
}};

void SetText(Label* label, std::string_view text) {
    if (label)
        label->text = std::string(text);
}

}  // namespace

std::string SystemLocaleFromEnvironment() {
    // The order is the POSIX precedence. A variable that is set but empty is passed over: with
    // LC_ALL empty and LANG "de_DE.UTF-8" the result is "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "";
}

SystemLocaleSource LoadingController::systemLocale = SystemLocaleFromEnvironment;

void LoadingController::Start() {
    IPreferences* preferences = hub.platform.preferences;
    // Without a preferences service the language counts as not stored, so the proposal is shown.
    const std::string lang = preferences ? preferences->GetString(Game::LANG_KEY, "") : "";
    if (lang.empty()) {
        ProposeLanguage();
        return;
    }
    // A language was read, so preferences cannot be null from here on.
    if (preferences->GetString(Game::AGREEMENT_KEY, "").empty()) {
        FillAgreement(lang);
        if (view.privacyPolicyPanel)
            view.privacyPolicyPanel->SetActive(true);
    }
}

void LoadingController::ProposeLanguage() {
    if (view.languagePanel)
        view.languagePanel->SetActive(true);
    // Calling an empty std::function would throw, so a cleared source counts as an unknown locale
    // and leads to OTHER.
    const std::string locale = systemLocale ? systemLocale() : "";
    const Proposal& p = ProposalFor(locale);
    // Kept in the member because ChooseDefaultLanguage stores it when the player accepts.
    language = std::string(p.language);
    SetText(view.languageTitle, p.title);
    SetText(view.languageText, p.text);
    if (p.number >= 0)
        languageNumber = p.number;
    ChooseLanguageRadioButton(p.button);
    ShowGameName(view, language);
    Log::Info("Language proposed: " + language + " (device locale \"" + locale + "\")");
}

void LoadingController::FillAgreement(const std::string& lang) {
    ShowGameName(view, lang);
    // A language without an entry leaves the labels with the English texts the scene was built
    // with.
    for (const Agreement& a : AGREEMENTS)
        if (a.lang == lang) {
            SetText(view.privacyTitle, a.title);
            SetText(view.privacyText, a.text);
            SetText(view.privacyAgree, a.agree);
            SetText(view.privacyLearnMore, a.learnMore);
            return;
        }
}

void LoadingController::ChooseDefaultLanguage() {
    PlayButtonSound();
    if (IPreferences* preferences = hub.platform.preferences) {
        preferences->SetString(Game::LANG_KEY, language);
        preferences->SetInt(Game::LANG_NUMBER_KEY, languageNumber);
    }
    Log::Info("Language accepted: " + language);
    // Start runs again in the new scene, finds the language and moves on to the agreement.
    GetEngine().LoadScene(MAIN_SCENE);
}

void LoadingController::AcceptAgreement() {
    PlayButtonSound();
    if (IPreferences* preferences = hub.platform.preferences)
        preferences->SetString(Game::AGREEMENT_KEY, "true");
    Log::Info("Agreement accepted");
    GetEngine().LoadScene(MAIN_SCENE);
}

void LoadingController::LearnMoreAgreement() {
    PlayButtonSound();
    // The page is tried first; the notice is the fallback and needs its panel.
    if (OpenPrivacyPolicy() || !view.privacyNoticePanel)
        return;
    IPreferences* preferences = hub.platform.preferences;
    // The notice is picked when it is opened, so its labels need no text before that.
    const PrivacyNotice& notice = PrivacyNoticeFor(preferences ? preferences->GetString(Game::LANG_KEY, "") : "");
    SetText(view.privacyNoticeTitle, notice.title);
    SetText(view.privacyNoticeText, notice.text);
    SetText(view.privacyNoticeClose, notice.close);
    view.privacyNoticePanel->SetActive(true);
    Log::Info("Privacy notice shown");
}

void LoadingController::ClosePrivacyNotice() {
    PlayButtonSound();
    if (view.privacyNoticePanel)
        view.privacyNoticePanel->SetActive(false);
}

void LoadingController::Back() { QuitGame(); }
