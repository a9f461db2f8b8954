#pragma once

#include "host/OpaqueTexels.h"
#include "host/damage/ScreenDamage.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace duzeva::host {

class ProcessorTexture;

/// Finds where an upright picture that moved from one frame to the next, drawn the same way in both, comes out as it
/// was: the pixels whose samples read, in both frames, only texels of one colour. A flat cloud that drifts by a fifth
/// of a pixel a frame changes only along its edges, and a box drawn again around it can leave its inside out.
class FlatInsides {
public:
    /// The box of pixels in which the pair of triangles from `first`, in a draw of the last frame (`before`) and in
    /// the draw in its place of this one (`now`), of the same material, gives each pixel the same colour as it did:
    /// the two make upright rectangles of one picture, under one tint, and every sample of either reads texels of the
    /// same one colour. Empty where that does not hold, where the picture's texels are not at hand, or where the
    /// rectangle holds fewer than `leastPixels`.
    PixelBox sameWithin(const ScreenDamage::Operation& before, const ScreenDamage::Operation& now, std::size_t first,
                        const PixelBox& screen, long long leastPixels);
    /// Tells that what the last `sameWithin` gave was of no use: nothing, or a part that other changes reached all of,
    /// as the smoke drifting over the late-game station's hint arrow. The same pair of the same picture is not asked
    /// about again for a few frames.
    void noteLeftNothing();
    /// Counts the frames, for `noteLeftNothing`.
    void nextFrame() { ++_frame; }

    /// The largest range of texels of one colour inside `within`, each way at least two texels; empty where there is
    /// none. `texels` are `width` to a row, bottom row first, and `within` lies inside them.
    static TexelRange largestFlat(const std::uint32_t* texels, int width, const TexelRange& within);

private:
    /// What `largestFlat` found for a picture and a range, kept for both, as a cloud reads the same texels in every
    /// frame.
    struct Answer {
        std::uint64_t texelsId = 0;
        std::uint64_t revision = 0;
        TexelRange within;
        TexelRange flat;
    };
    /// A pair of triangles, by its picture and its place in its draw, not asked about until a frame.
    struct Resting {
        std::uint64_t texelsId = 0;
        std::size_t first = 0;
        std::uint64_t until = 0;
    };
    Answer& answerFor(const ProcessorTexture& texture, const TexelRange& within);

    static constexpr std::size_t ANSWERS_KEPT = 32;
    /// The most texels searched for a flat inside: a sixteenth of a large atlas, a cloud's some 44,000.
    static constexpr long long MOST_TEXELS_SEARCHED = 1LL << 17;
    /// How many frames a pair whose inside was of no use is not asked about.
    static constexpr std::uint64_t FRAMES_RESTING = 8;
    std::array<Answer, ANSWERS_KEPT> _answers{};
    std::size_t _nextAnswer = 0;
    std::array<Resting, 8> _resting{};
    std::size_t _nextResting = 0;
    Resting _lastAsked;
    std::uint64_t _frame = 0;
};

} // namespace duzeva::host
