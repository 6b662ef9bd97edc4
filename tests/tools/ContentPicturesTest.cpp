// crossword-levelpack pictures and sheet: level pictures composed from their
// recipes, the JPEG size limit, and the review sheet. The icons come from a
// small fixture icon set; rsvg-convert rasterises them as in real use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL_image.h>

#include "LevelpackTestSupport.h"
#include "PictureComposer.h"

namespace fs = std::filesystem;

namespace {

// "half" is red on its left half and clear on the right; "blue" is a blue square.
const char* const FIXTURE_ICONS = R"({
  "prefix": "fixture", "width": 16, "height": 16,
  "icons": {
    "half": {"body": "<rect x=\"0\" y=\"0\" width=\"8\" height=\"16\" fill=\"#ff0000\"/>"},
    "blue": {"body": "<rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"#0000ff\"/>"}
  },
  "aliases": {"red-half": {"parent": "half"}}
})";

// The shell returns 0 when the program is found and runs; its output is discarded to keep the test
// log clear.
bool RsvgReady() { return std::system("rsvg-convert --version > /dev/null 2>&1") == 0; }

// Builds one level as JSON text. The recipe is pasted in as raw JSON, so a case can pass a
// malformed value, and an empty recipe leaves the key out altogether. The picture path is not
// escaped, so it must hold no quotes or backslashes. Answers are given in English alone.
std::string Level(const std::string& picture, const std::string& recipe) {
    std::string level = R"({"picture": ")" + picture + R"(", )";
    if (!recipe.empty())
        level += R"("recipe": )" + recipe + ", ";
    return level + R"("answers": {"en": ["ONE", "TWO", "SIX"]}})";
}

// Puts a comma before every level but the first, so an empty list gives "levels": [], which is
// still valid JSON.
std::string SetSource(int set, const std::vector<std::string>& levels) {
    std::string text = R"({"set": )" + std::to_string(set) + R"(, "theme": "test", "levels": [)";
    for (size_t i = 0; i < levels.size(); ++i)
        text += (i ? ", " : "") + levels[i];
    return text + "]}";
}

struct Rgb {
    int r, g, b;
};

// Converts the whole surface first, because a loaded JPEG need not have four bytes a pixel. RGBA32
// fixes the byte order as red, green, blue, alpha on either endianness. The coordinates are not
// checked and must lie inside the picture.
Rgb PixelAt(SDL_Surface& surface, int x, int y) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    // Rows are stepped by pitch, which is in bytes and may be larger than width times 4.
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// The margins allow for JPEG loss. White fails on green and blue, black and mid grey fail on red,
// so the gradient behind a clear half does not pass.
bool IsRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }

// GoogleTest makes a new fixture object for each test, so every test has a scratch folder of its
// own and none sees another's pictures.
class ContentPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without the
        // rasteriser reports skipped tests and not failures.
        if (!RsvgReady())
            GTEST_SKIP() << "rsvg-convert is not installed (scripts/bootstrap installs librsvg2-bin)";
        WriteFile(scratch_ / "icons.json", FIXTURE_ICONS);
    }
    // Runs the pictures command with the small fixture icon set and hands back its status and
    // output for the caller to judge.
    ToolRun Pictures(const fs::path& sources) {
        return RunTool({"pictures", sources.string(), "--icons", (scratch_ / "icons.json").string()});
    }
    ScratchFolder scratch_;
};

}  // namespace

TEST_F(ContentPicturesTest, EmojiLandWhereTheRecipePutsThemFlippedOrNot) {
    // x and y place the centre as fractions of the picture, and size is a fraction of its height:
    // 0.5 * 576 = 288. The first centre is 0.25 * 1024 = 256, so its left edge is 256 - 144 = 112;
    // the second is 768 - 144 = 624. The second icon is named through its alias, which tests that
    // lookup too.
    const std::string recipe = R"({"background": ["#000000", "#ffffff"], "emoji": [
        {"icon": "half", "x": 0.25, "y": 0.5, "size": 0.5},
        {"icon": "red-half", "x": 0.75, "y": 0.5, "size": 0.5, "flip": true}]})";
    WriteFile(scratch_ / "src/set0.json", SetSource(0, {Level("pictures/set0/level0.jpg", recipe)}));
    const ToolRun run = Pictures(scratch_ / "src");
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path jpeg = scratch_ / "src/pictures/set0/level0.jpg";
    // Kept for the comparison at the end, after a second run has written the same path again.
    const std::string first = ReadFile(jpeg);
    EXPECT_LE(first.size(), PICTURE_BYTES_MAX);

    SurfacePtr picture(IMG_Load(jpeg.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, 1024);
    ASSERT_EQ(picture->h, 576);
    // Each emoji is 288 px square: the first spans x 112..400 with its red half
    // on the left, the mirrored one spans 624..912 with red on the right.
    EXPECT_TRUE(IsRed(PixelAt(*picture, 150, 288)));
    // The middle of the first emoji is x 256, so 350 falls in its clear half and shows the grey of
    // the gradient. The mirrored one has its middle at 768, which puts 660 in the clear half and
    // 870 in the red.
    EXPECT_FALSE(IsRed(PixelAt(*picture, 350, 288)));
    EXPECT_FALSE(IsRed(PixelAt(*picture, 660, 288)));
    EXPECT_TRUE(IsRed(PixelAt(*picture, 870, 288)));
    // The gradient runs from the first colour at the top to the second at the bottom.
    EXPECT_LT(PixelAt(*picture, 5, 2).r, 20);
    // Column 5 lies outside both emoji, so these two samples see the background alone.
    EXPECT_GT(PixelAt(*picture, 5, 573).r, 235);

    ASSERT_EQ(Pictures(scratch_ / "src").status, 0);
    EXPECT_EQ(ReadFile(jpeg), first) << "the same recipe must give the same bytes";
}

// All cases go into one source file, so a case's index is also its level number in the messages.
// The eight faulty levels are 0 to 7, the good one is 8, the hand-made one 9 and the two with bad
// paths 10 and 11.
TEST_F(ContentPicturesTest, FaultyRecipesAreNamedAndTheSoundLevelsStillRendered) {
    struct Case {
        const char* recipe;
        const char* complaint;
    } cases[] = {
        {R"({"background": ["#12345", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half"}]})", "not #rrggbb"},
        {R"({"background": ["#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half"}]})", "not two colours"},
        {R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}]})", "1 emoji, not 2 to 6"},
        {R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "blue"}, {"icon": "blue"},
            {"icon": "blue"}, {"icon": "blue"}, {"icon": "blue"}, {"icon": "blue"}]})", "7 emoji, not 2 to 6"},
        {R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "cow"}]})", "no emoji icon \"cow\""},
        {R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half", "x": 1.5}]})",
         "\"x\" is outside"},
        {R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half", "size": "big"}]})",
         "\"size\" is not a number"},
        {R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"x": 0.5}]})", "no \"icon\" name"},
    };
    std::vector<std::string> levels;
    for (size_t i = 0; i < std::size(cases); ++i)
        levels.push_back(Level("pictures/bad" + std::to_string(i) + ".jpg", cases[i].recipe));
    const std::string good = R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half"}]})";
    levels.push_back(Level("pictures/good.jpg", good));
    levels.push_back(Level("pictures/kept.jpg", ""));  // no recipe: a picture drawn by hand, left alone
    // From the src folder this path climbs to outside.jpg in the scratch folder itself, where the
    // test can look for it. Both outside paths carry a good recipe, so the path is the one reason
    // to refuse them.
    levels.push_back(Level("pictures/../../outside.jpg", good));
    levels.push_back(Level("/tmp/outside.jpg", good));
    WriteFile(scratch_ / "src/pictures/kept.jpg", "hand-made");
    WriteFile(scratch_ / "src/set3.json", SetSource(3, levels));

    const ToolRun run = Pictures(scratch_ / "src");
    // One bad level is enough for status 1, even though the good picture is written.
    EXPECT_EQ(run.status, 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The colon belongs to the search text: without it, "level 1" would also match "level 10".
        const std::string where = "set 3, level " + std::to_string(i) + ": ";
        const size_t at = run.err.find(where);
        ASSERT_NE(at, std::string::npos) << "no complaint about level " << i << " in\n" << run.err;
        // Cut down to a single line, so that a complaint about another level cannot satisfy this
        // case. With no line break left, substr stops at the end of the text.
        const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
        EXPECT_NE(line.find(cases[i].complaint), std::string::npos) << line;
        // A refused recipe must leave no picture behind, not even a partly composed one.
        EXPECT_FALSE(fs::exists(scratch_ / ("src/pictures/bad" + std::to_string(i) + ".jpg")));
    }
    for (size_t level : {std::size(cases) + 2, std::size(cases) + 3})
        EXPECT_NE(run.err.find("set 3, level " + std::to_string(level) + ": the picture path"), std::string::npos)
            << run.err;
    EXPECT_FALSE(fs::exists(scratch_ / "outside.jpg"));
    EXPECT_TRUE(fs::exists(scratch_ / "src/pictures/good.jpg"));
    EXPECT_EQ(ReadFile(scratch_ / "src/pictures/kept.jpg"), "hand-made");
    // The count covers pictures rendered in this run, so the hand-made one is not in it.
    EXPECT_NE(run.out.find("set 3: 1 pictures"), std::string::npos) << run.out;
}

// Status 2 stands for a command line that cannot be used, such as a range that runs backwards;
// status 1 is for a usable command whose work fails.
TEST_F(ContentPicturesTest, CommandLineAndMissingIconSetAreRefused) {
    EXPECT_EQ(RunTool({"pictures"}).status, 2);
    EXPECT_EQ(RunTool({"pictures", "a", "b"}).status, 2);
    EXPECT_EQ(RunTool({"pictures", scratch_.Path().string(), "--sets", "5-2"}).status, 2);
    // The set has no levels, so the run below shows that the icon set is required even when no
    // icon would be drawn.
    WriteFile(scratch_ / "src/set0.json", SetSource(0, {}));
    const ToolRun noIcons = RunTool({"pictures", (scratch_ / "src").string(), "--icons", (scratch_ / "none.json").string()});
    EXPECT_EQ(noIcons.status, 1);
    EXPECT_NE(noIcons.err.find("emoji-install"), std::string::npos) << noIcons.err;
    // The folder is never created; it must be reported as having no set files.
    const ToolRun noSets = Pictures(scratch_ / "empty");
    EXPECT_EQ(noSets.status, 1);
    EXPECT_NE(noSets.err.find("no set files"), std::string::npos) << noSets.err;
}

// A picture that would be too large is written at a lower quality; when none
// fits, the picture already there stays as it was and no scratch file is left.
TEST_F(ContentPicturesTest, JpegSizeLimitLowersQualityOrKeepsTheOldPicture) {
    // Noise compresses badly, which makes the file large and lets a lower quality shrink it
    // clearly.
    SurfacePtr noise(SDL_CreateRGBSurfaceWithFormat(0, PICTURE_WIDTH, PICTURE_HEIGHT, 32, SDL_PIXELFORMAT_RGBA32));
    uint32_t state = 12345;
    for (int y = 0; y < noise->h; ++y)
        for (int x = 0; x < noise->w * 4; ++x) {
            // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same noise
            // in every run. The top byte is used because the low bits of such a generator repeat
            // after short periods.
            state = state * 1664525u + 1013904223u;
            static_cast<uint8_t*>(noise->pixels)[y * noise->pitch + x] = static_cast<uint8_t>(state >> 24);
        }
    const fs::path path = scratch_ / "noise.jpg";
    // A limit of 1 GiB never binds, so the first quality tried must be the one returned.
    ASSERT_EQ(SavePictureJpeg(*noise, path, 1u << 30), PICTURE_QUALITY);
    const uintmax_t full = fs::file_size(path);
    // One byte less than the full size rules out the starting quality, so at least one step down
    // is forced while a fitting result stays within reach.
    const int lower = SavePictureJpeg(*noise, path, full - 1);
    EXPECT_LT(lower, PICTURE_QUALITY);
    EXPECT_LT(fs::file_size(path), full);

    WriteFile(path, "the picture before");
    // No quality brings 1024 x 576 pixels of noise under 1000 bytes, so the call must throw, and
    // the text written just before shows whether the old file survived.
    EXPECT_THROW(SavePictureJpeg(*noise, path, 1000), std::runtime_error);
    EXPECT_EQ(ReadFile(path), "the picture before");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(ContentPicturesTest, SheetShowsEveryLevelAndReportsMissingPictures) {
    const std::string recipe = R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half"}]})";
    std::vector<std::string> levels;
    for (int i = 0; i < 5; ++i)
        levels.push_back(Level("pictures/level" + std::to_string(i) + ".jpg", recipe));
    // Without a recipe the pictures command leaves this level alone and still succeeds; its file
    // is first missed by the sheet.
    levels.push_back(Level("pictures/missing.jpg", ""));
    WriteFile(scratch_ / "src/set2.json", SetSource(2, levels));
    ASSERT_EQ(Pictures(scratch_ / "src").status, 0);

    const std::string font = (fs::path(CROSSWORD_SOURCE_DIR) / "assets/fonts/NotoSans-Regular.ttf").string();
    const fs::path sheet = scratch_ / "out/set2.png";
    const ToolRun run = RunTool({"sheet", (scratch_ / "src/set2.json").string(), sheet.string(), "--font", font});
    // The missing picture sets the status, yet the sheet is still written, as the checks on the
    // image below need.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("6 levels, 1 pictures missing"), std::string::npos) << run.out;
    SurfacePtr image(IMG_Load(sheet.string().c_str()));
    ASSERT_TRUE(image) << IMG_GetError();
    // A left margin of 16, then four columns of 384 plus a 16 gap: 1616 pixels. The six levels
    // fill one row of four and start a second.
    EXPECT_EQ(image->w, 16 + 4 * (384 + 16));  // four thumbnails a row
    EXPECT_GT(image->h, 2 * 216);               // two rows of pictures with their answers

    // The output path is absent here, which is a usage error; an unreadable source or font in the
    // next two calls is a failed run.
    EXPECT_EQ(RunTool({"sheet", (scratch_ / "src/set2.json").string()}).status, 2);
    EXPECT_EQ(RunTool({"sheet", (scratch_ / "nothing.json").string(), sheet.string(), "--font", font}).status, 1);
    EXPECT_EQ(RunTool({"sheet", (scratch_ / "src/set2.json").string(), sheet.string(), "--font", "none.ttf"}).status, 1);
}

// With a folder as its source, the command writes one JPEG per set and language into the output
// folder, named like set3-en.jpg.
TEST_F(ContentPicturesTest, SourcesFolderGivesOneSheetPerSetAndLanguage) {
    const std::string recipe = R"({"background": ["#000000", "#ffffff"], "emoji": [{"icon": "blue"}, {"icon": "half"}]})";
    WriteFile(scratch_ / "src/set3.json", SetSource(3, {Level("pictures/a.jpg", recipe)}));
    WriteFile(scratch_ / "src/set4.json", SetSource(4, {Level("pictures/b.jpg", recipe), Level("pictures/gone.jpg", "")}));
    ASSERT_EQ(Pictures(scratch_ / "src").status, 0);
    const std::string font = (fs::path(CROSSWORD_SOURCE_DIR) / "assets/fonts/NotoSans-Regular.ttf").string();

    const ToolRun run = RunTool({"sheet", (scratch_ / "src").string(), (scratch_ / "sheets").string(), "--font", font});
    // Set 4 fails the run as a whole, but the sheets of both sets must still be there. The levels
    // have English answers alone, so sheets in the other languages must not depend on answers
    // being present.
    EXPECT_EQ(run.status, 1) << "set 4 lacks a picture";
    EXPECT_NE(run.err.find("set4.json: 1 pictures missing"), std::string::npos) << run.err;
    for (const char* name : {"set3-en", "set3-ru", "set3-de", "set3-es", "set3-ua", "set4-en", "set4-ua"}) {
        SurfacePtr image(IMG_Load((scratch_ / "sheets" / (std::string(name) + ".jpg")).string().c_str()));
        EXPECT_TRUE(image) << name << ": " << IMG_GetError();
    }
    // Restricting the run to set 3 leaves set 4's missing picture out of account, so the same
    // folder now gives status 0.
    const ToolRun one = RunTool(
        {"sheet", (scratch_ / "src").string(), (scratch_ / "only3").string(), "--sets", "3", "--font", font});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(fs::exists(scratch_ / "only3/set3-es.jpg"));
    EXPECT_FALSE(fs::exists(scratch_ / "only3/set4-es.jpg"));
    // A range that matches no set file is a failure, not an empty success.
    EXPECT_EQ(RunTool({"sheet", (scratch_ / "src").string(), (scratch_ / "none").string(), "--sets", "9", "--font", font})
                  .status,
              1);
}
