#pragma once

namespace duzeva::zentile {

/// Keeps the host's statistics panel up to date. After the first second, its text changes once a second.
class GNativeStats {
public:
    GNativeStats();

    /// Once a frame. A frame in which the panel is hidden is not counted.
    void Update(bool visible);

    static inline int fps = 0;
    /// Counted by the batcher.
    static inline int drawCalls = 0;

private:
    int z2d_frames = 0;
    /// The host's time in seconds when the frame rate was last worked out.
    double z2d_previousTime;
};

} // namespace duzeva::zentile
