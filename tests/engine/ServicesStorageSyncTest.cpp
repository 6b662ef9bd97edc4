// Copying the data folder to lasting storage: the coalescing of copies, and
// the writer telling that the data changed only when a write really happened.
#include "engine/AtomicFile.h"
#include "engine/services/StorageSync.h"
#include "engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row is a history of events and the state expected at its end.
struct SyncCase {
    const char* label;
    const char* events;  // r: the data changed, f: the running copy finished
    int copies;          // copies started
    bool running;
    bool waiting;
};

TEST(StorageSyncTest, CopiesAreCoalescedAndTheLastChangeIsAlwaysCopied) {
    // At most one copy runs and at most one waits, however many changes arrive. In "rrfrrfrff" the
    // first r starts copy 1 and the second waits; f starts copy 2; two more r share one wait; f
    // starts copy 3; r waits; f starts copy 4; the last f ends it. That makes 4 copies for 5
    // changes.
    const SyncCase cases[] = {
        {"nothing changed", "", 0, false, false},
        {"one change", "r", 1, true, false},
        {"one change, copied", "rf", 1, false, false},
        {"a burst while copying waits for one more copy", "rrrr", 1, true, true},
        {"the waiting copy starts when the first ends", "rrrrf", 2, true, false},
        {"and then all is copied", "rrrrff", 2, false, false},
        {"a change after all was copied", "rfr", 2, true, false},
        {"a finish with nothing running is ignored", "ffr", 1, true, false},
        {"changes during the second copy wait again", "rrfrr", 2, true, true},
        {"long run", "rrfrrfrff", 4, false, false},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.label);
        int started = 0;
        // The callback just counts a start. The copy counts as running until Finished is called,
        // so the event string decides how long it takes.
        StorageSync sync([&] { ++started; });
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'r')
                sync.Request();
            else
                sync.Finished();
        }
        EXPECT_EQ(started, c.copies);
        EXPECT_EQ(sync.CopiesStarted(), c.copies);
        EXPECT_EQ(sync.Running(), c.running);
        EXPECT_EQ(sync.Waiting(), c.waiting);
    }
}

// A copy that ends at once (inside its start) leaves the queue consistent.
TEST(StorageSyncTest, ACopyThatEndsAtOnceDoesNotStallTheQueue) {
    // Must be set before the first Request, because the start callback calls through it.
    StorageSync* self = nullptr;
    int started = 0;
    StorageSync sync([&] {
        ++started;
        self->Finished();
    });
    self = &sync;
    sync.Request();
    sync.Request();
    // Finished arrives while Request is still inside the callback. If the copy were marked as
    // running after the callback returned, that mark would stay for good, and the second Request
    // would wait without end.
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(sync.Running());
    EXPECT_FALSE(sync.Waiting());
}

class DataChangedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is process-wide and holds a pointer to this fixture, so TearDown has to remove
        // it before the fixture is destroyed.
        SetPersistentDataChangedHook([this](const fs::path& p) { changed_.push_back(p); });
    }
    void TearDown() override {
        SetPersistentDataChangedHook({});
        // Clears a fault that a test may have left behind when it stopped early.
        SetWriteFaultHook({});
    }
    ScratchFolder scratch_{"data-changed-"};
    const fs::path dir_ = scratch_.Path();
    std::vector<fs::path> changed_;
};

TEST_F(DataChangedTest, OnlyWritesThatHappenedAreReported) {
    WriteFileAtomically(dir_ / "userData_en.dict", "one");
    EXPECT_EQ(changed_, (std::vector<fs::path>{dir_ / "userData_en.dict"}));

    // A failed write (full disk, missing folder) reports nothing.
    SetWriteFaultHook([](const fs::path&) { throw std::system_error(std::make_error_code(std::errc::no_space_on_device)); });
    EXPECT_THROW(WriteFileAtomically(dir_ / "userData_en.dict", "two"), std::system_error);
    SetWriteFaultHook({});
    // The fault hook is off by now, so this failure is a real one: the atomic writer does not
    // create missing folders.
    EXPECT_THROW(WriteFileAtomically(dir_ / "no-folder" / "prefs.json", "x"), std::system_error);
    EXPECT_EQ(changed_.size(), 1u);

    // Without a hook writes still work.
    SetPersistentDataChangedHook({});
    WriteFileAtomically(dir_ / "userData_en.dict", "three");
    // The count stays at 1 because the hook was removed, not because the write failed; the content
    // read below shows that it happened.
    EXPECT_EQ(changed_.size(), 1u);
    std::ifstream in(dir_ / "userData_en.dict");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "three");
}

}  // namespace
