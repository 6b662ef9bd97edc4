// The game's name on the logo and its own privacy notice, in each language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "crossword/Letters.h"
#include "ui/GameName.h"
#include "ui/PrivacyNotice.h"

namespace {

std::string Joined(const std::vector<std::string>& letters) {
    std::string out;
    for (const std::string& l : letters)
        out += l;
    return out;
}

TEST(GameName, LogoSpellsTheNameOneLetterATileInEachScript) {
    struct Case {
        const char* lang;
        const char* spelled;
    };
    for (const Case& c : {Case{"en", "LOOKWORD"}, Case{"de", "LOOKWORD"}, Case{"es", "LOOKWORD"},
                          Case{"", "LOOKWORD"}, Case{"xx", "LOOKWORD"}, Case{"ru", "ЛУКВОРД"},
                          Case{"ua", "ЛУКВОРД"}}) {
        SCOPED_TRACE(c.lang);
        const std::vector<std::string> letters = GameNameLetters(c.lang);
        EXPECT_EQ(Joined(letters), c.spelled);
        // Each tile holds exactly one letter (one code point), never a byte of one.
        for (const std::string& l : letters)
            EXPECT_EQ(SplitLetters(l).size(), 1u) << l;
    }
}

TEST(PrivacyNotice, EveryLanguageHasItsOwnNoticeNamingTheGame) {
    std::set<std::string_view> titles, texts;
    for (const char* lang : {"en", "ru", "de", "es", "ua"}) {
        SCOPED_TRACE(lang);
        const PrivacyNotice& n = PrivacyNoticeFor(lang);
        EXPECT_EQ(n.lang, lang);
        EXPECT_FALSE(n.close.empty());
        EXPECT_NE(n.text.find(GAME_NAME), std::string_view::npos);
        // What it keeps, what the bucket sees and that nothing else is told:
        // three paragraphs.
        EXPECT_NE(n.text.find("\n\n"), n.text.rfind("\n\n"));
        titles.insert(n.title);
        texts.insert(n.text);
    }
    EXPECT_EQ(titles.size(), 5u) << "a language left with another's title";
    EXPECT_EQ(texts.size(), 5u) << "a language left with another's text";
}

TEST(PrivacyNotice, UnknownLanguageFallsBackToEnglish) {
    for (const char* lang : {"", "fr", "EN", "e"})
        EXPECT_EQ(PrivacyNoticeFor(lang).lang, "en") << lang;
}

}  // namespace
