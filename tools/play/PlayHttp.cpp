/*
 * Holds answers back until settle() passes them to finish() in id order, whatever order they
 * arrived in. Posts queue for sendNextPost(), while other requests go straight to the transport.
 * An answer moves its id from _innerByOuter to _arrived, and settle() polls until no more requests
 * are open than heldCount() reports.
 */
#include "PlayHttp.h"

#include "runtime/Exception.h"

#include <chrono>
#include <thread>

namespace duzeva::play {

void PlayHttp::startTransfer(RequestId id, host::HttpRequest request) {
    if (request.method != host::HttpMethod::Post) {
        transfer(id, std::move(request));
        return;
    }
    _waitingPosts.emplace_back(id, std::move(request));
    sendNextPost();
}

void PlayHttp::transfer(RequestId id, host::HttpRequest request) {
    // Serves as both callbacks, so whichever outcome the transport reports, the request stops
    // counting as open.
    const auto arrive = [this, id](const host::HttpResponse& response) {
        _innerByOuter.erase(id);
        _arrived.emplace(id, response);
        _postsOnTheirWay.erase(id);
    };
    const RequestId inner = _transport.send(std::move(request), arrive, arrive);
    _innerByOuter[id] = inner;
}

// With none held, a post goes only when no other is on its way. With one held and one on its way,
// 1 <= 1 lets the next go, then 2 <= 1 ends the loop.
void PlayHttp::sendNextPost() {
    // One that the server holds has met its fault already, so the next may go meanwhile.
    while (!_waitingPosts.empty() && std::cmp_less_equal(_postsOnTheirWay.size(), heldCount())) {
        auto [id, request] = std::move(_waitingPosts.front());
        _waitingPosts.pop_front();
        _postsOnTheirWay.insert(id);
        transfer(id, std::move(request));
    }
}

void PlayHttp::stopTransfer(RequestId id) {
    std::erase_if(_waitingPosts, [id](const auto& waiting) { return waiting.first == id; });
    if (const auto found = _innerByOuter.find(id); found != _innerByOuter.end()) {
        _transport.cancel(found->second);
        _innerByOuter.erase(found);
    }
    // Must come before sendNextPost(), which would otherwise still count the cancelled post.
    _postsOnTheirWay.erase(id);
    sendNextPost();
    _arrived.erase(id);
}

void PlayHttp::settle(double limitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(limitMs);
    for (;;) {
        _transport.poll();
        sendNextPost();
        if (std::cmp_less_equal(_innerByOuter.size(), heldCount())) {
            break;
        }
        if (Clock::now() > deadline) {
            throw Exception(fmt::format("The server has not answered {} requests in {} s",
                                        _innerByOuter.size() + _waitingPosts.size(), limitMs / 1000));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ids rise in the order sent, and the map keeps them in that order.
    for (auto& [id, response] : std::exchange(_arrived, {})) {
        // The loop walks a map taken out of _arrived, so changes to _arrived meanwhile cannot
        // upset it.
        finish(id, std::move(response));
    }
}

} // namespace duzeva::play
