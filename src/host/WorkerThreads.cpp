#include "host/WorkerThreads.h"

#include <algorithm>
#include <sched.h>

namespace duzeva::host {

namespace {

constexpr unsigned MOST_THREADS = 6;

} // namespace

WorkerThreads::WorkerThreads(unsigned count) {
    _threads.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        _threads.emplace_back([this](const std::stop_token& stop) { serve(stop); });
    }
}

WorkerThreads::~WorkerThreads() {
    for (std::jthread& thread : _threads) {
        thread.request_stop();
    }
    _changed.notify_all();
    _threads.clear();
}

unsigned WorkerThreads::allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return std::thread::hardware_concurrency();
    }
    return static_cast<unsigned>(CPU_COUNT(&set));
}

unsigned WorkerThreads::fittingCount() {
    return std::clamp(allowedCores(), 2U, MOST_THREADS + 1) - 1;
}

void WorkerThreads::runAlongside(const std::function<void()>& help, const std::function<void()>& own) {
    {
        const std::scoped_lock lock(_mutex);
        _help = &help;
        ++_handedOut;
    }
    _changed.notify_all();
    // The helpers are waited for even when `own` throws, as `help` may reach what the caller owns.
    const auto waitForHelpers = [this] {
        std::unique_lock lock(_mutex);
        _help = nullptr;
        _changed.wait(lock, [this] { return _busy == 0; });
    };
    try {
        own();
    } catch (...) {
        waitForHelpers();
        throw;
    }
    waitForHelpers();
}

void WorkerThreads::startAlongside(const std::function<void()>& help) {
    {
        const std::scoped_lock lock(_mutex);
        _started.insert(_started.end(), _threads.size(), help);
    }
    _changed.notify_all();
}

void WorkerThreads::serve(const std::stop_token& stop) {
    std::uint64_t taken = 0;
    std::unique_lock lock(_mutex);
    while (true) {
        // A thread that wakes after the work was done sees it gone, and waits for the next.
        const auto helpWaits = [&] { return _help != nullptr && _handedOut != taken; };
        _changed.wait(lock, stop, [&] { return helpWaits() || !_started.empty(); });
        if (stop.stop_requested()) {
            return;
        }
        // The caller of `runAlongside` waits for its work; that of `startAlongside` does not.
        if (!helpWaits()) {
            const std::function<void()> started = std::move(_started.front());
            _started.pop_front();
            lock.unlock();
            started();
            lock.lock();
            continue;
        }
        taken = _handedOut;
        const std::function<void()>& help = *_help;
        ++_busy;
        lock.unlock();
        help();
        lock.lock();
        if (--_busy == 0) {
            _changed.notify_all();
        }
    }
}

} // namespace duzeva::host
