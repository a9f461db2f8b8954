#include "core/time/IdTimer.h"

#include "core/util/ArrayUtils.h"
#include "host/FrameLoop.h"

#include <algorithm>
#include <optional>

namespace duzeva::core {
namespace {

int nextId = 1;
std::uint64_t fired = 0;

/// Room for more timers at once than a game runs, so that starting one allocates nothing beyond the timer itself.
constexpr std::size_t TIMERS_ROOM = 512;

std::vector<Ref<IdTimer>>& liveTimers() {
    static std::vector<Ref<IdTimer>> timers = [] {
        std::vector<Ref<IdTimer>> room;
        room.reserve(TIMERS_ROOM);
        return room;
    }();
    return timers;
}

/// Where the first timer of a higher id than `id` stands. Ids rise along the list, since a timer joins it at the back
/// with a new id.
std::size_t firstAfter(const std::vector<Ref<IdTimer>>& timers, int id) {
    const auto after = std::partition_point(timers.begin(), timers.end(),
                                            [id](const Ref<IdTimer>& timer) { return timer->getId() <= id; });
    return static_cast<std::size_t>(after - timers.begin());
}

} // namespace

IdTimer::IdTimer(const Callback<>& callback, int delayMs, bool repeat)
    : _id(nextId++), _delay(delayMs), _delayLeft(delayMs), _repeat(repeat), _callback(callback) {
    liveTimers().emplace_back(this);
    host::askFrameWithin(std::max(delayMs, 0));
}

int IdTimer::setTimeout(const Callback<>& callback, int delayMs) {
    return make<IdTimer>(callback, delayMs, false)->getId();
}

int IdTimer::setInterval(const Callback<>& callback, int delayMs) {
    return make<IdTimer>(callback, delayMs, true)->getId();
}

void IdTimer::clearTimeout(int id) {
    for (IdTimer* timer : liveTimers()) {
        if (timer->_id == id) {
            timer->kill();
            return;
        }
    }
}

void IdTimer::clearInterval(int id) {
    clearTimeout(id);
}

void IdTimer::setAsksForFrames(int id, bool asks) {
    for (IdTimer* timer : liveTimers()) {
        if (timer->_id == id) {
            timer->_asksForFrames = asks;
            return;
        }
    }
}

void IdTimer::processTick(double elapsedMs) {
    auto& timers = liveTimers();
    std::erase_if(timers, [](const IdTimer* timer) { return !timer->_callback; });

    // The walk goes by id, so that a timer leaving the list (fired, cleared or started again) moves no other out of
    // its turn: every timer due in this frame fires in it, oldest first. A timer started during the pass begins with
    // the next frame, as the time of this one had passed before it began; that also paces a chain of zero-delay
    // timeouts, each set by the one before, at one step a frame.
    const int firstNewId = nextId;
    std::size_t next = 0;
    while (next < timers.size() && timers[next]->_id < firstNewId) {
        const int id = timers[next]->_id;
        timers[next]->tick(elapsedMs);
        // Most timers stay where they were, so the next in turn stands right after: the search, which reads timers
        // that lie scattered in memory, is left for a timer that left the list or one that lost an earlier timer.
        if (next < timers.size() && timers[next]->_id == id) {
            ++next;
        } else {
            next = firstAfter(timers, id);
        }
    }
    std::optional<double> soonestMs;
    for (const IdTimer* timer : timers) {
        if (timer->_callback && timer->_asksForFrames) {
            soonestMs = std::min(soonestMs.value_or(timer->_delayLeft), timer->_delayLeft);
        }
    }
    if (soonestMs) {
        host::askFrameWithin(std::max(*soonestMs, 0.0));
    }
}

void IdTimer::killAll() {
    while (!liveTimers().empty()) {
        liveTimers().back()->kill();
    }
}

std::uint64_t IdTimer::firedCount() {
    return fired;
}

void IdTimer::tick(double elapsedMs) {
    _delayLeft -= elapsedMs;
    if (_delayLeft <= 0) {
        _delayLeft = _delay;
        run();
    }
}

void IdTimer::run() {
    if (!_callback) {
        return;
    }
    ++fired;
    const Callback<> callback = _callback;
    if (!_repeat) {
        kill();
    }
    callback();
}

int IdTimer::restartAsTimeout(const Callback<>& callback, int delayMs) {
    return restart(callback, delayMs, false);
}

int IdTimer::restartAsInterval(const Callback<>& callback, int delayMs) {
    return restart(callback, delayMs, true);
}

int IdTimer::restart(const Callback<>& callback, int delayMs, bool repeat) {
    kill();
    _id = nextId++;
    _delay = delayMs;
    _delayLeft = delayMs;
    _repeat = repeat;
    _asksForFrames = true;
    _callback = callback;
    liveTimers().emplace_back(this);
    host::askFrameWithin(std::max(delayMs, 0));
    return _id;
}

void IdTimer::kill() {
    _callback = nullptr;
    ArrayUtils::removeItem(liveTimers(), this);
}

} // namespace duzeva::core
