#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace duzeva::host {

/// A few kept threads that help the thread that owns them with one piece of work at a time, as when a large picture
/// is decoded a band on each. They touch no object of the program: the work that they are given shares plain bytes.
class WorkerThreads {
public:
    /// Starts `count` threads, which wait for work.
    explicit WorkerThreads(unsigned count);
    /// Waits for the work under way, and ends the threads.
    ~WorkerThreads();

    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    /// As many threads as help, at most six, and one fewer than the cores that the calling thread may run on, so that
    /// the owner keeps one: a process pinned to two cores starts one, however many the machine has. The threads
    /// started stay as many, so a count taken while the process is narrowed for a while (as an idle desktop narrows
    /// it) is too small for the rest of its life: take it while the process has all its cores, as the devices do
    /// with the first picture from a file, which a launch loads.
    static unsigned fittingCount();

    /// The cores that the calling thread may run on, or the machine's when the system does not say (as on a machine
    /// of more cores than a mask holds).
    static unsigned allowedCores();

    unsigned count() const { return static_cast<unsigned>(_threads.size()); }

    /// Runs `help` once on each thread and `own` on the calling thread, all at once, and returns when every one of
    /// them has returned. `help` must be safe to run on several threads at once, and must return by itself once the
    /// work is done or `own` has stopped it; a thread that starts late may find nothing left to do. An exception from
    /// `help` ends the process, so it must catch what it throws.
    void runAlongside(const std::function<void()>& help, const std::function<void()>& own);

    /// Hands `help` to each thread, to run once when it is free, and returns at once: work that the caller finishes
    /// later itself, taking what is left, as a picture decoded ahead of its first draw. `help` must own what it
    /// reaches, be safe to run on several threads at once and catch what it throws, as for `runAlongside`, whose work
    /// goes first. Work that no thread has begun when the threads end is dropped.
    void startAlongside(const std::function<void()>& help);

private:
    void serve(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _changed;
    const std::function<void()>* _help = nullptr;
    /// Counts the pieces of work handed out, so that a thread takes each once.
    std::uint64_t _handedOut = 0;
    unsigned _busy = 0;
    /// Work of `startAlongside`, a copy for each thread, that no thread has taken yet.
    std::deque<std::function<void()>> _started;
    std::vector<std::jthread> _threads;
};

} // namespace duzeva::host
