#include "engine/AtomicFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        SetWriteFaultHook({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesTheOldFileAndLeavesNoTemporary) {
    fs::path target = dir / "save.dict";
    WriteFileAtomically(target, "old");
    WriteFileAtomically(target, std::string(100000, 'n'));
    EXPECT_EQ(ReadAll(target), std::string(100000, 'n'));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFile) {
    fs::path target = dir / "save.dict";
    WriteFileAtomically(target, "old");
    SetWriteFaultHook([](const fs::path&) { throw std::system_error(ENOSPC, std::generic_category(), "disk full"); });
    EXPECT_THROW(WriteFileAtomically(target, "new"), std::system_error);
    SetWriteFaultHook({});
    EXPECT_EQ(ReadAll(target), "old");
}

TEST_F(AtomicFileTest, AMissingFolderIsAnErrorNotACrash) {
    EXPECT_THROW(WriteFileAtomically(dir / "no" / "such" / "file", "x"), std::system_error);
}

}  // namespace
