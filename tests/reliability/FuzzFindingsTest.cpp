// Inputs the fuzz targets once crashed on, kept in their corpus folders, read
// here by the same readers in the ordinary build: each is refused the way any
// damaged file is, with the defaults and one log line.

#include <gtest/gtest.h>

#include "RunSupport.h"
#include "core/Settings.h"

namespace {

using namespace Reliability;

struct Finding {
    const char* corpusFile;
    const char* logPart;   // the one error line says this
};

TEST(FuzzFindingsTest, SettingsThatOnceStoppedTheGameGiveTheDefaults) {
    const Finding findings[] = {
        // A number beyond the range of a double: the JSON reader's out-of-range error.
        {"settings/number-out-of-range.json", "is not valid JSON"},
        // 5,000 nested brackets: the copy of the document overflowed the stack.
        {"settings/deep-nesting.json", "nested deeper than"},
    };
    for (const Finding& f : findings) {
        std::vector<std::string> errors;
        const int id = Log::AddListener([&](bool isError, std::string_view line) {
            if (isError)
                errors.emplace_back(line);
        });
        Log::SetQuiet(true);
        const std::string text = ReadFile(fs::path(CROSSWORD_SOURCE_DIR "/tests/fuzz/corpus") / f.corpusFile);
        ASSERT_FALSE(text.empty()) << f.corpusFile;
        Settings settings;
        EXPECT_NO_THROW(settings = Settings::FromJson(text, "settings.json")) << f.corpusFile;
        Log::RemoveListener(id);
        Log::SetQuiet(false);
        EXPECT_FALSE(settings.bucket.Configured()) << f.corpusFile;
        ASSERT_EQ(errors.size(), 1u) << f.corpusFile;
        EXPECT_NE(errors[0].find(f.logPart), std::string::npos) << errors[0];
    }
    // The same overflow inside a section of an otherwise sound file.
    EXPECT_NO_THROW(Settings::FromJson(R"({"bucket": {"name": "b"}, "adverts": {"x": 1e400}})", "s"));
}

}  // namespace
