#pragma once
// SCRATCH (not kept): per-frame timing of the steps by the main thread's CPU clock, A/B by blocks of 30 frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
namespace duzeva::host::scratch {
inline std::int64_t threadNs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}
struct Ab {
    static Ab& get() {
        static Ab ab;
        return ab;
    }
    std::string mode = std::getenv("DUZEVA_AB") ? std::getenv("DUZEVA_AB") : "";
    FILE* out = nullptr;
    long frame = 0;
    long drawnIdle = 0;
    bool b = false; // the block's way: true = the change on
    enum Step { START, INPUT, UPDATE, BEGIN, POST, END, REST, NSTEPS };
    std::int64_t at[NSTEPS] = {};
    Ab() {
        if (!mode.empty()) {
            const char* dir = std::getenv("DUZEVA_AB_DIR");
            std::string path = std::string(dir ? dir : "/tmp") + "/ab-" + mode + "-" + std::to_string(getpid_()) + ".csv";
            out = std::fopen(path.c_str(), "w");
        }
    }
    static int getpid_();
    bool on() const { return out != nullptr; }
    void mark(Step s) {
        if (out) at[s] = threadNs();
    }
};
inline unsigned long long acc[8] = {};
struct Timed {
    int slot;
    unsigned long long t0;
    explicit Timed(int s) : slot(s), t0(__builtin_ia32_rdtsc()) {}
    ~Timed() { acc[slot] += __builtin_ia32_rdtsc() - t0; }
};
} // namespace duzeva::host::scratch
