// The autoplay's flags: the number of levels and the route of languages it
// plays in turn, with one clear line for each bad value.

#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

// A route is lower-case language codes parted by single commas, and a language may come back, as
// in "en,ru,en". Empty entries, spaces and capitals are refused. The last row holds 17 codes that
// are each good alone, so what it tests is the length of the route.
TEST(AutoplayOptions, TakesOneLanguageOrARouteOfThem) {
    const struct {
        const char* route;
        const char* error;   // "" when the route is good
    } cases[] = {
        {"de", ""},
        {"en,ru,en", ""},
        {"ua,es,de,ru,en", ""},
        {"fr", "bad value for --autoplay-language: \"fr\""},
        {"en,", "bad value for --autoplay-language: \"en,\""},
        {",en", "bad value for --autoplay-language"},
        {"en,,ru", "bad value for --autoplay-language"},
        {"en ru", "bad value for --autoplay-language"},
        {"EN", "bad value for --autoplay-language"},
        {"en,ru,en,ru,en,ru,en,ru,en,ru,en,ru,en,ru,en,ru,en", "bad value for --autoplay-language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // The level count is valid in every row, so an error can come only from the route.
        const AppOptionsResult r = ParseAppOptions({"--autoplay", "3", "--autoplay-language", c.route}, "/a");
        if (*c.error == '\0') {
            EXPECT_EQ(r.error, "");
            // The route is kept as the text that was given, not split into a list.
            EXPECT_EQ(r.options.autoplayLanguage, c.route);
            EXPECT_EQ(r.options.autoplayLevels, 3);
        } else {
            EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        }
    }
}

// Besides bad counts, this covers flags that depend on each other: a route without autoplay, and
// autoplay together with a script.
TEST(AutoplayOptions, ABadCombinationGetsOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--autoplay", "0"}, "bad value for --autoplay: \"0\""},
        {{"--autoplay", "ten"}, "bad value for --autoplay"},
        {{"--autoplay-language", "en"}, "--autoplay-language needs --autoplay"},
        {{"--autoplay", "2", "--script", "s.txt"}, "--script and --autoplay exclude each other"},
    };
    for (const auto& c : cases) {
        const std::string error = ParseAppOptions(c.args, "/a").error;
        // Compares the start of the message only, as some rows leave out the quoted value.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.error << " / got: " << error;
    }
}

}  // namespace
