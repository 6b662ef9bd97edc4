// The look's promises that a player would notice broken: readable text on the
// cells and buttons, and the contrast formula itself.
#include <gtest/gtest.h>

#include "screens/common/Look.h"

namespace {

// Pins both ends of the scale and one point between them. The ratio is (lighter + 0.05) / (darker
// + 0.05) on relative luminance, so white on black gives 1.05 / 0.05 = 21.
TEST(Look, ContrastFollowsTheWcagFormula) {
    EXPECT_NEAR(Look::Contrast({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0, 1e-9);
    // The arguments swapped: the lighter colour must go on top of the fraction whichever comes
    // first, or this would give 1/21.
    EXPECT_NEAR(Look::Contrast({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 1e-9);
    // Black and white stay 0 and 1 under any gamma curve, so only this grey tests the curve:
    // luminance about 0.184 gives 1.05 / 0.234 = 4.48, while a linear 119/255 would give about
    // 2.03.
    EXPECT_NEAR(Look::Contrast({119, 119, 119, 255}, {255, 255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(Look::Contrast({10, 20, 30, 255}, {10, 20, 30, 255}), 1.0, 1e-9);
}

// Each pair goes to Contrast as it stands, without blending, and must reach 4.5 whatever its font
// size.
TEST(Look, TextStaysReadableOnEveryTileItIsDrawnOn) {
    struct Pair {
        const char* what;
        Color text, back;
    };
    const Color white = Look::TEXT_ON_DARK;
    // A new text and background combination is covered here only once it is listed. EXPECT lets
    // the loop go on, so one run names every failing pair.
    for (const Pair& p : {Pair{"white on active", white, Look::CellActive().color},
                          Pair{"white on now", white, Look::CellNow().color},
                          Pair{"white on locked", white, Look::CellLocked().color},
                          Pair{"buttonNormal on open", Look::BUTTON_NORMAL_TEXT, Look::CellOpen().color},
                          Pair{"buttonNormal on button", Look::BUTTON_NORMAL_TEXT, Look::Button().color},
                          Pair{"buttonNormal on pressed button", Look::BUTTON_NORMAL_TEXT, Look::ButtonPressed().color},
                          Pair{"buttonNormal on a chosen language", Look::BUTTON_NORMAL_TEXT,
                               Look::LanguageButtonSelected().color},
                          Pair{"buttonNormal on a language", Look::BUTTON_NORMAL_TEXT, Look::LanguageButton().color},
                          Pair{"white on blue button", white, Look::ButtonBlue().color},
                          Pair{"white on green button", white, Look::ButtonGreen().color},
                          Pair{"white on video button", white, Look::ButtonVideo().color},
                          Pair{"white on the top bar", white, Look::TOP_BAR},
                          Pair{"dark text on a panel", Look::TEXT_ON_LIGHT, Look::PANEL},
                          Pair{"muted text on a panel", Look::TEXT_MUTED, Look::PANEL},
                          Pair{"a link on a panel", Look::BLUE, Look::PANEL},
                          Pair{"white on the background", white, Look::BACKGROUND}})
        EXPECT_GE(Look::Contrast(p.text, p.back), 4.5) << p.what;
}

}  // namespace
