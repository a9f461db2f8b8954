#pragma once

#include <bitset>
#include <chrono>
#include <optional>

namespace duzeva::host {

/// A set of the machine's cores, by number.
using CoreSet = std::bitset<1024>;

/// Where the process's threads may run: what the desktop asks of the system to confine them.
class Affinity {
public:
    virtual ~Affinity() = default;

    /// The cores that the calling thread may run on now.
    virtual CoreSet allowed() const = 0;
    /// The core that the calling thread runs on now, or -1 when that is not known.
    virtual int currentCore() const = 0;
    /// Lets every thread of the process run on `cores` only. False when the calling thread could not be moved, or
    /// the others could not be found.
    virtual bool confine(const CoreSet& cores) = 0;
};

/// The affinity of this process's threads, on Linux.
class ProcessAffinity final : public Affinity {
public:
    CoreSet allowed() const override;
    int currentCore() const override;
    bool confine(const CoreSet& cores) override;
};

/// Confines the whole process to a few of its cores while the desktop stands idle, and gives it back all of them the
/// moment it has more to do.
///
/// Mesa's renderer on the processor, under GL, starts a thread for each core that the process may run on, and each
/// drawn frame wakes every one of them. On a quiet machine each wakes on a core of its own that was asleep, and each of
/// those starts costs; an idle frame is far too small to need them all. On a few cores the same threads take their
/// turns there instead. The renderer keeps its count of threads, so a drag still has every core.
///
/// The cores that it narrows to lie within those that the process was allowed when it went idle, as the player may
/// have pinned it, and going back restores exactly those. A process allowed no more cores than it narrows to is left
/// alone. Cores set from outside while it was narrowed are taken as the player's, and every thread is given them.
class IdleCores {
public:
    using Clock = std::chrono::steady_clock;

    /// The cores that the idle process keeps.
    static constexpr int IDLE_CORES = 2;
    /// How long after the last busy frame the process is narrowed: a tap, its screen's opening and the next tap
    /// keep every core.
    static constexpr std::chrono::milliseconds QUIET_BEFORE_NARROWING{500};

    IdleCores(Affinity& affinity, int idleCores = IDLE_CORES) : _affinity(affinity), _idleCores(idleCores) {}
    /// Gives the process back all its cores.
    ~IdleCores() { setIdle(false); }

    IdleCores(const IdleCores&) = delete;
    IdleCores& operator=(const IdleCores&) = delete;

    /// Called at each frame, from the thread that runs them, before the frame is shown: `busy` when the player acted
    /// in it, a frame at the display's rate was asked for or the program loads. A busy frame gives the process back
    /// all its cores at once; `QUIET_BEFORE_NARROWING` after the last one, and after the first frame, it is narrowed.
    /// With `enabled` off it keeps all its cores.
    void frame(Clock::time_point now, bool busy, bool enabled);

    /// Narrows the process to its idle cores when `idle`, and otherwise gives it back all that it had, at once. Calls
    /// the system only when `idle` changes.
    void setIdle(bool idle);

    /// Whether the process runs on its idle cores now.
    bool isNarrowed() const { return _wide.has_value(); }

private:
    void narrow();
    void widen();

    Affinity& _affinity;
    int _idleCores;
    /// While narrowed: the cores that the process had before, and those that it was narrowed to.
    std::optional<CoreSet> _wide;
    CoreSet _narrow;
    bool _idle = false;
    /// The first frame counts as busy, as a program loads before it says so.
    std::optional<Clock::time_point> _lastBusy;
    /// The system refused to move the process once: it is not asked again.
    bool _refused = false;
};

} // namespace duzeva::host
