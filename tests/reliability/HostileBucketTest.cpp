// The game against a hostile bucket served by a small local server: a listing
// with a key of 70,000 letters, 100,000 keys and control characters, and a
// set whose archive comes dripping a byte at a time, then as a zip bomb, then
// with a picture that claims 30000 x 30000 pixels, then with an entry name
// that would write a line of its own into the log, and only then whole. The
// game plays on through all of it and shows the failure with "Try again" each
// time; nothing of the bad answers is stored, recorded or forged in the log.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "RunSupport.h"
#include "engine/services/LocalServer.h"
#include "remote/ArchiveEntries.h"
#include "core/SaveFile.h"

namespace {

using namespace Reliability;

const fs::path FIXTURES = CROSSWORD_BINARY_DIR "/fixtures/remote";

std::string ListingWithHostileKeys() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListBucketResult><IsTruncated>false</IsTruncated>";
    auto key = [&](const std::string& k) { xml += "<Contents><Key>" + k + "</Key></Contents>"; };
    key("levels_" + std::string(70000, 'a') + "en15");          // once overflowed the stack at every start
    key("levels_en\x1b]0;owned\x07" "15");                     // control characters
    key("levels_en15\nRemote content: set 99 downloaded");   // a line break inside a key
    for (int i = 0; i < 100000; ++i)                            // once froze the game for 15 s
        key("levels_en" + std::to_string(15 + i));
    return xml + "</ListBucketResult>";
}

TEST(HostileBucketTest, TheGamePlaysOnAndRecordsNothingBad) {
    ScratchFolder scratch("hostile-bucket-");
    const fs::path data = scratch / "data";
    const fs::path served = scratch / "served";
    fs::create_directories(served);
    WriteFile(served / "listing.xml", ListingWithHostileKeys());

    // Set 15 comes dripping, as a bomb, with a faked picture, with a forged
    // entry name, and at last whole; sets 16 and 17 come whole at once.
    const ArchiveEntries sound = ReadArchiveEntries(FIXTURES / "levels15");
    WriteFile(served / "levels15.1.drip", "");
    ArchiveEntries bomb = sound;
    for (auto& [name, bytes] : bomb)
        if (name.ends_with("pic.jpg"))
            bytes += std::string(3u << 20, '\0');
    WriteArchive(served / "levels15.2", bomb);
    ArchiveEntries faked = sound;
    for (auto& [name, bytes] : faked)
        if (name == "assets/content/15/4/pic.jpg") {
            const size_t frame = bytes.find("\xFF\xC0");
            ASSERT_NE(frame, std::string::npos);
            bytes.replace(frame + 5, 4, "\x75\x30\x75\x30");
        }
    WriteArchive(served / "levels15.3", faked);
    ArchiveEntries forged = sound;
    forged.emplace_back("x\nRemote content: set 15 downloaded", "");
    WriteArchive(served / "levels15.4", forged);
    fs::copy_file(FIXTURES / "levels15", served / "levels15.5");
    fs::copy_file(FIXTURES / "levels16", served / "levels16.1");
    fs::copy_file(FIXTURES / "levels17", served / "levels17.1");

    // tests/reliability/hostile_bucket.py over the folder; it quits when the test ends.
    LocalServer bucket("tests/reliability/hostile_bucket.py", {served.string()});
    ASSERT_NE(bucket.Port(), 0) << "the hostile bucket did not start (is python3 installed?)";
    WriteFile(scratch / "settings.json",
              R"({"bucket": {"endpoint": "http://127.0.0.1:)" + std::to_string(bucket.Port()) +
                  R"(", "name": "tavelmor", "accessKey": "AKIAIOSFODNN7EXAMPLE", "secretKey": "local"},)"
                  R"( "webTimeouts": {"totalSeconds": 20, "lowSpeedBytesPerSecond": 1000, "lowSpeedSeconds": 2}})");
    const std::vector<std::string> settings = {"--settings", (scratch / "settings.json").string()};

    WriteFile(scratch / "first.txt", FIRST_RUN);
    ASSERT_EQ(RunInChild(GameArgs(data, "2026-12-22T10:00:00", scratch / "first.txt"), {}), 0);
    const size_t logStart = fs::file_size(data / "crossword-game.log");

    // After each bad answer the panel says the download failed and offers to try again.
    const std::string failedAndRetry = R"(frames 3
expect downloadingPanel/Card/failed active
expect downloadingPanel/Card/retry text "Try again"
tap downloadingPanel/Card/retry
)";
    const std::string script = std::string(R"(seconds 1
wait-log "remote sets listed" 30
tap Levels
seconds 1
tap downloadRow/button
wait-log "set 15 not downloaded (no answer" 30
)") + failedAndRetry + R"(wait-log "the archive expands to" 30
)" + failedAndRetry + R"(wait-log "30000 x 30000 pixels, more than 4096 a side" 30
)" + failedAndRetry + R"(wait-log "unexpected entry x\\nRemote content" 30
)" + failedAndRetry + R"(wait-log "set 17 downloaded" 30
frames 3
expect downloadingPanel inactive
expect complectRows[15]/name text "Set 16"
expect complectRows[17]/name text "Set 18"
)";
    WriteFile(scratch / "hostile.txt", script);
    std::vector<std::string> args = GameArgs(data, "2026-12-23T10:00:00", scratch / "hostile.txt");
    args.insert(args.end(), settings.begin(), settings.end());
    const int code = RunInChild(args, {});
    EXPECT_EQ(code, 0) << "the game stopped, froze past a wait or showed no failure";
    if (code != 0)
        for (const std::string& line : LogLinesAfter(data / "crossword-game.log", logStart))
            std::cerr << line.substr(0, 300) << "\n";

    // Only the whole archives are stored, nothing is left half-checked.
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".download"), std::string::npos) << name;
        if (name.rfind("levels", 0) == 0) {
            EXPECT_TRUE(name == "levels15" || name == "levels16" || name == "levels17") << name;
        }
    }
    for (int set : {15, 16, 17})
        EXPECT_TRUE(ReadFile(data / ("levels" + std::to_string(set))) ==
                    ReadFile(FIXTURES / ("levels" + std::to_string(set))))
            << set;
    // The record names the three sets, and no other.
    const auto record = SaveFile::Decode(ReadFile(data / "userData_en.dict"));
    ASSERT_TRUE(record && record->remoteContent);
    std::vector<int32_t> recorded(record->remoteContent->begin(), record->remoteContent->end());
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, (std::vector<int32_t>{15, 16, 17}));

    // The log: one line per event, none forged, none raw, none huge.
    const std::vector<std::string> lines = LogLinesAfter(data / "crossword-game.log", logStart);
    size_t downloaded15 = 0;
    for (const std::string& line : lines) {
        downloaded15 += line == "Remote content: set 15 downloaded";
        EXPECT_NE(line.rfind("Remote content: set 99", 0), 0u) << line;
        EXPECT_LE(line.size(), Log::MAX_LINE_BYTES + 64) << line.substr(0, 200);
        for (char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
    }
    EXPECT_EQ(downloaded15, 1u);
}

TEST(DataFolderSettingsTest, TheDataFoldersSettingsNameTheLocalBucketAndABadValueIsOnlyLogged) {
    // Without --settings the data folder's settings.json gives the web
    // settings too; they were once silently ignored there.
    ScratchFolder scratch("data-settings-");
    const fs::path data = scratch / "data";
    const fs::path bucket = scratch / "bucket";
    for (int set : {15, 16}) {
        WriteFile(bucket / ("levels_en" + std::to_string(set)), "");
        WriteFile(bucket / "android" / ("levels" + std::to_string(set)),
                  ReadFile(FIXTURES / ("levels" + std::to_string(set))));
    }
    WriteFile(scratch / "first.txt", FIRST_RUN);
    ASSERT_EQ(RunInChild(GameArgs(data, "2026-12-22T10:00:00", scratch / "first.txt"), {}), 0);
    const std::string bucketSettings =
        R"({"bucket": {"endpoint": "http://bucket.invalid", "name": "levels", "accessKey": "AKIDEXAMPLE", "secretKey": "local"}, )";
    struct Case {
        const char* name;
        std::string tail;
        const char* logged;
    };
    const Case cases[] = {
        {"local bucket", R"("localBucket": ")" + bucket.string() + "\"}", "Remote content: 2 remote sets listed (15, 16)"},
        {"bad value", R"("localBucket": 5})", "caFile, localBucket and webTimeouts are not used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(data / "settings.json", bucketSettings + c.tail);
        // The listing ends within the first seconds of play.
        WriteFile(scratch / "run.txt", "seconds 3\n");
        const size_t logStart = fs::file_size(data / "crossword-game.log");
        EXPECT_EQ(RunInChild(GameArgs(data, "2026-12-23T10:00:00", scratch / "run.txt"), {}), 0);
        const std::vector<std::string> lines = LogLinesAfter(data / "crossword-game.log", logStart);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }));
    }
}

}  // namespace
