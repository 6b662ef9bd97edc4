#include <gtest/gtest.h>

#include "LevelsTestSupport.h"

namespace {

using LevelsTest::LevelsWorld;

class LevelsDownloads : public LevelsWorld {
protected:
    // Twelve shipped sets, all finished, set 11 current.
    void AllShippedFinished() {
        Shipped(12);
        Current(11);
        for (int c = 0; c < 12; ++c)
            Progress(c, 12, 12);
    }
    bool Recorded(int set) const {
        return hub.userData->remoteContent && hub.userData->remoteContent->Contains(set);
    }
    // Runs frames until the batch ends, collecting the batch label seen on each frame.
    std::vector<std::string> RunBatch(LevelsController& levels, int maxFrames = 400) {
        std::vector<std::string> labels;
        if (levels.downloading)
            labels.push_back(Text("downloadingPanel/Card/downloaded"));
        for (int i = 0; i < maxFrames && levels.downloading; ++i) {
            Frames(1);
            const std::string label = Text("downloadingPanel/Card/downloaded");
            if (levels.downloading && (labels.empty() || labels.back() != label))
                labels.push_back(label);
        }
        return labels;
    }
};

TEST_F(LevelsDownloads, BatchesOfThreeAtMost) {
    struct Case {
        std::vector<int> bucket;
        std::vector<std::string> labels;
        int rowsAfter;
        bool downloadRowAfter;
    };
    const Case cases[] = {
        {{15, 16, 17}, {"0/3", "1/3", "2/3"}, 18, false},
        {{15, 16, 17, 18, 19}, {"0/3", "1/3", "2/3"}, 18, true},   // 18 and 19 are still offered
        {{15}, {"0/1"}, 16, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        AllShippedFinished();
        hub.data->complectsCount = 15;   // sets 12-14 exist only as closed rows
        Bucket(c.bucket, 8);
        LevelsController& levels = Open();
        EXPECT_TRUE(Shown("downloadRow"));
        Tap("downloadRow/button");
        EXPECT_TRUE(Shown("downloadingPanel"));
        EXPECT_EQ(RunBatch(levels), c.labels) << c.bucket.size();
        Frames(2);   // the rebuild
        EXPECT_FALSE(Shown("downloadingPanel"));
        EXPECT_EQ(levels.complectRows.size(), static_cast<size_t>(c.rowsAfter)) << c.bucket.size();
        EXPECT_EQ(levels.downloadButton != nullptr, c.downloadRowAfter) << c.bucket.size();
        for (int set = 15; set < 18 && set < 15 + static_cast<int>(c.bucket.size()); ++set)
            EXPECT_TRUE(Recorded(set)) << set;
    }
}

TEST_F(LevelsDownloads, DownloadedSetOpensWhenTheSetBeforeIsComplete) {
    Shipped(15);
    Current(0);
    Progress(14, 12, 12);   // set 14 complete
    Bucket({15, 16});
    LevelsController& levels = Open();
    Tap("downloadRow/button");
    RunBatch(levels);
    Frames(2);
    EXPECT_TRUE(Recorded(15));
    EXPECT_TRUE(Recorded(16));
    // 15 follows a complete set and is opened (and made current); 16 follows an unfinished one.
    const auto* fifteen = hub.userData->complectsData->Find(15);
    ASSERT_TRUE(fifteen && *fifteen);
    EXPECT_TRUE((*fifteen)->opened);
    const auto* sixteen = hub.userData->complectsData->Find(16);
    EXPECT_FALSE(sixteen && *sixteen && (*sixteen)->opened);
    EXPECT_EQ(hub.userData->currComplect, 15);
    EXPECT_EQ(levels.complectRows.size(), 17u);
    EXPECT_EQ(Text("complectRows[15]/name"), "Set 16");
    EXPECT_TRUE(Shown("complectRows[15]/buttons[0]"));   // the open, current set with its tiles
}

TEST_F(LevelsDownloads, CancelLetsTheRunningSetFinishAndStartsNoOther) {
    AllShippedFinished();
    hub.data->complectsCount = 15;
    Bucket({15, 16, 17}, 20);
    LevelsController& levels = Open();
    Tap("downloadRow/button");
    Frames(3);
    Tap("downloadingPanel/Card/cancel");
    EXPECT_FALSE(Shown("downloadingPanel"));
    Frames(40);
    EXPECT_TRUE(Recorded(15));   // the running one still completes and is recorded
    EXPECT_FALSE(Recorded(16));
    EXPECT_EQ(web.RunningCount(), 0u);
    EXPECT_EQ(levels.remoteContent, (std::vector<std::string>{"16", "17"}));
}

TEST_F(LevelsDownloads, CompletionsAfterCancelAndRestartRecordTheirOwnSets) {
    AllShippedFinished();
    hub.data->complectsCount = 15;
    Bucket({15, 16, 17}, 20);
    LevelsController& levels = Open();
    Tap("downloadRow/button");       // batch 1 fetches 15
    Frames(3);
    Tap("downloadingPanel/Card/cancel");
    Tap("downloadRow/button");       // batch 2 asks for 15 again: it joins the running transfer
    EXPECT_EQ(web.Sent().size(), 2u);   // the listing and one transfer of set 15
    RunBatch(levels);
    Frames(2);
    for (int set : {15, 16, 17})
        EXPECT_TRUE(Recorded(set)) << set;
    EXPECT_EQ(web.Sent().size(), 4u);   // every set fetched once
    EXPECT_TRUE(levels.remoteContent.empty());
    EXPECT_EQ(levels.complectRows.size(), 18u);
}

TEST_F(LevelsDownloads, FailedDownloadIsShownAndCanBeRetried) {
    AllShippedFinished();
    hub.data->complectsCount = 15;
    Bucket({15, 16});
    web.Respond(std::string(ENDPOINT) + "/android/levels16", LevelsTest::Answer(503, "busy"));
    LevelsController& levels = Open();
    Tap("downloadRow/button");
    RunBatch(levels);
    EXPECT_TRUE(Recorded(15));
    EXPECT_FALSE(Recorded(16));
    EXPECT_TRUE(Shown("downloadingPanel"));
    EXPECT_TRUE(Shown("downloadingPanel/Card/failed"));
    EXPECT_TRUE(Shown("downloadingPanel/Card/retry"));
    EXPECT_EQ(Text("downloadingPanel/Card/failed"), "The download failed. Check the connection and try again.");

    web.Respond(std::string(ENDPOINT) + "/android/levels16",
                LevelsTest::Answer(200, LevelsTest::ReadFile(LevelsTest::REMOTE_FIXTURES / "levels16"), 3));
    Tap("downloadingPanel/Card/retry");
    EXPECT_FALSE(Shown("downloadingPanel/Card/failed"));
    RunBatch(levels);
    Frames(2);
    EXPECT_TRUE(Recorded(16));
    EXPECT_FALSE(Shown("downloadingPanel"));
    EXPECT_EQ(levels.complectRows.size(), 17u);
}

TEST_F(LevelsDownloads, LeavingTheScreenWhileASetDownloadsKeepsTheSet) {
    AllShippedFinished();
    hub.data->complectsCount = 15;
    Bucket({15, 16}, 20);
    Open();
    Tap("downloadRow/button");
    engine.LoadSceneNow("MAIN");   // the screen goes while set 15 is on its way
    Frames(40);                    // its completion must not reach the dead screen
    EXPECT_TRUE(std::filesystem::exists(data / "levels15"));
    EXPECT_TRUE(Recorded(15));     // but it is recorded all the same
    EXPECT_FALSE(std::filesystem::exists(data / "levels16"));   // no further set was started
    LevelsController& again = Open();
    EXPECT_EQ(again.complectRows.size(), 16u);
    EXPECT_EQ(again.remoteContent, (std::vector<std::string>{"16"}));
}

// A set that arrives after the screen closed is recorded at once without
// touching what is current (a puzzle may be open), and the next visit opens
// it when the set before it is complete: the player never sees it closed nor
// pays for it.
TEST_F(LevelsDownloads, ADownloadEndingAfterTheScreenClosedIsRecordedAndOpens) {
    for (const char* how : {"the batch", "one set"}) {
        SCOPED_TRACE(how);
        TearDown();
        SetUp();
        Shipped(15);
        Current(0);
        Progress(14, 12, 12);   // set 14 complete
        Bucket({15, 16}, 20);
        LevelsController& levels = Open();
        if (std::string(how) == "the batch")
            Tap("downloadRow/button");
        else
            levels.DownloadContent(15);
        engine.LoadSceneNow("GAME");
        Frames(40);
        EXPECT_EQ(hub.userData->currComplect, 0);
        hub.LoadUserData();   // the record as the next start reads it
        EXPECT_TRUE(Recorded(15));
        EXPECT_EQ(hub.userData->currComplect, 0);
        LevelsController& again = Open();
        const auto* fifteen = hub.userData->complectsData->Find(15);
        ASSERT_TRUE(fifteen && *fifteen);
        EXPECT_TRUE((*fifteen)->opened);
        ASSERT_EQ(again.complectRows.size(), 16u);
        EXPECT_EQ(again.complectRows[15]->FindChild("button"), nullptr) << "set 15 is offered for sale";
        EXPECT_NE(again.complectRows[15]->FindChild("header"), nullptr);   // an open row
    }
}

TEST_F(LevelsDownloads, DownloadedSetsStayWithoutABucket) {
    Shipped(15);
    Current(0);
    std::filesystem::copy_file(LevelsTest::REMOTE_FIXTURES / "levels15", data / "levels15");
    hub.userData->remoteContent.emplace();
    hub.userData->remoteContent->Add(15);
    hub.userData->remoteContent->Add(16);   // recorded, but its file is gone: no row
    LevelsController& levels = Open();        // no remote client at all
    EXPECT_EQ(levels.complectRows.size(), 16u);
    EXPECT_EQ(Text("complectRows[15]/name"), "Set 16");
    EXPECT_EQ(levels.downloadButton, nullptr);
}

}  // namespace
