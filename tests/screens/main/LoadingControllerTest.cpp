// The loading screen of a first start: the language proposed from the device
// locale, the agreement in the stored language, and what each answer stores.
#include <gtest/gtest.h>

#include <string>

#include "screens/common/BaseScreenFixture.h"
#include "engine/Label.h"
#include "screens/main/LoadingController.h"
#include "screens/main/MainScene.h"
#include "ui/ButtonAnimation.h"

namespace {

class LoadingTest : public ScreenWorld {
protected:
    void TearDown() override {
        LoadingController::systemLocale = SystemLocaleFromEnvironment;
        ScreenWorld::TearDown();
    }
    LoadingController& Loading(const std::string& locale) {
        LoadingController::systemLocale = [locale] { return locale; };
        MakeEngine();
        Node* root = BuildLoadingRoot(hub, *engine);
        Frames(1);
        return *root->GetComponent<LoadingController>();
    }
    static int SelectedButton(const LoadingView& v) {
        for (size_t i = 0; i < v.languageButtons.size(); ++i)
            if (v.languageButtons[i]->isSelected)
                return static_cast<int>(i);
        return -1;
    }
};

struct ProposalCase {
    std::string locale, language, title, text;
    int number, button;
};

// Test names and failure messages show a case by its locale.
void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.locale; }

class LoadingProposal : public LoadingTest, public testing::WithParamInterface<ProposalCase> {};

TEST_P(LoadingProposal, ProposesTheDeviceLanguageAndStoresItWhenAccepted) {
    const ProposalCase& k = GetParam();
    LoadingController& c = Loading(k.locale);
    EXPECT_TRUE(c.view.languagePanel->ActiveSelf());
    EXPECT_FALSE(c.view.privacyPolicyPanel->ActiveSelf());
    EXPECT_EQ(c.language, k.language);
    EXPECT_EQ(c.languageNumber, k.number);
    EXPECT_EQ(c.view.languageTitle->text, k.title);
    EXPECT_EQ(c.view.languageText->text, k.text);
    EXPECT_EQ(SelectedButton(c.view), k.button);
    // The marked button is the proposed language's own.
    EXPECT_EQ(c.view.languageButtons[static_cast<size_t>(k.button)]->GetNode().Name(), "Lang_" + k.language);

    Tap(Find("LoadingScreen/LanguagePanel/ChooseDefaultLanguage"));
    Frames(1);
    EXPECT_EQ(preferences.GetString("lang", ""), k.language);
    EXPECT_EQ(preferences.GetInt("langNumber", -1), k.number);
    EXPECT_EQ(engine->ActiveScene(), "MAIN");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LoadingProposal,
    testing::Values(ProposalCase{"be_BY.UTF-8", "ru", "Язык:", "Русский", 1, 1},
                    ProposalCase{"ru_RU.UTF-8", "ru", "Язык:", "Русский", 1, 1},
                    ProposalCase{"en_GB.UTF-8", "en", "Languages:", "English", 0, 0},
                    ProposalCase{"de_AT.UTF-8@euro", "de", "Sprachen:", "Deutsch", 2, 3},
                    ProposalCase{"es_ES.UTF-8", "es", "Idiomas:", "Español", 4, 4},
                    ProposalCase{"uk_UA.UTF-8", "ua", "Мова:", "Українська", 3, 2},
                    ProposalCase{"fr_FR.UTF-8", "en", "Languages:", "English", 0, 0},
                    ProposalCase{"C", "en", "Languages:", "English", 0, 0},
                    ProposalCase{"", "en", "Languages:", "English", 0, 0}),
    [](const auto& info) {
        std::string name = info.param.locale.substr(0, 2);
        return name.empty() || name == "C" ? std::string("none_") + std::to_string(info.index) : name;
    });

TEST_F(LoadingTest, TheDeviceLocaleComesFromTheEnvironmentInItsOrder) {
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(SystemLocaleFromEnvironment(), "de_DE.UTF-8");
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    EXPECT_EQ(SystemLocaleFromEnvironment(), "uk_UA.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(SystemLocaleFromEnvironment(), "es_ES.UTF-8");
}

TEST_F(LoadingTest, AnotherLanguageButtonStoresThatLanguage) {
    LoadingController& c = Loading("en_US");
    Tap(Find("LoadingScreen/LanguagePanel/Lang_ua"));
    Frames(1);
    EXPECT_EQ(preferences.GetString("lang", ""), "ua");
    EXPECT_EQ(preferences.GetInt("langNumber", -1), 3);
    EXPECT_FALSE(hub.isInit);
    (void)c;
}

struct AgreementCase {
    std::string lang, title, agree, learnMore;
    std::string textPart;   // a part of the text that must be there exactly
};

// Test names and failure messages show a case by its language.
void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.lang; }

class LoadingAgreement : public LoadingTest, public testing::WithParamInterface<AgreementCase> {};

TEST_P(LoadingAgreement, WithALanguageStoredOnlyTheAgreementShowsInThatLanguage) {
    const AgreementCase& k = GetParam();
    preferences.SetString("lang", k.lang);
    LoadingController& c = Loading("en_US.UTF-8");
    EXPECT_FALSE(c.view.languagePanel->ActiveSelf());
    EXPECT_TRUE(c.view.privacyPolicyPanel->ActiveSelf());
    EXPECT_EQ(c.view.privacyTitle->text, k.title);
    EXPECT_EQ(c.view.privacyAgree->text, k.agree);
    EXPECT_EQ(c.view.privacyLearnMore->text, k.learnMore);
    EXPECT_NE(c.view.privacyText->text.find(k.textPart), std::string::npos) << c.view.privacyText->text;

    Tap(Find("LoadingScreen/PrivacyPolicyPanel/AcceptAgreement"));
    Frames(1);
    EXPECT_EQ(preferences.GetString("agreementAccepted", ""), "true");
    EXPECT_EQ(engine->ActiveScene(), "MAIN");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LoadingAgreement,
    testing::Values(
        AgreementCase{"en", "Welcome!", "Accept", "More info", "accepted our Terms Of Use and Privacy Policy"},
        AgreementCase{"ru", "Добро пожаловать!", "Принять", "Узнать больше", "Политику конфиденциальности."},
        AgreementCase{"ua", "Ласкаво просимо!", "Прийняти", "Дізнатися більше", "Політику конфіденційності."},
        // No space between the closing quote and "tippen".
        AgreementCase{"de", "Herzlich willkommen", "Akzeptieren", "Mehr Info",
                      "Indem Sie auf \"Akzeptieren\"tippen, bestätigen Sie"},
        AgreementCase{"es", "¡Bienvenido!", "Aceptar", "Más información", "Política de privacidad"},
        // A code the table does not know keeps the scene's texts.
        AgreementCase{"fr", "Welcome!", "Accept", "More info", "By tapping Accept"}),
    [](const auto& info) { return info.param.lang; });

TEST_F(LoadingTest, WithBothAnswersStoredNothingIsShown) {
    preferences.SetString("lang", "de");
    preferences.SetString("agreementAccepted", "yes");
    LoadingController& c = Loading("de_DE");
    EXPECT_FALSE(c.view.languagePanel->ActiveSelf());
    EXPECT_FALSE(c.view.privacyPolicyPanel->ActiveSelf());
}

TEST_F(LoadingTest, MoreInfoOpensThePrivacyPolicyPageOfTheSettings) {
    std::vector<std::string> opened;
    hub.platform.openUrl = [&opened](const std::string& address) { opened.push_back(address); };
    hub.platform.settings.privacyPolicyUrl = "https://example.org/privacy";
    preferences.SetString("lang", "en");
    Loading("en");
    Tap(Find("LoadingScreen/PrivacyPolicyPanel/LearnMoreAgreement"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_FALSE(preferences.HasKey("agreementAccepted"));
}

}  // namespace
