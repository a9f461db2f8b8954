#pragma once

#include "host/GraphicsDevice.h"
#include "host/damage/KeptFrame.h"
#include "host/processor/CoveredRows.h"
#include "host/processor/FlatInsides.h"
#include "host/processor/PictureBelow.h"
#include "host/processor/PictureMove.h"
#include "host/processor/PixelOrder.h"
#include "runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace duzeva::host {

class ProcessorTexture;
struct RestingPictures;
class Rasteriser;
struct DrawState;
class WorkerThreads;
struct Canvas;

/// Rows of 32-bit pixels that the device is lent to draw the screen into, such as a window's surface.
struct PixelSurface {
    /// The top row's first pixel.
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// Bytes from the start of one row to the start of the next one down; at least `4 * width`.
    int pitch = 0;
    PixelOrder order = PixelOrder::Bgra;
};

/// Pixels of the screen from its TOP left, as a window system counts them.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

/// Draws on the processor, into 32-bit pixels in main memory: a picture of its own, or a surface that it is lent.
/// It needs no window and no graphics driver. Triangles that pair into upright rectangles, which are almost all that
/// the game draws, are filled row by row; any other triangle is filled as the GL device fills it, each pixel whose
/// centre it covers, and a pixel on an edge that two triangles share by one of them only.
///
/// The screen's alpha always reads as one, as on the GL device; render targets keep theirs.
///
/// A projection is taken to leave every corner's w at one, as the engine's and the display list's do: it reads only
/// the rows that give x and y, so corners are neither divided by w nor clipped by their depth as GL would.
///
/// To show what it draws, a window hands it its surface with `drawInto`, and after each `endFrame` that returns
/// true shows the rectangles of `changedRects`. Textures that it made may outlive it; they then draw nothing.
class ProcessorDevice : public GraphicsDevice {
public:
    /// Draws the screen into a black picture of its own, of that size, in that order. Throws `HostError` for a size
    /// that an `Image` cannot have.
    ProcessorDevice(int width, int height, PixelOrder order = PixelOrder::Bgra);
    ~ProcessorDevice() override;

    ProcessorDevice(const ProcessorDevice&) = delete;
    ProcessorDevice& operator=(const ProcessorDevice&) = delete;

    /// The order in which it keeps its pixels, its textures' too.
    PixelOrder order() const { return _order; }

    /// Makes its own picture that size, black, and draws the whole of it at the next frame; it then draws into its
    /// own picture again, if it was lent a surface. Throws `HostError` for a size that an `Image` cannot have. Call it
    /// between frames.
    void resize(int width, int height);

    /// Draws the screen into `surface` from the next frame on, at its size, until it is lent another, or until
    /// `resize` or `drawIntoOwnPicture`. The surface must stay valid until then, and keep what the device drew there.
    /// The device draws straight into it, and when it keeps its picture (`setKeepsPicture`) the surface is that
    /// picture, of which the next frame draws again only what changed; but with `Savings::drawInKeptWindow` off, it
    /// keeps the picture apart and copies into the surface only the rectangles of `changedRects`. Throws `HostError`
    /// when the surface has no pixels, a size that an `Image` cannot have, a pitch short of its width or of no whole
    /// number of pixels, or an order other than the device's. The next frame draws the whole surface. Call it between
    /// frames.
    void drawInto(const PixelSurface& surface);
    /// Draws into a picture of its own again, of the size of the surface that it was lent, and forgets that surface.
    void drawIntoOwnPicture();

    /// What it draws the screen into: its own picture or the surface that it was lent.
    PixelSurface screenSurface();

    /// While on, and while `Savings::redrawOnlyChanges` is, the device keeps its picture from frame to frame: a
    /// frame's draws on the screen wait for `endFrame`, which draws again only the boxes in which they differ from
    /// the frame before, as the host's `ScreenDamage` finds them. What shows is the same either way. Draws on the
    /// screen outside a frame, as in the frames that the loop runs undrawn, then leave the picture alone. Off from the
    /// start.
    void setKeepsPicture(bool keeps) { _kept.setKeepsPicture(keeps); }
    /// Makes the next frame draw the whole picture, as when the window lost what it showed.
    void forgetPicture() { _kept.forgetPicture(); }

    /// After `endFrame`: the rectangles of the screen that changed in the frame, which are all that a window showing
    /// the surface needs to show again. They do not overlap; the whole screen when the frame was drawn whole, and none
    /// when `endFrame` returned false. They stay until the next `endFrame`.
    std::span<const ScreenRect> changedRects() const { return _changedRects; }
    /// After `endFrame`: the pixels of the boxes in which the frame's draws were made again, before any saving cut
    /// them, and not those that a pan moved; the whole screen when the frame was drawn whole, and none when
    /// `endFrame` returned false. What a frame costs follows it, and the machine's state does not change it.
    long long redrawnPixels() const { return _redrawnPixels; }

    /// What the last frame shows when its draws are made again, whole and without the savings of `Savings`, on a
    /// picture of the screen's size; `readScreen` when the device kept no record of them. Where the two differ, a
    /// saving changed what shows.
    Image readScreenDrawnWhole();
    /// Whether the device kept a record of the last frame's draws, which `readScreenDrawnWhole` makes again: not when
    /// it kept no picture, or drew the frame as its draws came.
    bool recordedLastFrame() const { return _kept.lastFrameRecorded(); }

    /// Its textures call this before their pixels change or go: a draw that waits for the end of the frame must be
    /// made with the pixels that it was given.
    void beforeChanging(const Texture& texture);

    /// How many drawn frames in a row must leave out a picture that may rest before it rests.
    static constexpr std::uint64_t REST_AFTER_FRAMES = 2;

    void beginFrame() override;
    bool endFrame() override;
    Ref<Texture> createTexture(const Image& image) override;
    Ref<Texture> decodeTexture(ByteView file) override;
    Ref<Texture> createRenderTarget(int width, int height) override;
    void setRenderTarget(const Ref<Texture>& target) override;
    void setViewport(const Rect& viewport) override;
    void setProjection(const Matrix4& projection) override { _projection = projection; }
    void clear(const Color& color) override;
    void draw(const Material& material, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    void drawNamed(const Material& material, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                   std::uint64_t name) override;
    Image readScreen() override;

private:
    /// The rows that a draw goes into: the screen's, or a render target's.
    Canvas screenCanvas();
    /// Its own picture, made black where it was given back or never made.
    std::uint32_t* ownPicture();
    Canvas targetCanvas();

    /// Follows `setKeepsPicture` and the savings at the start of each frame.
    void followSavings();
    /// Lets the pictures that may rest and that the last frames left out give their texels back; as a frame begins,
    /// `beginning`, those told to rest then (`Texture::restAtNextFrame`), before any draw of the frame decodes what
    /// takes their place.
    void restUndrawn(bool beginning = false);
    /// Begins a frame on the whole screen, as `beginFrame` does before it clears.
    void startFrame();
    /// Ends a frame in which the picture is kept, as `endFrame` does.
    bool endKeptFrame();
    /// Clears now, on the current target or the screen, inside `scissor` when given (from the bottom left); so
    /// draws `drawNow`.
    void clearNow(const Color& color, const PixelBox* scissor);
    /// How a draw made again samples its texture: as it did when it was first made.
    struct Sampling {
        TextureWrap wrap = TextureWrap::Clamp;
        TextureFilter filter = TextureFilter::Bilinear;
    };
    /// `wholeDraw` is the corners of the draw that these are taken from, when they are only some of them: whether it
    /// is drawn unblended is decided for the whole draw. `tints` are those of `wholeDraw` where they are known.
    void drawNow(const Material& material, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                 const PixelBox* scissor, std::span<const Vertex> wholeDraw = {}, const Sampling* sampling = nullptr,
                 bool withoutSavings = false, std::size_t keptCorners = 0, const CornerTints* tints = nullptr);
    /// Sets up `state` for a draw of `material` whose corners are `wholeDraw`, on the current target or the screen,
    /// all but its clip; false where it draws nothing. A draw made again gives its corners' `tints`, found as it was
    /// recorded, so that none of its corners is read here, where most are cold.
    bool setUpDraw(const Material& material, std::span<const Vertex> wholeDraw, const Sampling* sampling,
                   const CornerTints* tints, bool withoutSavings, DrawState& state);
    /// Clips a draw set up by `setUpDraw` to its viewport, inside the canvas and `scissor` when given, and to the
    /// limits of the rows of the step being made again, if any.
    void clipDraw(DrawState& state, const PixelBox* scissor);
    /// Draws the frame's waiting draws whole, and draws the rest of the frame as it comes.
    void drawWaiting();
    /// Forgets what was found once for the kept draws, before they are made again: since then a rank may name another
    /// draw, or the same buffer hold other corners.
    void forgetKeptDraws();
    /// Makes the kept draws again on the screen, inside a box or everywhere, those from rank `first` to before `last`;
    /// `withoutSavings` for `readScreenDrawnWhole`. The parts `below`, of the box, are first put back from `_below`,
    /// where the draws' opaque parts leave them showing (`Savings::putBelowAroundCovers`).
    void replay(std::span<const ScreenDamage::Operation> operations, const PixelBox* inside, bool withoutSavings,
                std::size_t first = 0, std::size_t last = SIZE_MAX, std::span<const PixelBox> below = {});
    /// Makes them again in a changed box, starting from what `_below` keeps of it where it can, and, with `takes`,
    /// having it keep what lies below the box's first changing draw where it cannot.
    void replayFromBelow(std::span<const ScreenDamage::Operation> operations, const PixelBox& box, bool takes);
    /// Has `_below` follow the frame that ended, or forget what it kept.
    void followBelow(bool keeps);
    /// Makes a kept draw again in `part`; one of rank `rank` in the kept frame, whose corners the rasteriser keeps
    /// from one box to the next.
    void replayDraw(const ScreenDamage::Operation& operation, std::size_t rank, const PixelBox& part, bool onlyReaching,
                    bool withoutSavings);
    /// Moves the parts of the kept picture that the frame takes from the last one.
    void movePicture(std::span<const ScreenDamage::Move> moves);
    /// Sets `_redrawnParts` to the frame's boxes drawn again, less the insides of moved pictures that come out as they
    /// were (`Savings::flatInsidesLeftOut`): each box that holds one is drawn in up to four parts around it.
    void leaveFlatInsidesOut();
    /// Copies the boxes that changed from its own picture into the surface that it was lent, if it was lent one
    /// that is not its picture.
    void copyToSurface(std::span<const PixelBox> boxes);
    void noteChanged(std::span<const PixelBox> boxes);
    void noteAllChanged();
    /// The threads that decode a picture in bands beside this one, started with the first picture from a file. Its
    /// textures hold them weakly, as they may outlive the device.
    const std::shared_ptr<WorkerThreads>& decodingThreads();
    /// Keeps `texture`, made from `file`, for a later one of the same bytes, and names an earlier one to it.
    void noteFromFile(const Ref<ProcessorTexture>& texture, ByteView file);

    /// A texture made from a whole file, for one made later from the same bytes to copy once decoded.
    struct FromFile {
        std::size_t bytes = 0;
        std::uint64_t fingerprint = 0;
        Weak<ProcessorTexture> texture;
    };

    PixelOrder _order;
    std::vector<FromFile> _fromFiles;
    /// Its textures call this before they change, while the device lives.
    std::shared_ptr<std::function<void(const Texture&)>> _beforeChanging;
    /// Its textures that may rest while undrawn (`Texture::mayRestWhileUndrawn`) add themselves here.
    std::shared_ptr<RestingPictures> _restable;
    /// Counts the frames begun, which are those drawn.
    std::uint64_t _frame = 0;
    std::unique_ptr<Rasteriser> _rasteriser;
    std::shared_ptr<WorkerThreads> _decodingThreads;

    /// Its own picture, top row first; made only when first drawn into or read, as a device that is lent a window's
    /// surface from its start never needs it.
    std::vector<std::uint32_t> _picture;
    int _width = 0;
    int _height = 0;
    /// The surface that it was lent, when it was.
    std::optional<PixelSurface> _surface;
    /// Whether the surface lent is the kept picture, drawn into straight.
    bool _surfaceIsPicture = false;

    Ref<ProcessorTexture> _target;
    Matrix4 _projection = topLeftProjection(1, 1);
    PixelBox _viewport;

    KeptFrame _kept;
    /// What the first draws of a frame gave in its changed boxes, with `Savings::keepWhatLiesBelow`.
    PictureBelow _below;
    PictureBelow::Start _belowStart;
    /// The savings that decide which pixels of a copy of `_below` may be left as they were, as it took them.
    std::uint32_t _belowCuts = 0;
    std::vector<ScreenRect> _changedRects;
    long long _redrawnPixels = 0;
    /// For `readScreenDrawnWhole`, whose draws go there in place of the screen.
    std::vector<std::uint32_t> _wholePicture;
    bool _drawingWhole = false;
    /// Moves the kept picture in a pan, keeping its room for the next frame's.
    PictureMove _move;
    /// What a box drawn again makes, kept for the next.
    std::vector<KeptFrame::RedrawStep> _redrawSteps;
    /// Finds the insides of moved pictures that come out as they were, and the parts of the frame's boxes drawn again
    /// around them.
    FlatInsides _flatInsides;
    std::vector<PixelBox> _sameInsides;
    std::vector<PixelBox> _redrawnParts;
    /// With `Savings::rowsCutUnderCovers`, what the draws after each step paint over of its rows, and the limits of
    /// the step being made, which its draw's clip takes.
    CoveredRows _coveredRows;
    const RowLimits* _stepLimits = nullptr;
    /// The triangles of a draw that reach a box, kept for the next.
    std::vector<std::uint32_t> _reaching;
    /// Each kept draw's set-up, by its rank, made at its first box since `forgetKeptDraws` (in the round that it was
    /// made in), and whether it draws anything: it depends on all of its corners, not on the box.
    struct KeptDraw {
        std::uint64_t round = 0;
        bool draws = false;
    };
    std::vector<KeptDraw> _keptDraws;
    std::vector<DrawState> _keptDrawStates;
    std::uint64_t _keptRound = 1;
};

} // namespace duzeva::host
