// The client as start-up makes it through the hub's hooks: what a listing does
// to the progress record and its save file, and that the secret key never
// reaches the log.

#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/services/FakeWebRequests.h"
#include "remote/RemoteContent.h"
#include "remote/RemoteContentHooks.h"

namespace {

constexpr const char* SECRET = "s3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3tXYZW";

class RemoteContentHooks : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Game::ResetForTests();
        Game::platform = GamePlatform{};
        Game::hooks = GameHooks{};
        Game::platform.persistentDataPath = data.String();
        Game::platform.settings.bucket.endpoint = "https://bucket.test";
        Game::platform.settings.bucket.name = "tavelmor";
        Game::platform.settings.bucket.accessKey = "AKIAIOSFODNN7EXAMPLE";
        Game::platform.settings.bucket.secretKey = SECRET;
        Game::lang = "en";
        Game::USER_DATA_FILE_NAME = "/userData_en.dict";
        Game::data = std::make_shared<GameData>();
        Game::userData = std::make_shared<UserData>();
        InstallRemoteContent(web);
        listener = Log::AddListener([this](bool, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        Game::ResetForTests();
        Game::platform = GamePlatform{};
        Game::hooks = GameHooks{};
    }
    void Pump() {
        for (int i = 0; i < 5; ++i)
            web.Update();
    }
    std::filesystem::path SaveFile() const { return data / "userData_en.dict"; }

    ScratchFolder data;
    FakeWebRequests web;
    int listener = 0;
    std::vector<std::string> lines;
};

TEST_F(RemoteContentHooks, ListingRecordsTheSetsOnTheDeviceAndSaves) {
    WriteFile(data / "levels16", FixtureArchive(16));
    web.Respond("https://bucket.test/?list-type=2", {200, ListingXml({"levels_en15", "levels_en16"}), "", 1});
    Game::remoteContent = Game::hooks.makeRemoteContent();
    EXPECT_FALSE(Game::userData->remoteContent.has_value());
    Pump();
    ASSERT_TRUE(Game::userData->remoteContent.has_value());
    EXPECT_TRUE(Game::userData->remoteContent->Contains(16));
    EXPECT_FALSE(Game::userData->remoteContent->Contains(15));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(Game::hooks.isComplectDownloaded("16"));
    EXPECT_FALSE(Game::hooks.isComplectDownloaded("15"));
}

TEST_F(RemoteContentHooks, FailedListingChangesNothingAndDoesNotSave) {
    web.Respond("https://bucket.test/?list-type=2", {403, "<Error/>", "", 1});
    Game::remoteContent = Game::hooks.makeRemoteContent();
    Pump();
    EXPECT_TRUE(Game::remoteContent->remoteContent.empty());
    EXPECT_FALSE(Game::userData->remoteContent.has_value());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(RemoteContentHooks, TheSecretKeyNeverReachesTheLog) {
    web.Respond("https://bucket.test/?list-type=2", {200, ListingXml({"levels_en15", "levels_en16"}), "", 1});
    web.Respond("https://bucket.test/android/levels15", {200, FixtureArchive(15), "", 1});
    web.Respond("https://bucket.test/android/levels16", {200, "not an archive", "", 1});
    Game::remoteContent = Game::hooks.makeRemoteContent();
    Pump();
    Game::remoteContent->DownloadComplect("15", [] {});
    Game::remoteContent->DownloadComplect("16", [] {});
    Pump();
    ASSERT_GE(lines.size(), 5u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(SECRET), std::string::npos) << line;
    // ... and neither is it sent: the request carries only the signature.
    for (const auto& request : web.Sent())
        for (const auto& [name, value] : request->Headers())
            EXPECT_EQ(value.find(SECRET), std::string::npos) << name;
}

}  // namespace
