#pragma once

#include "host/damage/ScreenDamage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace duzeva::host {

struct Canvas;

/// Keeps, in parts of the screen, a copy of what the first draws of a frame gave there, so that a changed box whose
/// changes all lie above those draws starts from the copy rather than making them again: the ground, platforms and
/// tracks under a waiting locomotive whose tint pulses. A copy of 4 bytes a pixel costs a fraction of the two or three
/// scaled layers that it stands for, read from atlases that left the caches since the last frame.
///
/// A part holds, for each of its pixels, what the draws before its rank gave there as they were made with the frame's
/// savings, and so not where those left a pixel undrawn under an opaque draw at or after the rank. What of it a draw
/// before its rank may make otherwise than the one that it was taken after is cut out of it, and so is what an opaque
/// draw painted when it was taken and none paints now.
class PictureBelow {
public:
    /// How a box starts from the copy: the parts of it that are held, and those to draw up to `rank` and keep.
    struct Start {
        std::size_t rank = 0;
        std::vector<PixelBox> held;
        std::vector<PixelBox> missing;
    };

    /// Drops every part, and the copy's memory.
    void forget();

    /// Takes up a frame whose picture was kept, at its end, with nothing moved and before its boxes are drawn again:
    /// keeps only the parts that it leaves as they were. With `keeps` false, or on a screen of another size, keeps
    /// none; the copy's memory stays for a screen of the same size, as a pan drops every part at each move and would
    /// otherwise have a screen's worth cleared again at its end. Each ended frame comes here, whether it changed or
    /// not, as each part must follow every change of its draws. `before` is the frame that came here last, as its
    /// records still hold it, or `frame` itself where that came again.
    void follow(std::span<const ScreenDamage::Operation> frame, std::span<const ScreenDamage::Operation> before,
                int width, int height, bool keeps);

    /// Sets `start` for a box of `frame` that most of one rank's parts hold; false where none do, or too little of it,
    /// or, where `takes` says that a copy may be taken now, where it would be taken higher, above more of the draws
    /// that stay as they were.
    bool startFor(std::span<const ScreenDamage::Operation> frame, const PixelBox& box, Start& start, bool takes) const;
    /// Where a copy of a box is best taken: at the first draw that may show otherwise in it than in the last frame;
    /// none where that is too low to spare anything or there is none.
    std::optional<std::size_t> rankToTake(std::span<const ScreenDamage::Operation> frame, const PixelBox& box) const;

    /// Copies the box from the screen, as the draws of the frame before `rank` left it, and keeps it as a part.
    void take(const Canvas& screen, const PixelBox& box, std::size_t rank);
    /// Keeps the box as one part at `rank`, where the copy holds all of it at that rank: the parts that a `Start`
    /// held and its missing pieces, taken since. Left as pieces, the parts would split the box further at each frame,
    /// till a box asked of them missed too many pieces to start from the copy.
    void hold(const PixelBox& box, std::size_t rank);
    /// Copies the box, held by the parts, onto the screen.
    void put(const Canvas& screen, const PixelBox& box) const;
    /// Copies the pixels of row `y` from `left` to before `right`, held by the parts, onto the screen.
    void putRun(const Canvas& screen, int left, int right, int y) const;

private:
    struct Part {
        PixelBox box;
        std::size_t rank = 0;
    };
    /// Keeps `inside`, within the screen, as one part at `rank`, cutting the others around it.
    void holdWhole(const PixelBox& inside, std::size_t rank);
    /// Sets `_gone` to what the opaque draws of the last frame followed, `before`, painted that those of this one do
    /// not.
    void findCoversGone(std::span<const ScreenDamage::Operation> frame,
                        std::span<const ScreenDamage::Operation> before);
    /// Adds to `into` what the draw or clear paints opaque.
    void addCovers(const ScreenDamage::Operation& operation, std::vector<PixelBox>& into) const;
    /// Cuts out of each part what the frame may have made otherwise there.
    void cutWhatChanged(std::span<const ScreenDamage::Operation> frame);
    /// Takes the boxes out of `pieces`; false when that leaves more than a few.
    static bool takeOut(std::span<const PixelBox> boxes, std::vector<PixelBox>& pieces);

    /// The copy, a row a screen's width from the bottom, once a part is taken.
    std::vector<std::uint32_t> _pixels;
    int _width = 0;
    int _height = 0;
    /// They do not overlap.
    std::vector<Part> _parts;
    /// Where each draw of the frame before the one followed last lay, and of that one.
    std::vector<PixelBox> _boundsBefore;
    std::vector<PixelBox> _bounds;
    /// Kept for the next.
    std::vector<Part> _cut;
    /// The ranks of the draws of the frame followed last that may show otherwise than those in their places in the
    /// frame before, for `cutWhatChanged`.
    std::vector<std::size_t> _differing;
    std::vector<PixelBox> _gone;
    std::vector<PixelBox> _came;
    std::vector<PixelBox> _changed;
    std::vector<PixelBox> _pieces;
};

} // namespace duzeva::host
