// Reading save files of other builds and refusing graphs the game's records
// cannot hold. The files start from one we write, changed where it matters.

#include "SaveFileTestSupport.h"

#include "core/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

namespace {

std::string Prefixed(std::string_view s) {
    return std::string(1, static_cast<char>(s.size())) + std::string(s);
}

std::string Le(int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// Replaces the one occurrence of `from` (every occurrence when `all`).
std::string Patch(std::string bytes, const std::string& from, const std::string& to, bool all = false) {
    size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    if (!all) {
        EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << "pattern not unique";
    }
    while (at != std::string::npos) {
        bytes.replace(at, from.size(), to);
        at = all ? bytes.find(from, at + to.size()) : std::string::npos;
    }
    return bytes;
}

// The object ids of the values of the first array whose elements are pairs
// with `valueName` class values (or the pair ids themselves).
struct Ids {
    std::vector<int32_t> pairs, values;
};
Ids PairIds(const std::string& bytes, std::string_view pairClassPart) {
    NrbfGraph g = ReadNrbf(bytes);
    for (const NrbfObject& o : g.objects) {
        if (o.kind != NrbfObject::Kind::Array || g.ArrayOf(o).elementType.className.find(pairClassPart) == std::string::npos)
            continue;
        Ids ids;
        for (const NrbfValue& v : g.Values(o)) {
            const NrbfObject& pair = g.objects[static_cast<size_t>(v.object)];
            ids.pairs.push_back(pair.id);
            const NrbfValue* value = g.Member(pair, "value");
            ids.values.push_back(value->kind == NrbfValue::Kind::Object ? g.objects[static_cast<size_t>(value->object)].id : 0);
        }
        return ids;
    }
    ADD_FAILURE() << "no such pair array";
    return {};
}

TEST(SaveFileReadTest, OtherLibraryNamespacesAndMemberSetsLoad) {
    UserData u = SaveTest::Cases()[1].build();  // tutorial1Passed, currentWord 3
    std::string bytes = SaveFile::Encode(u);
    bytes = Patch(bytes, Prefixed(SaveFile::GAME_LIBRARY), Prefixed("Assembly-Of-Another-Build"));
    bytes = Patch(bytes, Prefixed("UserData"), Prefixed("Game.Progress.UserData"));
    // The class name, as a record's name and as a member's type.
    bytes = Patch(bytes, Prefixed("LevelData"), Prefixed("Game.Progress.LevelData"), true);
    // A member this build does not know, and two it misses.
    bytes = Patch(bytes, Prefixed("currentWord"), Prefixed("currentWorx"));
    bytes = Patch(bytes, Prefixed("tutorial1Passed"), Prefixed("tutorialXPassed"));

    std::optional<UserData> loaded = SaveFile::Decode(bytes);
    ASSERT_TRUE(loaded);
    UserData expected = u;
    expected.currentWord = 0;
    expected.tutorial1Passed = false;
    EXPECT_TRUE(*loaded == expected);
}

TEST(SaveFileReadTest, GraphsTheRecordsCannotHoldAreRefused) {
    UserData twoSets = SaveTest::NewRecord();
    twoSets.complectsData->Add(1, SaveTest::OpenSet());
    std::string sets = SaveFile::Encode(twoSets);
    Ids setIds = PairIds(sets, "[ComplectData");
    Ids wordIds = PairIds(sets, "[System.Boolean");

    struct Bad {
        const char* name;
        std::string bytes;
        const char* reason;  // part of the error message
    };
    const Bad cases[] = {
        // Both sets point at one ComplectData.
        {"shared record", Patch(sets, "\x09" + Le(setIds.values[1]), "\x09" + Le(setIds.values[0])), "is shared"},
        // The second word's key becomes 0 again.
        {"duplicate key", Patch(sets, "\x01" + Le(wordIds.pairs[1]) + Le(wordIds.pairs[0]) + Le(1),
                                "\x01" + Le(wordIds.pairs[1]) + Le(wordIds.pairs[0]) + Le(0)),
         "appears twice"},
        // The first list claims more flags than its 8-flag array holds.
        {"list larger than its array", Patch(sets, Le(5) + Le(5) + "\x01", Le(9) + Le(5) + "\x01"), "exceeds its array"},
        // The first bool of the root named "money", the int renamed away.
        {"member of the wrong type",
         Patch(Patch(sets, Prefixed("money"), Prefixed("monex")), Prefixed("avoidRate"), Prefixed("money")),
         "not an int32"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SaveFile::Decode(c.bytes);
            ADD_FAILURE() << "read without complaint";
        } catch (const SaveFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
