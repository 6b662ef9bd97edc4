#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "RemoteTestSupport.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/services/FakeWebRequests.h"
#include "remote/RemoteContent.h"

namespace {

constexpr const char* ENDPOINT = "https://bucket.test";
constexpr const char* LISTING = "https://bucket.test/?list-type=2";
constexpr int64_t REQUEST_TIME = 1175024202;  // Tue, 27 Mar 2007 19:36:42 GMT

std::string ArchiveUrl(int set) { return std::string(ENDPOINT) + "/android/levels" + std::to_string(set); }

FakeWebRequests::Response Answer(long code, std::string body, int updates = 1) {
    return {code, std::move(body), "", updates};
}
FakeWebRequests::Response Broken(std::string error) { return {0, "", std::move(error), 1}; }

class RemoteContentTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { SetWriteFaultHook({}); }

    std::unique_ptr<RemoteContent> Make(const std::string& language = "en") {
        RemoteContentConfig config;
        config.bucket.endpoint = ENDPOINT;
        config.bucket.name = "tavelmor";
        config.bucket.accessKey = "AKIAIOSFODNN7EXAMPLE";
        config.bucket.secretKey = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
        config.persistentDataPath = data.String();
        config.language = language;
        config.firstRemoteSet = 15;
        config.unixNow = [] { return REQUEST_TIME; };
        return std::make_unique<RemoteContent>(web, config, [this](const std::vector<int32_t>& onDevice) {
            ++recordings;
            recorded = onDevice;
        });
    }
    void Pump(int frames = 5) {
        for (int i = 0; i < frames; ++i)
            web.Update();
    }
    // A client whose listing has finished (with an empty bucket).
    std::unique_ptr<RemoteContent> Listed() {
        web.Respond(LISTING, Answer(200, ListingXml({})));
        auto client = Make();
        Pump();
        return client;
    }

    ScratchFolder data;
    FakeWebRequests web;
    int recordings = 0;
    std::vector<int32_t> recorded;
};

TEST_F(RemoteContentTest, ListingIsSignedForTheBucketRootWithoutItsQuery) {
    web.Respond(LISTING, Answer(200, ListingXml({"levels_en15"})));
    auto client = Make();
    ASSERT_EQ(web.Sent().size(), 1u);
    EXPECT_EQ(web.Sent()[0]->Url(), LISTING);
    // Signature of "GET\n\n\n\nx-amz-date:Tue, 27 Mar 2007 19:36:42 GMT\n/tavelmor/", computed with openssl.
    const WebHeaders expected = {{"x-amz-date", "Tue, 27 Mar 2007 19:36:42 GMT"},
                                 {"Authorization", "AWS AKIAIOSFODNN7EXAMPLE:oYhw5jGNB6eub8AE2Cs1BqwFrYg="}};
    EXPECT_EQ(web.Sent()[0]->Headers(), expected);
}

TEST_F(RemoteContentTest, ListingKeepsCanonicalRemoteSetsOfTheLanguageOnce) {
    web.Respond(LISTING, Answer(200, ListingXml({"levels_en15", "levels_en16", "levels_ru15", "android/levels15",
                                           "levels_en015", "levels_en3", "levels_en14", "levels_en_new16",
                                           "levels_en99999999999", "levels_en17"})));
    auto client = Make();
    EXPECT_EQ(client->Listing(), RemoteContent::ListingState::Running);
    EXPECT_TRUE(client->remoteContent.empty());
    Pump();
    EXPECT_EQ(client->Listing(), RemoteContent::ListingState::Succeeded);
    EXPECT_EQ(client->remoteContent, (std::vector<SetNumber>{SetNumber(15), SetNumber(16), SetNumber(17)}));
    EXPECT_EQ(recordings, 1);
    EXPECT_TRUE(recorded.empty());
}

TEST_F(RemoteContentTest, ListedSetsComeInTheOrderOfTheirNumbers) {
    // The bucket sorts its keys as text: set 100 is listed before set 15.
    web.Respond(LISTING, Answer(200, ListingXml({"levels_en100", "levels_en15", "levels_en16", "levels_en9"})));
    auto client = Make();
    Pump();
    EXPECT_EQ(client->remoteContent, (std::vector<SetNumber>{SetNumber(15), SetNumber(16), SetNumber(100)}));
}

TEST_F(RemoteContentTest, ListedSetAlreadyOnTheDeviceIsRecorded) {
    WriteFile(data / "levels16", FixtureArchive(16));
    web.Respond(LISTING, Answer(200, ListingXml({"levels_en15", "levels_en16"})));
    auto client = Make();
    Pump();
    EXPECT_EQ(client->remoteContent, (std::vector<SetNumber>{SetNumber(15), SetNumber(16)}));
    EXPECT_EQ(recorded, (std::vector<int32_t>{16}));
    EXPECT_TRUE(client->IsDownloaded(SetNumber(16)));
    EXPECT_FALSE(client->IsDownloaded(SetNumber(15)));
}

TEST_F(RemoteContentTest, FailedListingLeavesAnEmptyListAndRecordsNothing) {
    const FakeWebRequests::Response failures[] = {
        Answer(403, "<Error><Code>SignatureDoesNotMatch</Code></Error>"),
        Answer(500, ListingXml({"levels_en15"})),
        Broken("could not connect"),
    };
    for (const auto& failure : failures) {
        web.Respond(LISTING, failure);
        auto client = Make();
        Pump();
        EXPECT_EQ(client->Listing(), RemoteContent::ListingState::Failed) << failure.code;
        EXPECT_TRUE(client->remoteContent.empty());
        EXPECT_EQ(recordings, 0);
    }
}

TEST_F(RemoteContentTest, NoBucketConfiguredMakesNoRequest) {
    RemoteContentConfig config;
    config.persistentDataPath = data.String();
    config.language = "en";
    RemoteContent client(web, config, [this](const std::vector<int32_t>&) { ++recordings; });
    bool failed = false;
    client.DownloadComplect(SetNumber(15), [] {}, [&] { failed = true; });
    Pump();
    EXPECT_TRUE(web.Sent().empty());
    EXPECT_EQ(client.Listing(), RemoteContent::ListingState::Offline);
    EXPECT_EQ(recordings, 0);
    EXPECT_TRUE(failed);
}

TEST_F(RemoteContentTest, TruncatedListingIsContinuedWithItsToken) {
    web.Respond(LISTING, Answer(200, ListingXml({"levels_en15", "levels_ru16"}, "page/2+")));
    web.Respond(std::string(LISTING) + "&continuation-token=page%2F2%2B", Answer(200, ListingXml({"levels_en16"})));
    auto client = Make();
    Pump();
    ASSERT_EQ(web.Sent().size(), 2u);
    EXPECT_EQ(web.Sent()[1]->Headers(), web.Sent()[0]->Headers());  // the same signed resource
    EXPECT_EQ(client->remoteContent, (std::vector<SetNumber>{SetNumber(15), SetNumber(16)}));
    EXPECT_EQ(recordings, 1);
}

TEST_F(RemoteContentTest, EndlessOrRepeatingListingsAreBounded) {
    // Every page names a new token: the listing stops at the page cap with what it has.
    int page = 0;
    web.SetHandler([&](const WebRequest&) {
        ++page;
        return Answer(200, ListingXml({"levels_en" + std::to_string(14 + page)}, "token" + std::to_string(page)));
    });
    auto endless = Make();
    Pump(3 * RemoteContent::MAX_LISTING_PAGES);
    EXPECT_EQ(web.Sent().size(), static_cast<size_t>(RemoteContent::MAX_LISTING_PAGES));
    EXPECT_EQ(endless->Listing(), RemoteContent::ListingState::Succeeded);
    EXPECT_EQ(endless->remoteContent.size(), static_cast<size_t>(RemoteContent::MAX_LISTING_PAGES));

    // A bucket that answers the same token again fails the listing.
    const FakeWebRequests::Response same = Answer(200, ListingXml({"levels_en15"}, "again"));
    web.SetHandler([&](const WebRequest&) { return same; });
    recordings = 0;
    auto repeating = Make();
    Pump(10);
    EXPECT_EQ(repeating->Listing(), RemoteContent::ListingState::Failed);
    EXPECT_TRUE(repeating->remoteContent.empty());
    EXPECT_EQ(recordings, 0);
}

TEST_F(RemoteContentTest, HugeListingIsCutAndLoggedInShortLines) {
    // Pages of 100,000 keys each once froze the game while repeats were looked up
    // one by one, and the listing was logged as one line of 689 KB.
    web.SetHandler([&](const WebRequest&) {
        const size_t page = web.Sent().size();
        std::vector<std::string> keys;
        for (int i = 0; i < 100000; ++i)
            keys.push_back("levels_en" + std::to_string(15 + i % 3000));
        return std::optional(Answer(200, ListingXml(keys, page < 3 ? "page" + std::to_string(page) : "")));
    });
    std::vector<std::string> lines;
    const int listener = Log::AddListener([&](bool, std::string_view line) { lines.emplace_back(line); });
    auto client = Make();
    Pump(10);
    Log::RemoveListener(listener);
    EXPECT_EQ(client->Listing(), RemoteContent::ListingState::Succeeded);
    EXPECT_EQ(client->remoteContent.size(), RemoteContent::MAX_LISTED_SETS);
    EXPECT_EQ(client->remoteContent.front(), SetNumber(15));
    EXPECT_EQ(recordings, 1);
    for (const std::string& line : lines)
        EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("and 980 more") != std::string::npos; }),
              lines.end());
}

TEST_F(RemoteContentTest, DownloadIsSignedForItsArchiveAndStoredWhenSound) {
    auto client = Listed();
    web.Respond(ArchiveUrl(15), Answer(200, FixtureArchive(15), 4));
    int successes = 0, failures = 0;
    EXPECT_EQ(client->percentDone(), 0);
    client->DownloadComplect(SetNumber(15), [&] { ++successes; }, [&] { ++failures; });
    ASSERT_EQ(web.Sent().size(), 2u);
    EXPECT_EQ(web.Sent()[1]->Url(), ArchiveUrl(15));
    // "GET\n\n\n\nx-amz-date:Tue, 27 Mar 2007 19:36:42 GMT\n/tavelmor/android/levels15", computed with openssl.
    EXPECT_EQ(web.Sent()[1]->Headers()[1].second, "AWS AKIAIOSFODNN7EXAMPLE:c3xP0zjTEjHoOwZBZgTQqm3YtzA=");
    // A quarter and a half of the body, in whole percent truncated.
    web.Update();
    EXPECT_THAT(client->percentDone(), ::testing::AllOf(::testing::Ge(24), ::testing::Le(25)));
    web.Update();
    EXPECT_THAT(client->percentDone(), ::testing::AllOf(::testing::Ge(49), ::testing::Le(50)));
    EXPECT_FALSE(client->IsDownloaded(SetNumber(15)));
    Pump();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(client->percentDone(), 0);
    EXPECT_TRUE(client->IsDownloaded(SetNumber(15)));
    EXPECT_TRUE(ReadFile(data / "levels15") == FixtureArchive(15));
    EXPECT_FALSE(std::filesystem::exists(data / ".levels15.download"));
}

TEST_F(RemoteContentTest, BadDownloadsLeaveNoFileAndReportFailure) {
    const std::string archive = FixtureArchive(15);
    const std::pair<const char*, FakeWebRequests::Response> cases[] = {
        {"truncated archive", Answer(200, archive.substr(0, archive.size() / 2))},
        {"not an archive", Answer(200, "<html>maintenance</html>")},
        {"empty body", Answer(200, "")},
        {"archive of another set", Answer(200, FixtureArchive(16))},
        {"not found", Answer(404, "<Error><Code>NoSuchKey</Code></Error>")},
        {"refused signature", Answer(403, "")},
        {"connection lost", Broken("connection closed early")},
    };
    auto client = Listed();
    WriteFile(data / "levels15", "the archive from before");
    for (const auto& [name, response] : cases) {
        web.Respond(ArchiveUrl(15), response);
        int successes = 0, failures = 0;
        client->DownloadComplect(SetNumber(15), [&] { ++successes; }, [&] { ++failures; });
        Pump();
        EXPECT_EQ(successes, 0) << name;
        EXPECT_EQ(failures, 1) << name;
        EXPECT_EQ(ReadFile(data / "levels15"), "the archive from before") << name;
        EXPECT_FALSE(std::filesystem::exists(data / ".levels15.download")) << name;
        EXPECT_EQ(client->percentDone(), 0) << name;
    }
    // The player can retry, and a sound archive then takes the place of the old file.
    web.Respond(ArchiveUrl(15), Answer(200, archive));
    int successes = 0;
    client->DownloadComplect(SetNumber(15), [&] { ++successes; });
    Pump();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ReadFile(data / "levels15"), archive);
}

TEST_F(RemoteContentTest, FailedWriteReportsFailure) {
    auto client = Listed();
    web.Respond(ArchiveUrl(15), Answer(200, FixtureArchive(15)));
    SetWriteFaultHook([](const std::filesystem::path&) { throw std::system_error(ENOSPC, std::generic_category(), "disk full"); });
    bool failed = false;
    client->DownloadComplect(SetNumber(15), [] { FAIL() << "no success expected"; }, [&] { failed = true; });
    Pump();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(client->IsDownloaded(SetNumber(15)));
}

// Only the bucket's own sets are fetched: a shipped set's number is refused at
// once (text that is no set number never becomes one: SetNumber::Parse).
TEST_F(RemoteContentTest, OnlySetNumbersOfRemoteSetsAreDownloaded) {
    auto client = Listed();
    for (const int32_t set : {0, 3, 14}) {
        bool failed = false;
        client->DownloadComplect(SetNumber(set), [] { FAIL() << "no success expected"; }, [&] { failed = true; });
        EXPECT_TRUE(failed) << set;
    }
    EXPECT_EQ(web.Sent().size(), 1u);  // the listing only
}

TEST_F(RemoteContentTest, SetBeingFetchedIsNotFetchedTwice) {
    auto client = Listed();
    web.Respond(ArchiveUrl(15), Answer(200, FixtureArchive(15), 3));
    web.Respond(ArchiveUrl(16), Answer(200, FixtureArchive(16), 3));
    std::vector<std::string> done;
    client->DownloadComplect(SetNumber(15), [&] { done.push_back("first 15"); });
    client->DownloadComplect(SetNumber(16), [&] { done.push_back("16"); });
    EXPECT_TRUE(client->IsDownloading(SetNumber(15)));
    client->DownloadComplect(SetNumber(15), [&] { done.push_back("second 15"); });
    EXPECT_EQ(web.Sent().size(), 3u);
    Pump();
    EXPECT_EQ(done, (std::vector<std::string>{"first 15", "second 15", "16"}));
    EXPECT_FALSE(client->IsDownloading(SetNumber(15)));
    EXPECT_TRUE(client->IsDownloaded(SetNumber(15)));
    EXPECT_TRUE(client->IsDownloaded(SetNumber(16)));
}

TEST_F(RemoteContentTest, DroppedClientCancelsItsRequests) {
    web.Respond(LISTING, Answer(200, ListingXml({"levels_en15"}), 3));
    web.Respond(ArchiveUrl(15), Answer(200, FixtureArchive(15), 3));
    auto client = Make();
    bool called = false;
    client->DownloadComplect(SetNumber(15), [&] { called = true; }, [&] { called = true; });
    client.reset();
    Pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(recordings, 0);
    EXPECT_EQ(web.RunningCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(data / "levels15"));
}

}  // namespace
