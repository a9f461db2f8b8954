/*
 * Collects addresses during a frame and prefetches them when the next begins, in one static array
 * that is used without locking.
 */
#include "host/FrameLines.h"

namespace duzeva::host {

void FrameLines::note(const void* address, int lines) noexcept {
    constexpr std::ptrdiff_t CACHE_LINE = 64;
    const auto* line = static_cast<const char*>(address);
    for (int i = 0; i < lines; ++i, line += CACHE_LINE) {
        note(line);
    }
}

void FrameLines::askForLastFrames() noexcept {
    for (std::size_t i = 0; i < _count; ++i) {
        __builtin_prefetch(_lines[i]);
    }
    _count = 0;
}

} // namespace duzeva::host
