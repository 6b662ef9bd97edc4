// The browser's web-request facility behaves as the curl one does: completions
// only inside Update and on the request's callback, any HTTP answer is Done, a
// failure has no body, refused headers never start a transfer, and released or
// abandoned requests stop their transfer and never call back. The page's side
// is a stand-in moved by hand.
#include "engine/services/web/FetchWebRequests.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/web/FakePageFetch.h"

namespace {

class FetchWebRequestsTest : public ::testing::Test {
protected:
    // The page is one object for the whole process, so each test starts by emptying it. That also
    // sets the ids back to 1, which the tests below rely on when they name transfers by number.
    void SetUp() override { FakePage::Get().Reset(); }
    // Stays valid across Reset, which assigns into the same object instead of replacing it.
    FakePage& page = FakePage::Get();
};

// state, status, body and error are what the test writes into the page's transfer; expected, code
// and text are what the request must then show. They differ on failure: a status of 200 with half
// a body has to come out as code 0 and no text.
struct AnswerCase {
    const char* label;
    int state;             // what the page recorded
    double status;
    const char* body;
    const char* error;
    WebRequest::Status expected;
    long code;
    const char* text;
};

TEST_F(FetchWebRequestsTest, AnswersArriveInUpdateAsTheCurlFacilityGivesThem) {
    const AnswerCase cases[] = {
        {"ok", 1, 200, "<ListBucketResult/>", "", WebRequest::Status::Done, 200, "<ListBucketResult/>"},
        {"an error page is still an answer", 1, 404, "NoSuchKey", "", WebRequest::Status::Done, 404, "NoSuchKey"},
        {"empty body", 1, 204, "", "", WebRequest::Status::Done, 204, ""},
        {"no answer (CORS, offline)", 2, 0, "", "Failed to fetch", WebRequest::Status::Failed, 0, ""},
        {"cut off: what came is dropped", 2, 200, "half a bo", "response body larger than 10 bytes",
         WebRequest::Status::Failed, 0, ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.label);
        page.Reset();
        FetchWebRequests web;
        int calls = 0;
        auto request = web.Get("http://127.0.0.1:4568/tavelmor/?list-type=2", {}, [&](WebRequest& r) {
            ++calls;
            EXPECT_TRUE(r.IsDone());
        });
        EXPECT_EQ(web.RunningCount(), 1u);
        web.Update();  // still running: nothing happens
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(request->GetStatus(), WebRequest::Status::Running);

        // The reference outlives the release below, because releasing sets a flag and leaves the
        // entry in the map.
        FakeTransfer& t = page.Last();
        t.state = c.state;
        t.status = c.status;
        t.body = c.body;
        t.error = c.error;
        EXPECT_EQ(calls, 0);  // the page recording an answer calls nothing
        web.Update();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request->GetStatus(), c.expected);
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Text(), c.text);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_TRUE(t.released);
        EXPECT_EQ(web.RunningCount(), 0u);
        web.Update();
        EXPECT_EQ(calls, 1);  // once only
    }
}

TEST_F(FetchWebRequestsTest, HeadersAndLimitsReachThePage) {
    WebRequestOptions options;
    options.maxBodyBytes = 1234;
    options.lowSpeedSeconds = 30;
    options.totalTimeoutSeconds = 0;
    FetchWebRequests web(options);
    web.Get("http://host/a", {{"x-amz-date", "Tue, 27 Mar 2007"}, {"X-Note", "\"quoted\" ёж"}});
    const FakeTransfer& t = page.Last();
    EXPECT_EQ(t.url, "http://host/a");
    // Compared as parsed JSON, so spacing and the way characters are escaped don't matter, while
    // the order of the name and value pairs does.
    EXPECT_EQ(nlohmann::json::parse(t.headersJson),
              nlohmann::json::parse(R"([["x-amz-date","Tue, 27 Mar 2007"],["X-Note","\"quoted\" ёж"]])"));
    EXPECT_EQ(t.maxBodyBytes, 1234);
    EXPECT_EQ(t.stallSeconds, 30);
    EXPECT_EQ(t.followRedirects, 0);
}

TEST_F(FetchWebRequestsTest, BadHeadersNeverStartATransferAndAreNotRepeated) {
    const WebHeaders bad[] = {
        {{"Authorization", "AWS key:sig\r\nX-Injected: 1"}},
        {{"X-A\nB", "v"}},
        {{"", "v"}},
        {{"Name:", "v"}},
        {{"X", std::string("a\0b", 3)}},
    };
    for (const WebHeaders& headers : bad) {
        page.Reset();
        FetchWebRequests web;
        int calls = 0;
        auto request = web.Get("http://host/", headers, [&](WebRequest&) { ++calls; });
        EXPECT_TRUE(page.transfers.empty());
        EXPECT_EQ(calls, 0);  // not inside Get
        web.Update();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request->GetStatus(), WebRequest::Status::Failed);
        // The message is a fixed text, so a header's value, which may hold a key, does not end up
        // in it.
        EXPECT_EQ(request->Error(), "bad request header");
    }
    // The page refusing to start one fails the same way, in Update.
    page.Reset();
    // crossword_fetch_start now returns 0, an id that no transfer ever gets since they count from
    // 1.
    page.refuse = true;
    FetchWebRequests web;
    auto request = web.Get("http://host/");
    web.Update();
    EXPECT_EQ(request->GetStatus(), WebRequest::Status::Failed);
}

TEST_F(FetchWebRequestsTest, ProgressIsReportedWhileRunning) {
    FetchWebRequests web;
    auto request = web.Get("http://host/android/levels15");
    FakeTransfer& t = page.Last();
    t.received = 250;
    t.expected = 1000;
    web.Update();
    EXPECT_FLOAT_EQ(request->Progress(), 0.25f);
    // received stays at 250 of 1000 here, so the 1.0 expected below has to come from the request
    // being done and not from the page's counts.
    t.state = 1;
    t.status = 200;
    t.body = std::string(1000, 'z');
    web.Update();
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->Bytes().size(), 1000u);
}

TEST_F(FetchWebRequestsTest, ReleasedAndAbandonedRequestsStopTheirTransfers) {
    int calls = 0;
    {
        // The inner block destroys the facility while calls and page live on, so what its
        // destructor did can be checked afterwards.
        FetchWebRequests web;
        auto released = web.Get("http://host/1", {}, [&](WebRequest&) { ++calls; });
        auto abandoned = web.Get("http://host/2", {}, [&](WebRequest&) { ++calls; });
        released->Release();
        EXPECT_TRUE(page.transfers[1].released);
        EXPECT_FALSE(page.transfers[2].released);
        EXPECT_EQ(web.RunningCount(), 1u);
        page.transfers[1].state = 1;  // an answer that came anyway is not delivered
        web.Update();
        EXPECT_EQ(released->GetStatus(), WebRequest::Status::Released);
        EXPECT_EQ(calls, 0);
    }
    // The facility went away with request 2 running: it is cancelled, silently.
    EXPECT_TRUE(page.transfers[2].released);
    EXPECT_EQ(calls, 0);
}

// Ids follow the order of the Get calls: other is 1, first is 2, and second, started from first's
// callback, is 3. The callback changes the set of requests while Update is still delivering, which
// must neither lose the new request nor deliver the released one.
TEST_F(FetchWebRequestsTest, ACallbackMayStartAndReleaseRequests) {
    FetchWebRequests web;
    std::shared_ptr<WebRequest> second;
    std::shared_ptr<WebRequest> other = web.Get("http://host/other");
    auto first = web.Get("http://host/first", {}, [&](WebRequest&) {
        second = web.Get("http://host/second");
        other->Release();
    });
    page.transfers[2].state = 1;
    page.transfers[2].status = 200;
    web.Update();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetStatus(), WebRequest::Status::Running);
    EXPECT_TRUE(page.transfers[1].released);
    // first is done and other is released, which leaves only second.
    EXPECT_EQ(web.RunningCount(), 1u);
    page.transfers[3].state = 1;
    page.transfers[3].status = 200;
    web.Update();
    EXPECT_EQ(second->GetStatus(), WebRequest::Status::Done);
}

}  // namespace
