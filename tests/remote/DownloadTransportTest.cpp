// Downloads through the real web facility from a server that misbehaves on
// purpose: it stops half-way through the body, or stalls. Either way the
// download fails, nothing is stored and the failure reaches the caller.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "RemoteTestSupport.h"
#include "engine/Log.h"
#include "engine/services/CurlWebRequests.h"
#include "remote/RemoteContent.h"

namespace {

// Serves 127.0.0.1: for the archive of set 15 the headers of the full archive,
// then `sent` bytes of it; then it closes the connection, or (stall) keeps it
// open without sending until the test ends. Anything else is not found.
class BrokenServer {
public:
    BrokenServer(std::string body, size_t sent, bool stall) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, body = std::move(body), sent, stall] { Serve(body, sent, stall); });
    }
    ~BrokenServer() {
        done_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tavelmor"; }

private:
    bool WaitReadable(int fd, int milliseconds) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, milliseconds) > 0;
    }
    void Serve(const std::string& body, size_t sent, bool stall) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done_ && std::chrono::steady_clock::now() < deadline) {
            if (!WaitReadable(listener_, 50))
                continue;
            const int connection = accept(listener_, nullptr, nullptr);
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(connection, 5000)) {
                const ssize_t n = read(connection, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            if (request.rfind("GET /tavelmor/android/levels15 ", 0) != 0) {
                const std::string missing = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                [[maybe_unused]] ssize_t written = write(connection, missing.data(), missing.size());
                close(connection);
                continue;
            }
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n\r\n";
            [[maybe_unused]] ssize_t written = write(connection, head.data(), head.size());
            written = write(connection, body.data(), sent);
            while (stall && !done_ && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            close(connection);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(DownloadTransport, ServerStoppedOrStalledMidDownloadStoresNothing) {
    Log::SetQuiet(true);
    const std::string archive = FixtureArchive(15);
    for (bool stall : {false, true}) {
        BrokenServer server(archive, archive.size() / 3, stall);
        WebRequestOptions options;
        options.connectTimeoutSeconds = 5;
        options.lowSpeedBytesPerSecond = 100000;  // an average over a few seconds: it drops below this at once
        options.lowSpeedSeconds = 1;
        CurlWebRequests web(options);
        ScratchFolder data;
        RemoteContentConfig config;
        config.bucket.endpoint = server.Endpoint();
        config.bucket.name = "tavelmor";
        config.bucket.accessKey = "AKIAIOSFODNN7EXAMPLE";
        config.bucket.secretKey = std::string(40, 's');
        config.persistentDataPath = data.String();
        config.language = "en";
        RemoteContent client(web, config);  // its listing is not found
        std::string outcome;
        client.DownloadComplect(SetNumber(15), [&] { outcome = "stored"; }, [&] { outcome = "failed"; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool sawProgress = false;
        while (outcome.empty() && std::chrono::steady_clock::now() < deadline) {
            web.Update();
            sawProgress = sawProgress || client.percentDone() > 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(outcome, "failed") << (stall ? "stalled" : "stopped");
        if (stall) {
            EXPECT_TRUE(sawProgress);  // the body had begun to arrive
        }
        EXPECT_EQ(client.percentDone(), 0);
        EXPECT_FALSE(client.IsDownloaded(SetNumber(15)));
        EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
    }
}

}  // namespace
