#pragma once
// The game's own privacy notice, in each of its languages: what it keeps on
// the device, what the optional level bucket sees, and that no outside
// advertising or analytics service is involved. Shown inside the game when no
// outside privacy page is configured.

#include <string_view>

struct PrivacyNotice {
    std::string_view lang;
    std::string_view title;
    std::string_view text;
    std::string_view close;
};

// The notice in the language with this code ("en", "ru", "de", "es", "ua");
// English for any other code.
const PrivacyNotice& PrivacyNoticeFor(std::string_view lang);
