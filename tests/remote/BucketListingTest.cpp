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

TEST(BucketListing, HostileKeysAreReadInOnePassWithoutCrashing) {
    // A key of 70,000 letters once overflowed the stack of the pattern matcher;
    // it is longer than any key a bucket may hold, so it is skipped.
    const std::string longKey = "levels_" + std::string(70000, 'a') + "en15";
    EXPECT_EQ(ReadListingPage(ListingXml({longKey, "levels_en16"}), "en").sets, (std::vector<std::string>{"16"}));
    // Keys that break off, nest or carry markup match nothing, and the next key still counts.
    const std::string odd = "<Key>levels_en15<Key>levels_en16</Key><Key>levels_en17</Ke><Key>levels_en1</Key>" +
                            std::string("<Key>levels_en") + std::string(5000, '9') + "</Key><Key>levels_en18";
    EXPECT_EQ(ReadListingPage(odd, "en").sets, (std::vector<std::string>{"16", "1"}));
    // A page of 100,000 keys gives at most MAX_PAGE_KEYS sets and says it was cut.
    std::vector<std::string> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back("levels_en" + std::to_string(15 + i));
    const ListingPage page = ReadListingPage(ListingXml(many), "en");
    EXPECT_EQ(page.sets.size(), MAX_PAGE_KEYS);
    EXPECT_EQ(page.sets.front(), "15");
    EXPECT_TRUE(page.cut);
    EXPECT_FALSE(ReadListingPage(ListingXml({"levels_en15"}), "en").cut);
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
