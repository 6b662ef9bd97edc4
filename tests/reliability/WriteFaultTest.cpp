// A full disk or a read-only data folder while the game runs: every write of
// the file layer fails (the progress record, the preferences, a downloaded
// set). The game plays on to the end of its script, every file on disk stays
// as it was, each failed write is one log line, and once writes work again the
// next run loads the old files and saves over them.

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "RunSupport.h"
#include "core/SaveFile.h"
#include "engine/AtomicFile.h"

namespace {

using namespace Reliability;

struct Fault {
    const char* name;
    int error;
};

// Test names and failure messages show a case by its name.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

const Fault FAULTS[] = {{"full disk", ENOSPC}, {"read-only folder", EROFS}};

// The first start with its gift: 150 + 20 coins.
const std::string FIRST_RUN_WITH_GIFT = std::string(FIRST_RUN) + "expect Money text \"170\"\n";

// A day later: the gift, the sound switch and two changes of language, each
// of which writes the record or the preferences.
constexpr const char* NEXT_DAY = R"(frames 15
tap GetGift
expect DailyRegardPanel inactive
tap SettingsButton
tap AudioButton
expect-log "Sound off"
tap SettingsPanel/Card/Lang_de
frames 5
expect MainScreen active
expect Play text "Spielen"
tap SettingsButton
tap SettingsPanel/Card/Lang_en
frames 5
expect Play text "Play"
)";

// The failing writes of one run, each with the path it was for, kept in a
// file because the run happens in a child process.
void FailEveryWrite(const fs::path& record, int error) {
    SetWriteFaultHook([record, error](const fs::path& path) {
        std::ofstream(record, std::ios::app) << path.filename().string() << "\n";
        throw std::system_error(error, std::generic_category(), "write refused");
    });
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.find(part) != std::string::npos;
    return n;
}

class WriteFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    ScratchFolder scratch{"write-fault-"};
    fs::path data = scratch / "data";
    fs::path log = data / "crossword-game.log";
    fs::path failures = scratch / "failed-writes.txt";

    int Run(const std::string& now, const std::string& script, bool faulty,
            std::vector<std::string> extra = {}) {
        const fs::path file = scratch / "script.txt";
        WriteFile(file, script);
        std::vector<std::string> args = GameArgs(data, now, file);
        args.insert(args.end(), extra.begin(), extra.end());
        const int error = GetParam().error;
        return RunInChild(args, [&] {
            if (faulty)
                FailEveryWrite(failures, error);
        });
    }

    size_t LogSize() const { return fs::exists(log) ? fs::file_size(log) : 0; }

    // Everything in the data folder but the log and the analytics files, by name.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            const std::string name = fs::relative(entry.path(), data).string();
            if (entry.is_regular_file() && name != "crossword-game.log" && name.find("analytics") == std::string::npos)
                files[name] = ReadFile(entry.path());
        }
        return files;
    }

    int32_t Money(const std::string& language) const {
        const auto user = SaveFile::Decode(ReadFile(data / ("userData_" + language + ".dict")));
        return user ? user->money : -1;
    }
};

TEST_P(WriteFaultTest, TheRecordAndPreferencesStayAsTheyWereAndTheGamePlaysOn) {
    ASSERT_EQ(Run("2026-12-22T10:00:00", FIRST_RUN_WITH_GIFT, false), 0);
    const auto before = Files();
    ASSERT_TRUE(before.count("userData_en.dict") && before.count("preferences.json"));

    const size_t logStart = LogSize();
    // The player is told at the first failed save, over the screen they are on.
    std::string told = NEXT_DAY;
    told.insert(told.find("tap GetGift\n") + 12, R"(frames 2
expect SaveNotice/Strip active
expect SaveNotice/Strip/Text text "Progress cannot be saved. Free some space; the game keeps trying."
)");
    EXPECT_EQ(Run("2026-12-23T10:00:00", told, true), 0) << "the game stopped on a failed write, or said nothing";

    EXPECT_EQ(Files(), before) << "a file changed, appeared or was left behind half-written";
    const std::vector<std::string> failed = Lines(ReadFile(failures));
    EXPECT_GT(CountContaining(failed, "userData_en.dict"), 0u);
    EXPECT_GT(CountContaining(failed, "preferences.json"), 0u);
    const std::vector<std::string> logged = LogLinesAfter(log, logStart);
    EXPECT_EQ(CountContaining(logged, "User data not saved"), CountContaining(failed, "userData_"));
    EXPECT_EQ(CountContaining(logged, "Preferences not saved"), CountContaining(failed, "preferences.json"));

    // Writes work again: the old record loads (170 coins, the gift still due)
    // and the next gift is saved over it.
    EXPECT_EQ(Money("en"), 170);
    ASSERT_EQ(Run("2026-12-23T11:00:00", NEXT_DAY, false), 0);
    EXPECT_GT(Money("en"), 170);
    EXPECT_TRUE(fs::exists(data / "userData_de.dict"));
}

TEST_P(WriteFaultTest, ADownloadThatCannotBeWrittenLeavesNoSetAndTheLevelsScreenGoesOn) {
    // A player a day into the game, and a bucket on the local disk that offers
    // sets 15 to 17.
    ASSERT_EQ(Run("2026-12-22T10:00:00", FIRST_RUN_WITH_GIFT, false), 0);
    const fs::path bucket = scratch / "bucket";
    for (int set : {15, 16, 17}) {
        WriteFile(bucket / ("levels_en" + std::to_string(set)), "");
        fs::create_directories(bucket / "android");
        fs::copy_file(CROSSWORD_BINARY_DIR "/fixtures/remote/levels" + std::to_string(set),
                      bucket / "android" / ("levels" + std::to_string(set)));
    }
    WriteFile(scratch / "settings.json",
              R"({"bucket": {"endpoint": "http://bucket.invalid", "name": "levels", "accessKey": "AKIDEXAMPLE", )"
              R"("secretKey": "local"}, "localBucket": ")" + bucket.string() + "\"}");
    const std::vector<std::string> settings = {"--settings", (scratch / "settings.json").string()};
    const std::string script = R"(seconds 1
tap Levels
seconds 1
tap downloadRow/button
seconds 3
expect-scene LEVELS
expect complectRows[0]/name text "Set 1"
)";
    const auto before = Files();
    const size_t logStart = LogSize();
    EXPECT_EQ(Run("2026-12-23T10:00:00", script, true, settings), 0);

    EXPECT_EQ(Files(), before) << "a set, a temporary file or a changed record was left";
    const std::vector<std::string> failed = Lines(ReadFile(failures));
    const size_t downloads = CountContaining(failed, ".download");
    EXPECT_GT(downloads, 0u);
    EXPECT_EQ(CountContaining(LogLinesAfter(log, logStart), "not downloaded (cannot be written"), downloads);

    // With the disk back the same taps bring the sets in.
    EXPECT_EQ(Run("2026-12-23T10:10:00", script, false, settings), 0);
    for (int set : {15, 16, 17})
        EXPECT_TRUE(fs::exists(data / ("levels" + std::to_string(set)))) << set;
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return std::string(info.param.error == ENOSPC ? "DiskFull" : "ReadOnly"); });

}  // namespace
