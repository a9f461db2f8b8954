#pragma once

#include "host/Image.h"

namespace duzeva::host {

/// How far two pictures of one size lie apart, as two renderers or two ways of drawing may: pixels count as differing
/// when one of their colour channels does by more than a few steps, which the way each rounds and filters can't
/// reach. The alpha is left out, as the screen's is always one.
struct PixelComparison {
    /// A pixel differs when a channel differs by more than this.
    static constexpr int CHANNEL_TOLERANCE = 8;
    /// Two pictures pass with at most this share of their pixels differing.
    static constexpr double MOST_DIFFERING_SHARE = 0.005;

    long long differing = 0;
    long long pixels = 0;

    /// Throws `HostError` when their sizes differ.
    static PixelComparison of(const Image& first, const Image& second, int tolerance = CHANNEL_TOLERANCE);

    double share() const { return pixels == 0 ? 0 : static_cast<double>(differing) / static_cast<double>(pixels); }
    bool passes(double mostShare = MOST_DIFFERING_SHARE) const { return share() <= mostShare; }

    /// The first picture dimmed, with the pixels where the second differs from it in magenta.
    static Image differences(const Image& first, const Image& second, int tolerance = CHANNEL_TOLERANCE);
};

} // namespace duzeva::host
