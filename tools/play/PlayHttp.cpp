#include "PlayHttp.h"

#include "runtime/Exception.h"

#include <chrono>
#include <thread>

namespace duzeva::play {

void PlayHttp::startTransfer(RequestId id, host::HttpRequest request) {
    const auto arrive = [this, id](const host::HttpResponse& response) {
        _innerByOuter.erase(id);
        _arrived.emplace(id, response);
    };
    const RequestId inner = _transport.send(std::move(request), arrive, arrive);
    _innerByOuter[id] = inner;
}

void PlayHttp::stopTransfer(RequestId id) {
    if (const auto found = _innerByOuter.find(id); found != _innerByOuter.end()) {
        _transport.cancel(found->second);
        _innerByOuter.erase(found);
    }
    _arrived.erase(id);
}

void PlayHttp::settle(double limitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(limitMs);
    for (;;) {
        _transport.poll();
        if (std::cmp_less_equal(_innerByOuter.size(), heldCount())) {
            break;
        }
        if (Clock::now() > deadline) {
            throw Exception(
                fmt::format("The server has not answered {} requests in {} s", _innerByOuter.size(), limitMs / 1000));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ids rise in the order sent, and the map keeps them in that order.
    for (auto& [id, response] : std::exchange(_arrived, {})) {
        finish(id, std::move(response));
    }
}

} // namespace duzeva::play
