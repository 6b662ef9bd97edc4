#pragma once
// The loading screen of a first start: it proposes the device's language when
// none is stored yet (the five language buttons offer the others), then asks
// for acceptance of the terms of use and privacy policy. Each answer is stored
// and the main scene is loaded again; once both exist the start-up completes
// and this screen shows nothing. It runs neither the common start nor the
// common per-frame step, so the back key does not reach it.

#include <functional>
#include <string>

#include "screens/common/BaseController.h"
#include "screens/main/LoadingView.h"

// What the device says its language is, as a locale name ("de_DE.UTF-8").
using SystemLocaleSource = std::function<std::string()>;

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string SystemLocaleFromEnvironment();

class LoadingController : public BaseController<LoadingView> {
public:
    using BaseController<LoadingView>::BaseController;

    // Tests put their own device language here.
    static SystemLocaleSource systemLocale;

    std::string language;
    int languageNumber = 0;

    void Start() override;

    void ChooseDefaultLanguage();
    void AcceptAgreement();
    // Opens the privacy-policy page of the settings, or, when none is set,
    // shows the game's own notice in the stored language.
    void LearnMoreAgreement();
    void ClosePrivacyNotice();
    void Back() override;

private:
    void ProposeLanguage();
    void FillAgreement(const std::string& lang);
};
