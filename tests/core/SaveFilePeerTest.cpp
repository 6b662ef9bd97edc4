// Both directions against the class library's own binary formatter, run by
// the Mono peer: our bytes equal the library's for the same graph, each side
// reads the other's file to the same values, and each side rewrites the
// other's file to identical bytes.

#include "SaveFileTestSupport.h"
#include "core/SaveFileReaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using SaveTest::Case;

namespace {

using SaveTest::ReadFile;
using SaveTest::WriteFile;

// Runs the peer; returns its standard output, fails the test on a non-zero exit.
std::string Peer(const std::string& args) {
    std::string command = "mono " + SaveTest::PeerPath().string() + " " + args;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return out;
}

class SaveFilePeerTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (SaveTest::PeerPath().empty())
            GTEST_SKIP() << "Mono or the save-file peer is not available";
        dir_ = fs::temp_directory_path() / ("save-peer-" + GetParam().name + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(SaveFilePeerTest, MatchesTheClassLibraryBothWays) {
    const Case& c = GetParam();
    UserData built = c.build();
    std::string ours = SaveFile::Encode(built);
    fs::path oursPath = dir_ / "ours.dict";
    fs::path monoPath = dir_ / "mono.dict";
    fs::path rewritten = dir_ / "rewritten.dict";
    WriteFile(oursPath, ours);
    Peer("make " + c.name + " " + monoPath.string());
    std::string mono = ReadFile(monoPath);

    // The writer emits what the library emits for the same graph.
    EXPECT_EQ(ours, mono) << "first difference at byte "
                          << std::mismatch(ours.begin(), ours.end(), mono.begin(), mono.end()).first - ours.begin();

    // Mono's file read by us: the same record, down to versions and sizes;
    // written again by us: the same bytes.
    std::optional<UserData> fromMono = SaveFile::Decode(mono);
    ASSERT_TRUE(fromMono.has_value());
    EXPECT_TRUE(*fromMono == built);
    EXPECT_EQ(SaveFile::Encode(*fromMono), mono);
    // ... and in one pass, without the graph reader.
    UserData onePass;
    EXPECT_EQ(SaveFileReaders::ReadOnePass(mono, onePass), SaveFileReaders::OnePass::Record);
    EXPECT_TRUE(onePass == built);

    // Our file read by Mono: the same values; written again by Mono: the same bytes.
    auto peerJson = nlohmann::ordered_json::parse(Peer("dump " + oursPath.string()));
    EXPECT_EQ(peerJson, SaveFile::ToJson(built));
    Peer("rewrite " + oursPath.string() + " " + rewritten.string());
    EXPECT_EQ(ReadFile(rewritten), ours);
}

INSTANTIATE_TEST_SUITE_P(Graphs, SaveFilePeerTest, testing::ValuesIn(SaveTest::Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The JSON tool round-trips through the peer: a file written from JSON is read
// by Mono to the same JSON and rewritten by it to the same bytes.
TEST(SaveFilePeerJsonTest, WrittenFromJsonReadsBackInMono) {
    if (SaveTest::PeerPath().empty())
        GTEST_SKIP() << "Mono or the save-file peer is not available";
    fs::path dir = fs::temp_directory_path() / ("save-peer-json-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : SaveTest::Cases()) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json json = SaveFile::ToJson(c.build());
        fs::path path = dir / (c.name + ".dict");
        SaveFile::Write(path, SaveFile::FromJson(json));
        EXPECT_EQ(nlohmann::ordered_json::parse(Peer("dump " + path.string())), json);
        Peer("rewrite " + path.string() + " " + path.string() + ".again");
        EXPECT_EQ(ReadFile(path.string() + ".again"), ReadFile(path));
    }
    fs::remove_all(dir);
}

}  // namespace
