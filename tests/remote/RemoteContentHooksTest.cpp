// The client as start-up makes it through the hub's hooks: what a listing does
// to the progress record and its save file, and that the secret key never
// reaches the log.

#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "core/GameHub.h"
#include "core/GameSaveIo.h"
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
        ResetSaveIoForTests();
        hub.platform.persistentDataPath = data.String();
        hub.platform.settings.bucket.endpoint = "https://bucket.test";
        hub.platform.settings.bucket.name = "tavelmor";
        hub.platform.settings.bucket.accessKey = "AKIAIOSFODNN7EXAMPLE";
        hub.platform.settings.bucket.secretKey = SECRET;
        hub.lang = "en";
        hub.userDataFileName = "/userData_en.dict";
        hub.data = std::make_shared<GameData>();
        hub.userData = std::make_shared<UserData>();
        InstallRemoteContent(hub, web);
        listener = Log::AddListener([this](bool, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        ResetSaveIoForTests();
    }
    void Pump() {
        for (int i = 0; i < 5; ++i)
            web.Update();
    }
    std::filesystem::path SaveFile() const { return data / "userData_en.dict"; }

    ScratchFolder data;
    FakeWebRequests web;
    GameHub hub;   // its remote content client uses `web`, so it goes first
    int listener = 0;
    std::vector<std::string> lines;
};

TEST_F(RemoteContentHooks, ListingRecordsTheSetsOnTheDeviceAndSaves) {
    WriteFile(data / "levels16", FixtureArchive(16));
    web.Respond("https://bucket.test/?list-type=2", {200, ListingXml({"levels_en15", "levels_en16"}), "", 1});
    hub.remoteContent = hub.hooks.makeRemoteContent();
    EXPECT_FALSE(hub.userData->remoteContent.has_value());
    Pump();
    ASSERT_TRUE(hub.userData->remoteContent.has_value());
    EXPECT_TRUE(hub.userData->remoteContent->Contains(16));
    EXPECT_FALSE(hub.userData->remoteContent->Contains(15));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(hub.hooks.isComplectDownloaded("16"));
    EXPECT_FALSE(hub.hooks.isComplectDownloaded("15"));
}

TEST_F(RemoteContentHooks, FailedListingChangesNothingAndDoesNotSave) {
    web.Respond("https://bucket.test/?list-type=2", {403, "<Error/>", "", 1});
    hub.remoteContent = hub.hooks.makeRemoteContent();
    Pump();
    EXPECT_TRUE(hub.remoteContent->remoteContent.empty());
    EXPECT_FALSE(hub.userData->remoteContent.has_value());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(RemoteContentHooks, TheSecretKeyNeverReachesTheLog) {
    web.Respond("https://bucket.test/?list-type=2", {200, ListingXml({"levels_en15", "levels_en16"}), "", 1});
    web.Respond("https://bucket.test/android/levels15", {200, FixtureArchive(15), "", 1});
    web.Respond("https://bucket.test/android/levels16", {200, "not an archive", "", 1});
    hub.remoteContent = hub.hooks.makeRemoteContent();
    Pump();
    hub.remoteContent->DownloadComplect("15", [] {});
    hub.remoteContent->DownloadComplect("16", [] {});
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
