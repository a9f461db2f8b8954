#pragma once

#include <cstddef>

namespace duzeva::host {

/// The lines of memory that a frame reached by following a pointer (a scene node, a texture's fields, a train's
/// part), noted as it goes so that the next frame can ask for all of them at once as it begins.
///
/// After the sleep between two frames, what the last one read has left the caches, and each object that a walk
/// reaches through another waits for the whole trip to memory before the next can be asked for. Asked for together
/// at the frame's start, the trips overlap, and the walks find most of those lines at hand. An address noted may be
/// freed before it is asked for: a prefetch never faults, and reads nothing that the program sees.
class FrameLines {
public:
    /// A frame's notes past this many are dropped.
    static constexpr std::size_t MOST = 4096;

    /// Notes the line that holds `address` for the next frame.
    static void note(const void* address) noexcept {
        if (_count < MOST) {
            _lines[_count++] = address;
        }
    }

    /// Notes `lines` lines from the one that holds `address` on.
    static void note(const void* address, int lines) noexcept;

    /// Asks for every line that the last frame noted, waiting for none, and starts the notes of a new frame.
    static void askForLastFrames() noexcept;

    /// Drops the last frame's notes unasked.
    static void forget() noexcept { _count = 0; }

    /// The lines noted since the last frame began.
    static std::size_t noted() noexcept { return _count; }

private:
    static inline const void* _lines[MOST] = {};
    static inline std::size_t _count = 0;
};

} // namespace duzeva::host
