#include "play/PlayHttp.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace duzeva::play {
namespace {

constexpr double SETTLE_LIMIT_MS = 10'000;

/// A server on loopback that notes each post by the letter of its path as it answers it, the slow one 200 ms late.
class NotingServer {
public:
    NotingServer() {
        for (const char* path : {"/a", "/b", "/slow"}) {
            _server.Post(path, [this, path](const httplib::Request&, httplib::Response& response) {
                if (std::string_view(path) == "/slow") {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                const std::lock_guard lock(_mutex);
                _answered += path[1];
                response.set_content("{}", "application/json");
            });
        }
        _port = _server.bind_to_any_port("127.0.0.1");
        _serving = std::thread([this] { _server.listen_after_bind(); });
    }

    ~NotingServer() {
        _server.stop();
        _serving.join();
    }

    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    std::string answered() {
        const std::lock_guard lock(_mutex);
        return _answered;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _serving;
    std::mutex _mutex;
    std::string _answered;
};

TEST(PlayHttp, PostsReachTheServerOneAtATimeInTheOrderSentAndTheirAnswersComeInThatOrder) {
    // As the game's connections post side by side: which of them a fault of one request in so many strikes must not
    // depend on which the server happens to take first.
    NotingServer server;
    PlayHttp http;
    std::string handled;
    for (const char* path : {"/slow", "/a", "/b"}) {
        const auto note = [&handled, path](const host::HttpResponse& response) {
            handled += path[1];
            handled += response.status == 200 ? "" : "!";
        };
        http.send(host::HttpRequest::post(server.url(path), "x=1"), note, note);
    }
    http.settle(SETTLE_LIMIT_MS);
    http.poll();
    EXPECT_EQ(server.answered(), "sab");
    EXPECT_EQ(handled, "sab");
}

} // namespace
} // namespace duzeva::play
