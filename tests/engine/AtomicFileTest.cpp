/*
 * Checks that a write either replaces the whole file or leaves the old one as it was. Each test
 * works in its own scratch folder, and a fault hook makes a write fail on demand.
 */
#include "engine/AtomicFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <system_error>

#include "engine/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // The hook outlives the fixture, so it is cleared here even when a test stops early.
    void TearDown() override { SetWriteFaultHook({}); }
    ScratchFolder scratch{"atomic-"};
    // Must stay below scratch: members are initialised in order of declaration.
    const fs::path dir = scratch.Path();
};

TEST_F(AtomicFileTest, ReplacesTheOldFileAndLeavesNoTemporary) {
    fs::path target = dir / "save.dict";
    WriteFileAtomically(target, "old");
    WriteFileAtomically(target, std::string(100000, 'n'));
    EXPECT_EQ(ReadFile(target), std::string(100000, 'n'));
    // One entry in the folder means only save.dict is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFile) {
    fs::path target = dir / "save.dict";
    WriteFileAtomically(target, "old");
    SetWriteFaultHook([](const fs::path&) { throw std::system_error(ENOSPC, std::generic_category(), "disk full"); });
    EXPECT_THROW(WriteFileAtomically(target, "new"), std::system_error);
    SetWriteFaultHook({});
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(AtomicFileTest, AMissingFolderIsAnErrorNotACrash) {
    EXPECT_THROW(WriteFileAtomically(dir / "no" / "such" / "file", "x"), std::system_error);
}

}  // namespace
