/*
 * Scripts answers for a web facility without a network and checks, one Update after another, what
 * the requests show and whose callbacks have run. Answers are set before the requests start, by
 * fixed address or through a handler, and nothing is delivered until the first Update. The last
 * field of an answer is the number of updates it takes, so the expectations hold just for this
 * order and number of Update calls.
 */
#include "engine/services/FakeWebRequests.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeWebRequestsTest, AnswersLikeTheRealFacility) {
    FakeWebRequests web;
    web.Respond("https://bucket/?list-type=2", {200, "<Key>levels_en15</Key>", "", 1});
    web.Respond("https://bucket/android/levels15", {200, std::string(1000, 'z'), "", 4});
    web.Respond("https://bucket/android/levels16", {500, "oops", "", 1});
    web.Respond("https://bucket/android/levels17", {0, "", "timed out", 2});
    web.SetHandler([](const WebRequest& r) -> std::optional<FakeWebRequests::Response> {
        if (r.Url() == "https://bucket/held")
            return FakeWebRequests::Response{200, "never", "", -1};
        return std::nullopt;
    });

    std::vector<std::string> delivered;
    auto record = [&](WebRequest& r) { delivered.push_back(r.Url()); };
    auto listing = web.Get("https://bucket/?list-type=2", {{"Authorization", "AWS k:s"}}, record);
    auto archive = web.Get("https://bucket/android/levels15", {}, record);
    auto failing = web.Get("https://bucket/android/levels16", {}, record);
    auto timedOut = web.Get("https://bucket/android/levels17", {}, record);
    auto unknown = web.Get("https://elsewhere/", {}, record);
    auto held = web.Get("https://bucket/held", {}, record);
    EXPECT_TRUE(delivered.empty());
    ASSERT_EQ(web.Sent().size(), 6u);
    EXPECT_EQ(web.Sent()[0]->Headers(), (WebHeaders{{"Authorization", "AWS k:s"}}));

    web.Update();
    EXPECT_EQ(listing->ResponseCode(), 200);
    EXPECT_EQ(failing->ResponseCode(), 500);
    EXPECT_EQ(failing->Text(), "oops");
    EXPECT_EQ(unknown->GetStatus(), WebRequest::Status::Failed);
    // One of the four updates has passed: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(archive->Progress(), 0.25f);
    // The listing, the 500 answer and the unknown address; a failure runs the callback too.
    EXPECT_EQ(delivered.size(), 3u);

    web.Update();
    EXPECT_EQ(timedOut->GetStatus(), WebRequest::Status::Failed);
    EXPECT_EQ(timedOut->ResponseCode(), 0);
    EXPECT_FLOAT_EQ(archive->Progress(), 0.5f);
    web.Update();
    web.Update();
    EXPECT_EQ(archive->ResponseCode(), 200);
    EXPECT_EQ(archive->Bytes().size(), 1000u);
    // The timeout and the archive have joined the first three.
    EXPECT_EQ(delivered.size(), 5u);

    EXPECT_EQ(web.RunningCount(), 1u);  // the held one
    EXPECT_GT(held->Progress(), 0.0f);
    EXPECT_LT(held->Progress(), 1.0f);
    // A released request leaves the running count without running its callback, so delivered stays
    // at five.
    held->Release();
    web.Update();
    EXPECT_EQ(web.RunningCount(), 0u);
    EXPECT_EQ(delivered.size(), 5u);
}

}  // namespace
