/*
 * Runs the curl web facility against a local test server and checks answers, failures, limits,
 * cancelling, background work and TLS. Requests make progress while Update is called, so the tests
 * pump in a loop until a condition holds or a deadline passes. Callbacks run inside Update on the
 * calling thread, which is why the tests can use plain local variables in them. A request may
 * outlive both its callback and the facility, and several tests look at its state after either is
 * gone.
 */
#include "engine/services/CurlWebRequests.h"

#include <gtest/gtest.h>

#include "engine/ScratchFolder.h"
#include "engine/services/LocalServer.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <netinet/in.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The python server of tests/engine/services, on 127.0.0.1 and a free port.
const std::string WEB_TEST_SERVER = "tests/engine/services/web_test_server.py";

// Pumps as the engine would, once per "frame", for at most the given time.
template <typename Done>
bool PumpUntil(IWebRequests& web, Done done, std::chrono::milliseconds limit = 15s) {
    // A steady clock, so that a change of the system time cannot shorten or stretch the limit.
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the first Update, so one that already holds pumps nothing. It
    // runs once per frame, and some callers use it to take samples.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        web.Update();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool Finished(const std::shared_ptr<WebRequest>& r) {
    return r->IsDone();
}

int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port is left at 0, which asks the system to choose a free one; getsockname then tells
    // which it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);  // nobody listens there now
    // The port is stored in network byte order and has to be turned round before it goes into an
    // address.
    return ntohs(address.sin_port);
}

class WebRequestTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp skips the test body, so no test waits for a server that is not
    // there.
    void SetUp() override { ASSERT_NE(server_.Port(), 0) << "the test server did not start"; }
    // The fixture is made anew for each test, so each has a server of its own and slow answers
    // cannot hold up the next test.
    LocalServer server_{WEB_TEST_SERVER};
};

TEST_F(WebRequestTest, GetDeliversCodeBodyAndSendsTheExtraHeaders) {
    CurlWebRequests web;
    int calls = 0;
    WebRequest* seen = nullptr;
    auto request = web.Get(server_.Url("/headers"),
                           {{"x-amz-date", "Tue, 22 Dec 2026 10:00:00 GMT"}, {"Authorization", "AWS KEY:c2ln"}},
                           [&](WebRequest& r) { ++calls; seen = &r; });
    EXPECT_EQ(request->GetStatus(), WebRequest::Status::Running);
    EXPECT_EQ(calls, 0);  // nothing happens outside the pump
    ASSERT_TRUE(PumpUntil(web, [&] { return Finished(request); }));
    EXPECT_EQ(calls, 1);
    // The callback gets the same object that Get returned.
    EXPECT_EQ(seen, request.get());
    EXPECT_EQ(request->GetStatus(), WebRequest::Status::Done);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    nlohmann::json headers = nlohmann::json::parse(request->Text());
    EXPECT_EQ(headers["x-amz-date"], "Tue, 22 Dec 2026 10:00:00 GMT");
    // The name was sent as Authorization; the server reports header names in lower case.
    EXPECT_EQ(headers["authorization"], "AWS KEY:c2ln");
    EXPECT_EQ(web.RunningCount(), 0u);

    for (int i = 0; i < 3; ++i)
        web.Update();
    // Further updates must not deliver a finished request again.
    EXPECT_EQ(calls, 1);  // a callback runs once

    auto text = web.Get(server_.Url("/text"));
    ASSERT_TRUE(PumpUntil(web, [&] { return Finished(text); }));
    // Text hands over the UTF-8 bytes of the body unchanged, and Bytes holds the same ones.
    EXPECT_EQ(text->Text(), "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd1\x96\xd1\x82, \xd2\x90\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xba");
    std::vector<uint8_t> bytes = text->Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text->Text());
}

TEST_F(WebRequestTest, ErrorAnswersAreCompleteResponsesWithTheirCode) {
    struct Case {
        std::string path;
        long code;
        std::string body;
    };
    // An error code is still an answer: the request is Done, with its body and no error text.
    // Failed is kept for transfers that brought no complete answer.
    const Case cases[] = {
        {"/status/500", 500, "status 500"},
        {"/status/403", 403, "status 403"},
        {"/nothing-here", 404, "not found"},
        {"/redirect", 302, ""},  // redirects are not followed
    };
    CurlWebRequests web;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases)
        requests.push_back(web.Get(server_.Url(c.path)));  // all at once, as parallel downloads are
    // Waits for the whole batch at once; the checks then go by index and do not depend on the
    // order of arrival.
    ASSERT_TRUE(PumpUntil(web, [&] { return web.RunningCount() == 0; }));
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(requests[i]->GetStatus(), WebRequest::Status::Done);
        EXPECT_EQ(requests[i]->ResponseCode(), cases[i].code);
        EXPECT_EQ(requests[i]->Text(), cases[i].body);
        EXPECT_TRUE(requests[i]->Error().empty());
    }

    WebRequestOptions follow;
    // The default is to hand over the 302 itself. With two hops allowed the same address leads to
    // the final page.
    follow.maxRedirects = 2;
    CurlWebRequests following(follow);
    auto redirected = following.Get(server_.Url("/redirect"));
    ASSERT_TRUE(PumpUntil(following, [&] { return Finished(redirected); }));
    EXPECT_EQ(redirected->ResponseCode(), 200);
    EXPECT_EQ(redirected->Text(), "hello");
}

TEST_F(WebRequestTest, LargeBodyReportsProgressOnTheWay) {
    // 2 MiB in pieces of 65536 bytes are 32 pieces, with a pause of 5 ms for each. The transfer
    // thus spreads over many frames, and progress between 0 and 1 can be seen.
    const size_t size = 2 * 1024 * 1024;
    CurlWebRequests web;
    auto request = web.Get(server_.Url("/large?size=" + std::to_string(size) + "&chunk=65536&pause=0.005"));
    std::vector<float> seen;
    // The condition doubles as the sampler: it notes the progress before each Update and once more
    // at the end.
    ASSERT_TRUE(PumpUntil(web, [&] {
        seen.push_back(request->Progress());
        return Finished(request);
    }));
    ASSERT_EQ(request->ResponseCode(), 200);
    ASSERT_EQ(request->Text().size(), size);
    std::vector<uint8_t> body = request->Bytes();
    // The server fills byte i with i % 251, so byte 4099 must be 83. Stepping by 4099 keeps it to
    // 512 checks while still noticing pieces that are lost or out of order.
    for (size_t i = 0; i < size; i += 4099)
        ASSERT_EQ(body[i], i % 251) << "byte " << i;
    bool midway = false;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0.0f);
        EXPECT_LE(seen[i], 1.0f);
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]) << "progress went back at " << i;
        }
        // One sample strictly between the ends is enough; how many there are depends on timing.
        midway |= seen[i] > 0.0f && seen[i] < 1.0f;
    }
    EXPECT_TRUE(midway);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    request->Release();
    // Releasing a finished request drops its body and sets its progress back from 1 to 0.
    EXPECT_EQ(request->Progress(), 0.0f);
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(WebRequestTest, FailuresHaveNoCodeAndNoBody) {
    WebRequestOptions options;
    options.lowSpeedBytesPerSecond = 1000;  // curl averages the speed over a few seconds
    options.lowSpeedSeconds = 1;
    // Half of the 20000 bytes that the two cap cases ask for.
    options.maxBodyBytes = 10000;
    CurlWebRequests web(options);
    struct Case {
        std::string label;
        std::string url;
        WebHeaders headers;
    };
    // The causes differ, from a refused connection to a bad header, but the outcome must look the
    // same to the caller. A body without an announced length can be measured against the cap only
    // as it arrives. In the stalled and the short case 100 of 5000 bytes do come, and they must
    // not show up as text.
    const Case cases[] = {
        {"nobody listens", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", {}},
        {"stalls after the headers", server_.Url("/stall?size=5000&sent=100"), {}},
        {"closes before the end", server_.Url("/short?size=5000&sent=100"), {}},
        {"announced body over the cap", server_.Url("/large?size=20000"), {}},
        {"unannounced body over the cap", server_.Url("/nolength?size=20000"), {}},
        {"line break in a header", server_.Url("/ok"), {{"x-amz-date", "today\r\nX-Evil: 1"}}},
        {"colon in a header name", server_.Url("/ok"), {{"Host: evil", "x"}}},
        {"not http", "file:///etc/hostname", {}},
        {"https to a plain server", server_.Url("/ok", "https"), {}},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    int calls = 0;
    for (const Case& c : cases)
        requests.push_back(web.Get(c.url, c.headers, [&](WebRequest&) { ++calls; }));
    ASSERT_TRUE(PumpUntil(web, [&] {
        for (auto& r : requests)
            if (!r->IsDone())
                return false;
        return true;
    }));
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(requests[i]->GetStatus(), WebRequest::Status::Failed);
        EXPECT_EQ(requests[i]->ResponseCode(), 0);
        EXPECT_TRUE(requests[i]->Text().empty());
        EXPECT_FALSE(requests[i]->Error().empty());
        EXPECT_EQ(requests[i]->Error().find("X-Evil"), std::string::npos);  // header contents stay out
    }
    // Failures are reported through the callback as well, once for each request.
    EXPECT_EQ(calls, static_cast<int>(requests.size()));
    // Index 3 is the announced body and 4 the unannounced one; adding a case above them would
    // shift both.
    EXPECT_NE(requests[3]->Error().find("larger than 10000"), std::string::npos) << requests[3]->Error();
    EXPECT_NE(requests[4]->Error().find("larger than 10000"), std::string::npos) << requests[4]->Error();
}

TEST_F(WebRequestTest, DripsAndEndlessTransfersFailWithinTheirLimits) {
    // A body dripped at a byte a second once held a download for ever: the
    // stall limit was one byte a second and there was no total limit.
    const WebRequestOptions defaults;
    // Guards the defaults themselves, as the transfers below run with shorter limits to keep the
    // test quick.
    EXPECT_GT(defaults.totalTimeoutSeconds, 0);
    EXPECT_GE(defaults.lowSpeedBytesPerSecond, 512);
    WebRequestOptions options;
    // One byte every 0.05 s is 20 bytes a second, under the 500 allowed here, so the drip fails as
    // too slow. 2000 bytes every 0.1 s are 20000 a second and pass that check, but 10000000 bytes
    // would take 500 s, so the total limit of 4 s ends the transfer.
    options.lowSpeedBytesPerSecond = 500;
    options.lowSpeedSeconds = 2;
    options.totalTimeoutSeconds = 4;
    CurlWebRequests web(options);
    // About 20 bytes a second, below the window's minimum.
    auto drip = web.Get(server_.Url("/large?size=100000&chunk=1&pause=0.05"));
    // About 20 KB a second, well above it, but 10 MB never end in time.
    auto endless = web.Get(server_.Url("/large?size=10000000&chunk=2000&pause=0.1"));
    ASSERT_TRUE(PumpUntil(web, [&] { return drip->IsDone() && endless->IsDone(); }, 20s));
    for (const auto& request : {drip, endless}) {
        EXPECT_EQ(request->GetStatus(), WebRequest::Status::Failed) << request->Url();
        EXPECT_TRUE(request->Text().empty());
    }
    // The two texts tell which limit struck; status alone would not show that both work.
    EXPECT_NE(drip->Error().find("too slow"), std::string::npos) << drip->Error();
    EXPECT_NE(endless->Error().find("timed out"), std::string::npos) << endless->Error();
}

TEST(WebRequestBackgroundTest, WorkRunsBesideTheFramesAndEndsOnTheMainThread) {
    // A long check of a download must not hold up the frames that pump the facility.
    std::atomic<bool> release{false};
    // Written by the callbacks and read once done is true, when the work has ended. The release
    // flag is different: both threads use it while the work runs, so it is atomic.
    std::thread::id workThread, doneThread;
    bool done = false;
    {
        CurlWebRequests web;
        web.RunInBackground(
            [&] {
                workThread = std::this_thread::get_id();
                while (!release)
                    std::this_thread::sleep_for(1ms);
            },
            [&] {
                doneThread = std::this_thread::get_id();
                done = true;
            });
        // The work cannot end before release is set below. If Update ran it or waited for it, this
        // loop would hang here.
        for (int frame = 0; frame < 20; ++frame)
            web.Update();  // returns at once while the work goes on
        EXPECT_FALSE(done);
        EXPECT_EQ(web.BackgroundCount(), 1u);
        release = true;
        // The end callback is run by an Update, so the facility must be pumped even after the work
        // itself is finished.
        ASSERT_TRUE(PumpUntil(web, [&] { return done; }, 10s));
        EXPECT_NE(workThread, std::this_thread::get_id());
        EXPECT_EQ(doneThread, std::this_thread::get_id());
        EXPECT_EQ(web.BackgroundCount(), 0u);

        // Work still running when the facility goes is waited for; its end never runs.
        release = false;
        done = false;
        // The closing brace destroys the facility while this work sleeps. The end would have to
        // come from an Update, and there is none after this line.
        web.RunInBackground([&] { std::this_thread::sleep_for(50ms); }, [&] { done = true; });
    }
    EXPECT_FALSE(done);
}

TEST_F(WebRequestTest, SlowAnswerArrivesInALaterFrameAndCanBeReleased) {
    CurlWebRequests web;
    bool cancelledCalled = false;
    auto cancelled = web.Get(server_.Url("/slow?delay=1"), {}, [&](WebRequest&) { cancelledCalled = true; });
    std::string finalBody;
    // The facility keeps a running request alive by itself, so the callback still comes although
    // the returned pointer is thrown away.
    web.Get(server_.Url("/slow?delay=1"), {}, [&](WebRequest& r) { finalBody = r.Text(); });  // pointer dropped
    for (int i = 0; i < 5; ++i)
        web.Update();
    // Five updates take far less than the server's delay of one second, so no answer can be there
    // yet.
    EXPECT_EQ(cancelled->GetStatus(), WebRequest::Status::Running);
    cancelled->Release();
    EXPECT_EQ(cancelled->GetStatus(), WebRequest::Status::Released);
    // The released request leaves the count at once, without another Update; the one still counted
    // is the request whose pointer was dropped.
    EXPECT_EQ(web.RunningCount(), 1u);
    ASSERT_TRUE(PumpUntil(web, [&] { return !finalBody.empty(); }));
    EXPECT_EQ(finalBody, "slow");
    // Both answers were due after about the same delay, so a callback for the released request
    // would have had its chance by now.
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(cancelled->Progress(), 0.0f);
    cancelled->Release();  // twice is harmless
}

TEST_F(WebRequestTest, CallbacksMayStartAndReleaseRequests) {
    CurlWebRequests web;
    std::shared_ptr<WebRequest> second, slow;
    slow = web.Get(server_.Url("/slow?delay=5"));
    // This runs in the middle of an Update, while the facility is delivering. Releasing one
    // request and starting another here changes its set of requests, which must not upset the
    // delivery that is going on.
    web.Get(server_.Url("/ok"), {}, [&](WebRequest& first) {
        EXPECT_EQ(first.Text(), "hello");
        slow->Release();
        second = web.Get(server_.Url("/status/500"));
    });
    // The pointer is empty until the first callback has run, so it is tested before it is used.
    ASSERT_TRUE(PumpUntil(web, [&] { return second && Finished(second); }));
    EXPECT_EQ(second->ResponseCode(), 500);
    EXPECT_EQ(slow->GetStatus(), WebRequest::Status::Released);
    // The slow request would need five seconds, so a count of zero shows that it was dropped and
    // not waited for.
    EXPECT_EQ(web.RunningCount(), 0u);
}

TEST_F(WebRequestTest, ClosingTheFacilityCancelsWhatStillRuns) {
    // Declared outside the block so that the request can be examined after its facility is gone.
    std::shared_ptr<WebRequest> request;
    bool called = false;
    {
        CurlWebRequests web;
        request = web.Get(server_.Url("/slow?delay=5"), {}, [&](WebRequest&) { called = true; });
        web.Update();
    }
    // Destroying the facility fails what still runs, but unlike an ordinary failure this does not
    // run the callback, whose captured variables might be gone by then.
    EXPECT_EQ(request->GetStatus(), WebRequest::Status::Failed);
    EXPECT_EQ(request->Error(), "cancelled");
    EXPECT_FALSE(called);
    request->Release();  // the facility is gone; nothing may touch it
}

TEST(WebRequestTlsTest, PeersAreVerifiedAgainstTheConfiguredCaFile) {
    ScratchFolder scratch("services-tls-");
    const fs::path folder = scratch.Path();
    {
        // The scratch folder starts empty; cert.pem, which is used further down, is there once the
        // server has started.
        LocalServer server(WEB_TEST_SERVER, {"--tls", folder.string()});
        ASSERT_NE(server.Port(), 0) << "the TLS test server did not start (is openssl installed?)";

        CurlWebRequests untrusted;  // the system's CAs do not know the test certificate
        auto refused = untrusted.Get(server.Url("/ok", "https"));
        ASSERT_TRUE(PumpUntil(untrusted, [&] { return Finished(refused); }));
        EXPECT_EQ(refused->GetStatus(), WebRequest::Status::Failed);
        EXPECT_EQ(refused->ResponseCode(), 0);

        WebRequestOptions options;
        // The test certificate is its own authority here: naming it as the CA file is enough for
        // the same request to succeed.
        options.caFile = (folder / "cert.pem").string();
        CurlWebRequests trusted(options);
        auto accepted = trusted.Get(server.Url("/ok", "https"));
        ASSERT_TRUE(PumpUntil(trusted, [&] { return Finished(accepted); }));
        EXPECT_EQ(accepted->ResponseCode(), 200) << accepted->Error();
        EXPECT_EQ(accepted->Text(), "hello");

        // Trusting the certificate does not excuse a host name it was not made for.
        auto wrongHost = trusted.Get("https://localhost:" + std::to_string(server.Port()) + "/ok");
        ASSERT_TRUE(PumpUntil(trusted, [&] { return Finished(wrongHost); }));
        EXPECT_EQ(wrongHost->GetStatus(), WebRequest::Status::Failed);
    }
}

}  // namespace
