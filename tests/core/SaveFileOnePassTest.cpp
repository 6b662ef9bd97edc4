// The one-pass reader against the graph reader: every file the game writes is
// read in one pass to the same record, and on damaged files the one pass
// never accepts what the graph reader refuses, nor reads another record.

#include "SaveFileTestSupport.h"

#include "core/SaveFileReaders.h"

#include <gtest/gtest.h>

namespace {

using SaveFileReaders::OnePass;

// What the graph reader makes of the bytes: the record, no record, or refused.
struct Verdict {
    bool refused = false;
    std::optional<UserData> user;
};

Verdict ThroughGraph(std::string_view bytes) {
    Verdict v;
    try {
        v.user = SaveFileReaders::ReadThroughGraph(bytes);
    } catch (const SaveFileError&) {
        v.refused = true;
    }
    return v;
}

// Fails the test when the one pass answers for bytes the graph reader judges
// otherwise. Returns whether the one pass answered (did not hand over).
bool Agrees(std::string_view bytes, const std::string& what) {
    UserData user;
    OnePass answer = SaveFileReaders::ReadOnePass(bytes, user);
    if (answer == OnePass::Unusual) {
        EXPECT_TRUE(user == UserData{}) << what << ": a handed-over pass leaves the record as it was";
        return false;
    }
    Verdict graph = ThroughGraph(bytes);
    EXPECT_FALSE(graph.refused) << what << ": read in one pass, refused by the graph reader";
    if (answer == OnePass::NullRoot) {
        EXPECT_FALSE(graph.user.has_value()) << what;
    } else {
        EXPECT_TRUE(graph.user && *graph.user == user) << what << ": the two readers read different records";
    }
    return true;
}

TEST(SaveFileOnePassTest, EveryRecordTheGameWritesIsReadInOnePass) {
    for (const SaveTest::Case& c : SaveTest::Cases()) {
        SCOPED_TRACE(c.name);
        UserData built = c.build();
        std::string bytes = SaveFile::Encode(built);
        UserData read;
        ASSERT_EQ(SaveFileReaders::ReadOnePass(bytes, read), OnePass::Record);
        EXPECT_TRUE(read == built);
        EXPECT_EQ(SaveFile::Encode(read), bytes);
    }
    // A null root: no record, still in one pass.
    std::string nullRoot = SaveFile::Encode(UserData{});
    nullRoot[1] = nullRoot[2] = nullRoot[3] = nullRoot[4] = 0;
    UserData none;
    EXPECT_TRUE(Agrees(nullRoot, "null root"));
    EXPECT_EQ(SaveFileReaders::ReadOnePass(nullRoot, none), OnePass::NullRoot);
}

// Every cut and three changes of every byte of files that hold shared empty
// flag arrays, null entries and downloaded sets. Most are refused by
// both or handed over; those the pass answers must be answered alike.
TEST(SaveFileOnePassTest, DamagedFilesAreJudgedAsTheGraphReaderJudgesThem) {
    for (const char* name : {"lists", "nulls", "remote"}) {
        SCOPED_TRACE(name);
        std::string bytes;
        for (const SaveTest::Case& c : SaveTest::Cases())
            if (c.name == name)
                bytes = SaveFile::Encode(c.build());
        ASSERT_FALSE(bytes.empty());
        size_t answered = 0;
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            Agrees(std::string_view(bytes).substr(0, cut), "cut at " + std::to_string(cut));
        for (size_t at = 0; at < bytes.size(); ++at) {
            const auto original = static_cast<uint8_t>(bytes[at]);
            for (uint8_t changed : {uint8_t(0xFF), uint8_t(original ^ 1), uint8_t(original + 1)}) {
                if (changed == original)
                    continue;
                std::string damaged = bytes;
                damaged[at] = static_cast<char>(changed);
                answered += Agrees(damaged, "byte " + std::to_string(at) + " set to " + std::to_string(changed));
            }
        }
        // Changed flags, counts and versions still read in one pass.
        EXPECT_GT(answered, 0u);
    }
}

}  // namespace
