// The contrast check of the scene dumps: what it takes to be behind a text.

#include <gtest/gtest.h>

#include "screens/contrast/DumpContrast.h"

namespace {

using nlohmann::json;

// Small builders put together scene dumps as JSON, and the tests run them through
// DumpContrast::Check to compare the contrast, the picture mark and the needed ratio it reports
// for each text. Position in the arrays is drawing order, so moving a node before or after a text
// changes the expected result. The extra fields are merged last and replace a default of the same
// name, which is how a node is made inactive.
json Node(const char* name, json rect, json extra = json::object(), json children = json::array()) {
    json n = {{"name", name}, {"path", name}, {"activeInHierarchy", true}, {"rect", rect}, {"children", children}};
    n.update(extra);
    return n;
}
json At(float x, float y, float w, float h) { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }
// The default rectangle has its middle at (50, 30), inside a 100 by 100 card at the origin and
// clear of one that starts at x 200.
json Text(const char* name, const char* colour, float size, json rect = At(10, 10, 80, 40)) {
    return Node(name, rect, {{"text", "Go"}, {"drawnColor", colour}, {"fontSize", size}});
}

TEST(ContrastCheckTest, TheColourBehindATextIsWhatIsDrawnBeforeItUnderItsMiddle) {
    struct Case {
        const char* name;
        json nodes;
        double contrast;   // of the one text
        bool overPicture;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white on black
    // gives 1.05 / 0.05 = 21. Alpha 80 is about half: white over black makes a grey of luminance
    // about 0.216, and 1.05 / 0.266 is 3.95. A picture's fill does not enter the sum: white text
    // over the white-filled photo still reports 21 against the window, with only the mark set.
    const Case cases[] = {
        {"white on black: nothing drawn, the empty window", json::array({Text("t", "#FFFFFFFF", 46)}), 21, false},
        {"dark text on a white card",
         json::array({Node("card", At(0, 0, 100, 100), {{"fill", "#FFFFFFFF"}}, json::array({Text("t", "#000000FF", 46)}))}),
         21, false},
        {"a card drawn later does not count, nor one beside the text",
         json::array({Node("left", At(200, 0, 100, 100), {{"fill", "#FFFFFFFF"}}), Text("t", "#FFFFFFFF", 46),
                       Node("over", At(0, 0, 100, 100), {{"fill", "#FFFFFFFF"}})}),
         21, false},
        {"a half-clear white shape over black blends to grey",
         json::array({Node("veil", At(0, 0, 100, 100), {{"fill", "#FFFFFF80"}}), Text("t", "#FFFFFFFF", 46)}), 3.95,
         false},
        {"a faded text blends with what is behind it",
         json::array({Node("card", At(0, 0, 100, 100), {{"fill", "#FFFFFFFF"}}), Text("t", "#00000080", 46)}), 4.0,
         false},
        {"over a picture: not judged",
         json::array({Node("photo", At(0, 0, 100, 100), {{"fill", "#FFFFFFFF"}, {"texture", true}}),
                      Text("t", "#FFFFFFFF", 46)}),
         21, true},
        {"an opaque shape over a picture makes it judged again",
         json::array({Node("photo", At(0, 0, 100, 100), {{"fill", "#FFFFFFFF"}, {"texture", true}}),
                      Node("card", At(0, 0, 100, 100), {{"fill", "#000000FF"}}), Text("t", "#FFFFFFFF", 46)}),
         21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = DumpContrast::Check({{"nodes", c.nodes}});
        // Stops the case here if nothing was found, as the lines below read the first entry.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].contrast, c.contrast, 0.1);
        EXPECT_EQ(found[0].overPicture, c.overPicture);
    }
}

TEST(ContrastCheckTest, LargeTextNeedsLessAndUnseenTextIsLeftOut) {
    // The sizes 24 and 25 lie on either side of the limit for large text. "below" is marked active
    // itself, so it is left out only because its parent is not. "scrolled" starts at y 300,
    // outside the 100 high list that clips it; the other two have no area or no opacity.
    const json nodes = json::array({
        Text("small", "#FFFFFFFF", 24),
        Text("large", "#FFFFFFFF", 25),
        Node("hidden", At(0, 0, 10, 10), {{"activeInHierarchy", false}}, json::array({Text("below", "#FFFFFFFF", 46)})),
        Text("shrunk", "#FFFFFFFF", 46, At(10, 10, 0, 0)),
        Text("clear", "#FFFFFF00", 46),
        Node("list", At(0, 0, 100, 100), {{"clips", true}}, json::array({Text("scrolled", "#FFFFFFFF", 46, At(0, 300, 50, 50))})),
    });
    const auto found = DumpContrast::Check({{"nodes", nodes}});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, "small");
    EXPECT_EQ(found[0].needed, DumpContrast::NEEDED);
    EXPECT_EQ(found[1].path, "large");
    EXPECT_EQ(found[1].needed, DumpContrast::NEEDED_LARGE);
}

}  // namespace
