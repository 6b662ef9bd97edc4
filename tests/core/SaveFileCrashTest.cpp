// A writer process killed at any moment leaves a save file that loads to the
// old record or the new one, never a torn one.

#include "SaveFileTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(SaveFileCrashTest, KilledWriterLeavesOldOrNewRecord) {
    fs::path dir = fs::temp_directory_path() / ("save-crash-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path path = dir / "userData_en.dict";

    // Two records of different sizes, so a torn file could not pass for either.
    UserData oldRecord = SaveTest::NewRecord();
    UserData newRecord = SaveTest::Cases()[1].build();
    SaveFile::Write(path, oldRecord);

    int torn = 0;
    for (int round = 0; round < 120; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                SaveFile::Write(path, i % 2 ? oldRecord : newRecord);
        }
        // Kill points spread over the first few writes, then at random.
        ::usleep(static_cast<useconds_t>((round * 97) % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::optional<UserData> loaded;
        try {
            loaded = SaveFile::Decode(bytes.str());
        } catch (const SaveFileError&) {
        }
        if (!loaded || !(*loaded == oldRecord || *loaded == newRecord))
            ++torn;
    }
    EXPECT_EQ(torn, 0);
    fs::remove_all(dir);
}
