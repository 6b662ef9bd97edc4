#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "remote/BucketListing.h"

namespace {

TEST(BucketListing, KeysOfTheLanguageGiveTheirSetNumbers) {
    struct Case {
        const char* language;
        std::vector<std::string> keys;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"en", {"levels_en15", "levels_en16", "levels_ru15", "android/levels15"}, {"15", "16"}},
        {"ru", {"levels_en15", "levels_en16", "levels_ru15", "android/levels15"}, {"15"}},
        // Only lowercase letters and underscores may stand before the number.
        {"en", {"Levels_en15", "levels-en16", "levels.en17", "levels_EN18", "levels_en 19", "levels_en20x"}, {}},
        {"en", {"en15", "new_levels_en_x21", "levels_de22"}, {"15", "21"}},
        // The digits as written; the client decides which numbers count.
        {"en", {"levels_en015", "levels_en3"}, {"015", "3"}},
        // A language code that is not lowercase letters matches nothing.
        {"e.", {"levels_en15"}, {}},
        {"", {"levels_en15"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadListingPage(ListingXml(c.keys), c.language).sets, c.sets) << c.language << " " << c.keys[0];
}

TEST(BucketListing, ContinuationTokenOnlyOfATruncatedListing) {
    EXPECT_EQ(ReadListingPage(ListingXml({"levels_en15"}, "1&amp;x/y+z="), "en").nextToken, "1&x/y+z=");
    EXPECT_EQ(ReadListingPage(ListingXml({"levels_en15"}), "en").nextToken, "");
    const std::string stray = "<IsTruncated>false</IsTruncated><NextContinuationToken>t</NextContinuationToken>";
    EXPECT_EQ(ReadListingPage(stray, "en").nextToken, "");
}

TEST(BucketListing, ListingPathEncodesTheToken) {
    EXPECT_EQ(ListingPath(""), "/?list-type=2");
    EXPECT_EQ(ListingPath("1&x/y+z= ~"), "/?list-type=2&continuation-token=1%26x%2Fy%2Bz%3D%20~");
}

TEST(BucketListing, SetNumbersInCanonicalDecimalOnly) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"15", 15},      {"0", 0},         {"2147483647", 2147483647}, {"2147483648", std::nullopt},
        {"015", {}},     {"00", {}},       {"", {}},                   {"+15", {}},
        {"-1", {}},      {"15a", {}},      {"1 5", {}},                {"99999999999", {}},
        {"../15", {}},   {"١٥", {}},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseSetNumber(text), number) << text;
}

}  // namespace
