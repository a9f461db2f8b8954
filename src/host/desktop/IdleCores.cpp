#include "host/desktop/IdleCores.h"

#include <cstdlib>
#include <dirent.h>
#include <sched.h>
#include <sys/types.h>
#include <utility>

namespace duzeva::host {

namespace {

cpu_set_t toCpuSet(const CoreSet& cores) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t core = 0; core < cores.size() && core < CPU_SETSIZE; ++core) {
        if (cores.test(core)) {
            CPU_SET(core, &set);
        }
    }
    return set;
}

/// The thread id that an entry of /proc/self/task names, or 0 for "." and "..".
pid_t threadIdOf(const char* name) {
    char* end = nullptr;
    const long id = std::strtol(name, &end, 10);
    return end != name && *end == '\0' ? static_cast<pid_t>(id) : 0;
}

} // namespace

CoreSet ProcessAffinity::allowed() const {
    cpu_set_t set;
    CPU_ZERO(&set);
    CoreSet cores;
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return cores;
    }
    for (std::size_t core = 0; core < cores.size() && core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &set)) {
            cores.set(core);
        }
    }
    return cores;
}

int ProcessAffinity::currentCore() const {
    return sched_getcpu();
}

bool ProcessAffinity::confine(const CoreSet& cores) {
    const cpu_set_t set = toCpuSet(cores);
    if (sched_setaffinity(0, sizeof(set), &set) != 0) {
        return false;
    }
    // Every other thread, whatever made it: the renderer's, the audio's, the workers'. A thread started meanwhile
    // takes the cores of the thread that started it. Without the list, only this one moved, which is no narrowing.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) {
        return false;
    }
    while (const dirent* entry = readdir(tasks)) {
        if (const pid_t thread = threadIdOf(entry->d_name); thread != 0) {
            sched_setaffinity(thread, sizeof(set), &set);
        }
    }
    closedir(tasks);
    return true;
}

void IdleCores::frame(Clock::time_point now, bool busy, bool enabled) {
    if (busy || !_lastBusy) {
        _lastBusy = now;
    }
    const bool quiet = now - *_lastBusy >= QUIET_BEFORE_NARROWING;
    setIdle(enabled && quiet);
}

void IdleCores::setIdle(bool idle) {
    if (std::exchange(_idle, idle) == idle) {
        return;
    }
    if (idle && !_refused) {
        narrow();
    } else if (!idle && isNarrowed()) {
        widen();
    }
}

void IdleCores::narrow() {
    const CoreSet wide = _affinity.allowed();
    if (wide.count() <= static_cast<std::size_t>(_idleCores)) {
        return;
    }
    // From the core that this thread runs on, which keeps it where its caches are, on through the allowed ones.
    const int current = _affinity.currentCore();
    const std::size_t first =
        current >= 0 && wide.test(static_cast<std::size_t>(current)) ? static_cast<std::size_t>(current) : 0;
    CoreSet narrow;
    for (std::size_t step = 0; step < wide.size() && narrow.count() < static_cast<std::size_t>(_idleCores); ++step) {
        const std::size_t core = (first + step) % wide.size();
        if (wide.test(core)) {
            narrow.set(core);
        }
    }
    if (!_affinity.confine(narrow)) {
        _affinity.confine(wide);
        _refused = true;
        return;
    }
    _wide = wide;
    _narrow = narrow;
}

void IdleCores::widen() {
    // Cores changed from outside while narrowed are the player's choice, and all the threads take them.
    const CoreSet now = _affinity.allowed();
    _affinity.confine(now == _narrow || now.none() ? *_wide : now);
    _wide.reset();
}

} // namespace duzeva::host
