#pragma once

#include "host/damage/ScreenDamage.h"

#include <span>
#include <vector>

namespace duzeva::host {

/// The steps of a frame that every device keeping its picture from frame to frame takes alike, around the host's
/// `ScreenDamage`: which clears and draws on the screen it records, which it leaves out, and what the end of the frame
/// draws again. The device draws; this only decides.
class KeptFrame {
public:
    /// While on, and while `Savings::redrawOnlyChanges` is, the picture is kept. Off from the start.
    void setKeepsPicture(bool keeps) { _mayKeep = keeps; }
    /// Whether the picture is to be kept, as `setKeepsPicture` and the savings say now.
    bool wouldKeep() const;
    /// Whether it is kept, as `keep` last took up.
    bool keeps() const { return _keeps; }
    /// Takes up whether the picture is kept. What was being recorded is dropped, and the next frame is drawn whole.
    void keep(bool keeps);
    /// Drops what was being recorded, as when the screen is another from now on, and draws the next frame whole.
    void restart();
    /// Makes the next frame draw the whole picture, as when the window lost what it showed.
    void forgetPicture() { _damage.forgetPicture(); }

    /// Starts a frame on a screen of that size. While the picture is kept, its clears and draws on the screen are
    /// recorded, to be compared at its end under the savings of the process; with `movesPicture`, parts of the picture
    /// may be moved (`ScreenDamage::setMovesPicture`).
    void beginFrame(int width, int height, bool movesPicture);

    /// Takes a clear as the frame stands, and says whether the device is to make it at once, as it makes every clear
    /// into a texture (`intoTexture`). While the picture is kept, a clear on the screen is recorded for the end of the
    /// frame instead, or left out outside a frame, as in one that the loop runs undrawn, where the picture stays as
    /// the last frame left it.
    bool clearsNow(bool intoTexture, const Color& color);
    /// Takes a draw so, recorded under the projection and the viewport (in pixels) in force; a draw of no triangles is
    /// not recorded. `name` is that of its corners and indices, if they have one (`GraphicsDevice::drawNamed`).
    bool drawsNow(bool intoTexture, const Material& material, const Matrix4& projection, const PixelBox& viewport,
                  std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, std::uint64_t name = 0);

    /// Whether a draw recorded so far shows the texture: it must then be made before the texture changes.
    bool waitsFor(const Texture& texture) const { return _recording && _damage.shows(&texture); }
    /// Stops recording, for a frame whose draws cannot wait: true when the draws recorded so far, in `lastFrame` of
    /// `damage`, are to be made at once, whole, as the rest of the frame will be; the next frame is drawn whole too.
    bool stopRecording();

    /// How a frame with the picture kept ended.
    enum class Ending {
        /// It was drawn whole: all of it is to be shown.
        DrawnWhole,
        /// It shows what the last one showed.
        Unchanged,
        /// Its `damage` gives what changed: the parts to move, then `redrawn`.
        Changed,
    };
    /// Ends a frame in which the picture is kept.
    Ending endFrame();
    /// After an `endFrame` that found changes, the boxes to draw again.
    std::span<const PixelBox> redrawn() const { return _redrawn; }
    /// Whether the draws of the last frame are all in `damage`, to be made again.
    bool lastFrameRecorded() const { return _lastFrameRecorded; }

    /// Which savings spare what the last frame's clears and draws do as they are made again in a box.
    struct RedrawCuts {
        /// Each draw is made only where it shows, as by `ScreenDamage::shownPart`.
        bool toWhatShows = false;
        /// Each draw is made only where it may change a pixel, as by `ScreenDamage::changingPart`.
        bool toWhatChanges = false;
        /// A draw is made around the largest part of it that a later draw surely paints opaque, as found by
        /// `ScreenDamage::largestCoverAfter`, where that part holds this many pixels or more; never at 0.
        long long leastHolePixels = 0;
        /// With `leastHolePixels`, each part left around a hole is made around the largest part of it that a later
        /// draw surely paints opaque in turn, where that holds as many pixels, once: the ground under the second of
        /// two trains, or under the buildings that a pan's strip crosses. A device that pays a draw for each part may
        /// leave it off.
        bool holesInTurn = false;
        /// A clear that the opaque draws after it hide is made all the same.
        bool hiddenClears = false;
    };
    /// A clear or a draw of the last frame, by its place there, to be made again in a part of the screen.
    struct RedrawStep {
        std::size_t rank = 0;
        PixelBox part;
    };
    /// Sets `into` to what makes the last frame's clears and draws from place `first` to the one before `last` again
    /// in the box `inside`, or on the whole screen, in their order: each in the parts that `cuts` leave of the box,
    /// and none that they leave with nothing to do. Where they cut nothing, a draw that meets the box is made in all
    /// of it.
    void planRedraw(std::span<const ScreenDamage::Operation> operations, std::size_t first, std::size_t last,
                    const PixelBox* inside, const RedrawCuts& cuts, std::vector<RedrawStep>& into);

    ScreenDamage& damage() { return _damage; }
    const ScreenDamage& damage() const { return _damage; }

private:
    /// What a clear or draw on the screen is to do now.
    enum class OnScreen {
        Record,
        LeaveOut,
        Draw,
    };
    OnScreen onScreen(bool intoTexture) const;

    ScreenDamage _damage;
    std::span<const PixelBox> _redrawn;
    bool _mayKeep = false;
    bool _keeps = false;
    /// Whether the screen's draws are being recorded for `endFrame`.
    bool _recording = false;
    /// Whether the frame stopped recording, and draws the rest of the screen as it comes.
    bool _drawnWhole = false;
    bool _lastFrameRecorded = false;
};

} // namespace duzeva::host
