#pragma once

#include "host/GraphicsDevice.h"
#include "host/damage/BoxesByPlace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace duzeva::host {

/// The whole pixels of a viewport, its corner and its size each rounded to the nearest, as GL takes them; a size below
/// zero is none. Its edges are kept within the damage tracking's reach, so that one a billion pixels off or across, or
/// not a number, overflows no int.
PixelBox viewportPixels(const Rect& viewport);

/// Marks `count` squares of a row of `ScreenDamage`'s squares from `squares` with `bits`, where `room` squares of the
/// row lie from `squares` on (`count` at most): eight a word, the last word overlapping the one before it, and a short
/// run as one word whose other squares are left as they are, where the row has room for it. Nothing past the row is
/// read or written.
void markSquares(std::uint8_t* squares, std::size_t count, std::uint8_t bits, std::size_t room);

/// Keeps what a frame drew on the screen, and tells from the next frame's draws which parts of the screen can look
/// different, so that only those need drawing again over the last picture.
///
/// A pixel that no differing draw touches, in either frame, sees the same fragments in the same order, so it comes
/// out as it was. Each draw is paired with a draw of the last frame, the one in its place of the order or, with
/// `setPairsAlikeDraws`, one of its kind; two paired draws are compared triangle by triangle when they share their
/// material, projection and viewport, and otherwise all of both counts as changed, as does all of a draw paired with
/// none. What a texture shows is part of the material, through its `Texture::revision`.
class ScreenDamage {
public:
    /// No place in a frame's order.
    static constexpr std::size_t NO_RANK = static_cast<std::size_t>(-1);

    /// One clear or draw on the screen, as it was made, with what it needs to be made again.
    struct Operation {
        bool isClear = false;
        Material material;
        std::uint64_t textureRevision = 0;
        TextureWrap wrap = TextureWrap::Clamp;
        TextureFilter filter = TextureFilter::Bilinear;
        Matrix4 projection{};
        PixelBox viewport;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        /// What the corners' tints tell, found as they are recorded, while they are near.
        CornerTints tints;
        /// Where each corner lies on the screen, in pixels from its bottom left, found once as the draw is recorded:
        /// the searches of a frame and of each box drawn again ask for corners many times over.
        std::vector<Vector2> placedCorners;
        /// The pixels that it may touch, inside its viewport.
        PixelBox bounds;
        /// With `setFindsHidden`, whether each triangle lies wholly under opaque draws that follow it in the frame,
        /// and how many do; those are left out of what differs and of `drawnIndices`.
        std::vector<bool> hidden;
        std::size_t hiddenCount = 0;
        /// The place in the last frame's order of the draw whose hidden triangles, shown indices and opaque boxes it
        /// took up unchanged as its frame found what is hidden; `NO_RANK` where it found its own. A record that holds
        /// the frame before last's draw in that place then holds what the draw of the last frame took up from it.
        std::size_t hiddenTakenFrom = NO_RANK;
        /// What pair `pair` of triangles surely paints opaque; none for most.
        std::optional<PixelBox> opaqueBoxOf(std::size_t pair) const {
            return pair < opaqueBoxes.size() && !opaqueBoxes[pair].isEmpty() ? std::optional(opaqueBoxes[pair])
                                                                             : std::nullopt;
        }

        /// For `changingPart`, what each pair of triangles may change, and whether its clear texels were taken out
        /// of that yet; found when a box first asks, and kept until the draw is recorded again.
        struct PairChange {
            PixelBox reached;
            bool cut = false;
            /// Whether which of its texels are wholly clear is known, so that they can be taken out of the part of it
            /// that a box reaches too.
            bool visibleKnown = false;
        };
        mutable std::vector<PairChange> pairChanges;
        mutable bool pairChangesFound = false;
        /// For `changingPart`, of a pair whose clear texels were taken out of what it reaches: the upright rectangle
        /// that it makes, the picture's coordinates at its sides and the texels that it reads, which each box that
        /// it reaches asks of again. Found in the frame in which the draw was recorded, as a box first asks.
        struct PairReading {
            float left = 0;
            float bottom = 0;
            float right = 0;
            float top = 0;
            float leftU = 0;
            float rightU = 0;
            float bottomV = 0;
            float topV = 0;
            TexelRange read;
            bool known = false;
        };
        mutable std::vector<PairReading> pairReadings;
        /// With `setFindsHidden`, for a draw whose indices all name its corners, the pixels that each of its
        /// triangles may touch, found as what it hides is; empty when they were not found so in its frame.
        std::vector<PixelBox> triangleBoxes;
        /// Whether `triangleBoxes` were found with `setTightBoxes`.
        bool triangleBoxesTight = false;
        /// Around what each run of `PAIRS_A_BLOCK` pairs reaches, found with `pairChanges`: a box asks only of the
        /// pairs of the runs that it meets, as a draw of a batch holds hundreds of pairs and a box meets a few.
        mutable std::vector<PixelBox> pairBlocks;
        /// Whether `pairsByPlace`, at the record's end, is indexed: asked of each draw that a box reaches, and kept
        /// here, so that a draw whose pairs are not indexed leaves the index unread.
        mutable bool pairsIndexed = false;
        /// Whether the changes' cuts, the corners on the grid or the triangles' marks, at the record's end, may hold
        /// what a frame found of the draw, so that it is recorded again with them cleared; while not, they are left
        /// unread, as most draws of an idle frame find none of them.
        mutable bool holdsSeldom = false;

        /// The indices of the triangles that are not hidden, when some are.
        std::vector<std::uint32_t> shownIndices;
        /// The pixels that each pair of triangles surely paints opaque, as an upright rectangle; empty for most.
        std::vector<PixelBox> opaqueBoxes;
        /// How `opaqueBoxes` were found for this draw, if they were. The next frame takes them up only if it would
        /// find them the same way: a picture kept as its file learns its texels when it is first drawn, with no new
        /// revision, as what it shows is the same.
        struct BoxesFound {
            bool found = false;
            bool texelsKnown = false;
            bool colorMatrixCovers = false;

            bool operator==(const BoxesFound&) const = default;
        };
        BoxesFound boxesFound;
        /// With `setCoversInStrips`, the pairs that paint opaque an upright rectangle smaller by some way than what
        /// they reach, as a hillside under a sloping top does: what each reaches and, once asked, where what the
        /// largest opaque rectangles of narrow strips of its picture paint lies among the frame's strip parts. Only a
        /// pair that stood still since the last frame is asked, so that each is looked at once, not in every frame
        /// that it moves in. Whether they were found for this draw in its frame.
        struct StripCover {
            std::size_t pair = 0;
            PixelBox reached;
            std::size_t partsBegin = 0;
            std::size_t partsEnd = 0;
            bool partsFound = false;
            bool stoodStill = false;
        };
        std::vector<StripCover> stripCovers;
        bool stripCoversFound = false;
        /// With `setFindsHidden`, whether its opaque parts cover the tiles of the draws below it, and for how many
        /// frames in a row, up to `FRAMES_STILL_TO_COVER`, they have been those of the draw paired with it in the frame
        /// before.
        bool coversTiles = true;
        std::uint32_t coversStillFor = 0;
        /// With `setFindsHidden`, the pixels of all of `opaqueBoxes` together, overlaps counted twice: none where
        /// every pair paints nothing opaque. Kept beside the record's other fields, as the frame's walk asks of it
        /// for every draw, and the boxes lie in a block of their own, cold after the sleep between frames.
        long long opaqueArea = 0;
        /// With `setFindsHidden`, the place in the last frame's order of the draw whose `opaqueBoxes` it took over
        /// unchanged as its frame found what is hidden, so that the two are known to be equal without reading
        /// either; `NO_RANK` where it found its own.
        std::size_t opaqueBoxesAsIn = NO_RANK;
        /// With `setFindsHidden`, whether a clear is painted over everywhere by what follows it, as by another clear.
        bool clearHidden = false;
        /// With `setFindsHidden`, the screen's tiles that opaque draws after it cover, as `ScreenDamage` keeps them;
        /// empty while none do. Draws between which no cover is added share one copy, which lives as long as the
        /// frame's records.
        std::span<const std::uint64_t> coveredAfter;
        /// What kind of draw it is, as a number, for pairing it with a draw of the last frame: its shader, picture,
        /// blend, whether it reads only opaque texels, and viewport, or a clear; not what may change from frame to
        /// frame in a draw of one kind (the colour matrix, the picture's pixels and sampling, the projection, the
        /// corners).
        std::uint64_t kind = 0;
        /// The place in the last frame's order of the draw that it is compared with, found as the frame ends; `NO_RANK`
        /// for a draw that came since.
        std::size_t rankBefore = NO_RANK;
        /// Whether that draw had its material, projection and viewport, or was the same clear.
        bool sameStateAsBefore = false;
        /// Whether that draw was also made of the same corners with the same triangles, so that each of its triangles
        /// covers the same pixels the same way.
        bool sameCornersAsBefore = false;
        /// Whether each of its indices names one of its corners.
        bool indicesInRange = false;
        /// The place in the last frame's order of the draw whose corners and indices were compared with this one's as
        /// it was recorded, the draw in its own place, and whether they were the same to the bit; `NO_RANK` where none
        /// was. The corners are compared while they are at hand, not read again as the frame ends.
        std::size_t cornersComparedWith = NO_RANK;
        bool cornersSameThere = false;
        /// The name that its corners and indices were given with, or 0 (`GraphicsDevice::drawNamed`).
        std::uint64_t cornersName = 0;
        /// The part of the screen that `bounds` was found inside, and whether with `setTightBoxes`: a draw of the next
        /// frame made of the same corners under the same projection takes its placed corners and bounds over.
        PixelBox boundsWithin;
        bool boundsTight = false;
        /// Whether its placed corners and bounds were taken over so, from the draw in its place of the last frame.
        bool placedAsThere = false;

        // What few draws of a frame find, or only a clear holds, from a line of their own to the record's end: each
        // frame writes the records of the frame before last after the sleep, when they are out of the caches, and a
        // draw that found none of these leaves their four lines unread.
        /// For a draw of many pairs, which of them reach each part of the screen, found when a box first asks: the
        /// pieces of a batch lie scattered in its order, so most of its runs reach across much of the screen.
        alignas(64) mutable BoxesByPlace pairsByPlace;
        /// The colour of a clear.
        Color clearColor;

        /// What a change's cut (`cutChanges`) hangs on besides the draw and its frame: the savings that cut, and what
        /// its picture tells of its texels. The same in the next frame, a change there is cut as it was.
        struct CutsUnder {
            std::uint64_t revision = 0;
            std::uint64_t texelsId = 0;
            int textureWidth = 0;
            int textureHeight = 0;
            int texelsWidth = 0;
            bool allOpaque = false;
            bool knowsClear = false;
            std::uint8_t savings = 0;

            bool operator==(const CutsUnder&) const = default;
        };
        /// A changed triangle's box and the part of it that can show the change, as its cut found in this draw's frame;
        /// and that part before the frame's strip covers cut it, which hangs only on the draw, its covers and its
        /// picture.
        struct ChangeCut {
            PixelBox box;
            PixelBox cut;
            PixelBox changing;
        };
        /// The boxes of its changed triangles cut in its own frame, in that order, and under what: a draw that
        /// changes again in the next frame, as the smoke and the pulsing tints do, has the same boxes cut there, as the
        /// last frame's draw, and takes them from here, looked up from where the last one was found.
        mutable std::vector<ChangeCut> changesCut;
        mutable CutsUnder changesCutUnder;
        mutable std::size_t nextChangeCut = 0;
        /// With `setCutsChangesAsBefore`, where the next of its changes is looked up among the cuts of its pair of the
        /// last frame, where it is cut as that one was.
        mutable std::size_t nextCutAsBefore = 0;
        /// With `setMovesPicture`, where the processor's renderer places each corner: in pixels from the screen's
        /// bottom left, on its grid of 1/256 of a pixel. Found only when a frame looks for moves; empty till then.
        std::vector<Vector2> onGrid;
        /// A run of the squares of the screen that a triangle marked as it showed: `count` from place `at` of the
        /// squares, `room` of them from there to the end of their row.
        struct SquareRun {
            std::uint32_t at = 0;
            std::uint16_t count = 0;
            std::uint16_t room = 0;
        };
        /// What the moves' planning found of a triangle as it marked the squares where it shows: its box, and where
        /// its runs of squares lie in `squareRuns`, where they were found. The next frame marks the same triangle
        /// where it lay, and takes both from here rather than finding them again.
        struct TriangleMarks {
            PixelBox box;
            std::uint32_t runsBegin = 0;
            std::uint32_t runsEnd = 0;
            bool boxKnown = false;
            bool runsKnown = false;
        };
        /// Empty, or one for each triangle, found with the squares' columns and tightness of `marksFoundUnder`.
        mutable std::vector<TriangleMarks> triangleMarks;
        mutable std::vector<SquareRun> squareRuns;
        mutable std::pair<int, bool> marksFoundUnder{};

        /// What a draw made again needs to draw: every triangle but the hidden ones.
        std::span<const std::uint32_t> drawnIndices() const {
            return hiddenCount == 0 ? std::span<const std::uint32_t>(indices) : shownIndices;
        }
    };

    /// The least part of a changed triangle that `setCoversInStrips` cuts further.
    static constexpr long long LEAST_STRIPS_CUT_PIXELS = 1024;

    /// With `setSmallMoversHideNothing`, a draw whose opaque parts hold this share of the screen or less covers no tile
    /// until they have stood still for this many frames, a second of the idle desktop's.
    static constexpr long long MOST_MOVER_COVER_DIVISOR = 64;
    static constexpr std::uint32_t FRAMES_STILL_TO_COVER = 30;

    /// How many pairs of triangles each box of `Operation::pairBlocks` lies around.
    static constexpr std::size_t PAIRS_A_BLOCK = 16;

    /// At most this many boxes come out of a frame; more are joined.
    static constexpr std::size_t MOST_BOXES = 8;
    /// In a frame that moves parts of the picture (`moves`), at most this many come out to draw again. What a pan
    /// leaves to draw again lies scattered between what moved, wherever the planes that move at other rates show
    /// through each other: fewer boxes around it take in much of what moved, and cost more to draw than their number.
    static constexpr std::size_t MOST_BOXES_AFTER_MOVES = 192;

    /// A part of the picture that the frame takes from the last one, moved by whole pixels: what lay at `box` less
    /// the offset goes to `box`.
    struct Move {
        /// Rightwards and upwards.
        int dx = 0;
        int dy = 0;
        PixelBox box;

        bool operator==(const Move&) const = default;
    };

    /// Starts a frame on a screen of this size. A new size makes the whole screen differ.
    void beginFrame(int width, int height);

    void recordClear(const Color& color);
    /// `viewport` is in pixels from the screen's bottom left, as the device was given it. `name`, where not 0, names
    /// the corners and indices as `GraphicsDevice::drawNamed` does: a draw named as the last frame's draw in its place
    /// is taken as made of the same corners, which are then not compared.
    void recordDraw(const Material& material, const Matrix4& projection, const PixelBox& viewport,
                    std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, std::uint64_t name = 0);

    /// Whether a draw of this frame so far shows that texture.
    bool shows(const Texture* texture) const;

    /// While on, `finishFrame` finds the triangles of the frame that opaque draws after them hide wholly: an opaque
    /// part of a picture or the plain colour, as an upright rectangle, under an opaque tint and a blend that takes
    /// the picture alone, or a clear. So does it find the clears that such draws, or a later clear, paint over
    /// everywhere. A change under them shows nowhere, and drawing them again changes nothing. Off at first.
    void setFindsHidden(bool finds) { _findsHidden = finds; }

    /// While on, a draw that differs in its material, projection or viewport from the one in its place counts
    /// where each of its triangles lies rather than all of its bounds: a pulsing tint on a train, whose parts are
    /// drawn together but cover only some of the box around them. Off at first.
    void setCountsEachTriangle(bool counts) { _eachTriangle = counts; }

    /// While on, with `setFindsHidden`, a draw through a colour matrix that leaves the picture's alpha as it is
    /// hides what lies below it as the plain picture would. Off at first.
    void setColorMatrixCovers(bool covers) { _colorMatrixCovers = covers; }

    /// While on, `changingPart` leaves out what a draw's wholly clear texels would be drawn on. Off at first.
    void setCutsClear(bool cuts) { _cutsClear = cuts; }
    /// While on, with `setCutsClear`, `changingPart` cuts each piece of a draw, two triangles, on its own before it
    /// joins the others: to the texels of its picture that the box's pixels read, rather than all those of the piece,
    /// and, if asked, to what the opaque draws after it leave showing. A wide piece that is clear but for a few lines
    /// across it then changes only a strip of each box that it crosses, and a piece under a train only the part of
    /// the box beside it. Off at first.
    void setCutsEachPiece(bool cuts) { _cutsEachPiece = cuts; }

    /// While on, a triangle that differs from the last frame's in its place counts as changed only where it can show
    /// the change: with `setFindsHidden`, in what the opaque draws after it in its own frame leave showing, and with
    /// `setCutsClear`, where its texels that are not wholly clear are read (`changingPart`). A cloud that drifts behind
    /// the hills by a fraction of a pixel then changes only the strip of it above them, not the box around it all.
    /// Not in a frame that moves parts of the picture (`setMovesPicture`), in which nearly all changed; one that looked
    /// for moves and found none is cut. Off at first.
    void setCutsChanges(bool cuts) { _cutsChanges = cuts; }

    /// While on, with `setCutsChanges` and `setFindsHidden`, what can show of a changed triangle, where that holds
    /// `LEAST_STRIPS_CUT_PIXELS` or more, is cut further by what the partly opaque pieces drawn after it in its frame
    /// paint opaque, found in strips of each piece's picture side by side rather than as its largest opaque rectangle
    /// alone, for pieces that stood still since the last frame: a cloud that drifts wholly behind hills whose tops
    /// slope then changes nothing. Off at first.
    void setCoversInStrips(bool inStrips) { _coversInStrips = inStrips; }

    /// While on, the pixels that a triangle may touch are those whose centres lie inside the box around its corners,
    /// or within an eighth of a pixel of it, where they were the box grown by a pixel each way: about a pixel and a
    /// half less on each side of every changed box around a puff of smoke. Off at first.
    void setTightBoxes(bool tight) { _tightBoxes = tight; }

    /// While on, `finishFrame` also looks for draws that moved by whole pixels since the last frame, as the scenery
    /// does under a pan, and has the picture moved with them (`moves`) where all that a pixel shows moved alike: the
    /// boxes to draw again are then only those where something else changed, as the parts that came into view and
    /// what does not pan over what does. Only for a device whose rasteriser places corners as the processor's does
    /// and fills an upright rectangle alike wherever it lies by whole pixels. Off at first.
    void setMovesPicture(bool moves) { _movesPicture = moves; }

    /// While on, each draw of a frame is compared with a draw of the last frame of the same kind (`Operation::kind`),
    /// paired in their order as a diff pairs lines, rather than with the draw in its place: a draw that comes into
    /// view, or leaves it, then shifts no other out of its pair, and only what it draws counts as changed. Pairs keep
    /// the order of both frames, so a pixel that no unpaired or differing draw reaches sees the same fragments in the
    /// same order. Off at first.
    void setPairsAlikeDraws(bool pairs) { _pairsAlike = pairs; }

    /// While on, with `setFindsHidden`, the covers over a draw are known to be those over the last frame's draw that
    /// it is paired with while every draw after it was paired in turn and covers what that covered: they are not
    /// compared, and their copy is taken over from the last frame rather than made again. Off at first.
    void setKeepsCovers(bool keeps) { _keepsCovers = keeps; }
    /// While on, with `setFindsHidden`, a draw whose opaque parts hold at most a `MOST_MOVER_COVER_DIVISOR`th of the
    /// screen covers no tile for the draws below it until those parts have stood still for `FRAMES_STILL_TO_COVER`
    /// frames: each frame that it moves would otherwise have every draw below it find anew what it hides.
    void setSmallMoversHideNothing(bool on) { _smallMoversHideNothing = on; }

    /// While on, with `setMovesPicture`, the pieces of two paired draws are matched once a frame, as the offsets are
    /// found, and what changed is marked from those matches rather than from the draws matched again. Off at first.
    void setMatchesPiecesOnce(bool once) { _matchesPiecesOnce = once; }

    /// While on, with `setMovesPicture`, the runs of squares left to draw again after a move, which never overlap, are
    /// taken as boxes as they stand while there is room for them, rather than each cut against every box before it.
    /// Off at first.
    void setAddsRunsApart(bool apart) { _addsRunsApart = apart; }

    /// While on, with `setMovesPicture`, a textured piece that the processor's rasteriser fills as two turned
    /// triangles, not as one upright rectangle, is moved with the rest when every corner of it moved by the offset,
    /// as a locomotive's turned wheels under a pan: it fills such a triangle alike wherever it lies by whole pixels.
    /// Off at first.
    void setMovesTurnedPieces(bool moves) { _movesTurnedPieces = moves; }

    /// While on, two paired draws of the same state that hold different numbers of triangles are compared from both
    /// ends: the triangles from the first with those from the first as ever, and those from the last with those from
    /// the last, as far as each pair is made of the same corners; those between are compared in their places from the
    /// first, and the rest count as changed. A quad put into a draw or taken out of it then changes only itself, not
    /// every triangle after it. Off at first.
    void setAlignsTriangles(bool aligns) { _alignsTriangles = aligns; }

    /// While on, with `setCutsChanges`, a changed triangle's box is cut once for each draw that it changed in, not
    /// again for a triangle of that draw with the same box that came just before it or the one before that, as the
    /// other half of an upright rectangle does: cut alike, it would add nothing to what the first added. Off at first.
    void setCutsChangesOnce(bool once) { _cutsChangesOnce = once; }

    /// While on, with `setCutsChanges`, a draw of the frame made of the same corners and indices as its pair of the
    /// last frame, placed alike, of the same picture, revision, shader, blend and sampling, under the same copy of the
    /// covered tiles and with as many triangles hidden, has each changed triangle's box cut as that pair's was in its
    /// own frame, before the frame's strip covers cut it: what the cut reads is the same. A waiting locomotive under
    /// its pulse changes only its colour matrix from frame to frame. Off at first.
    void setCutsChangesAsBefore(bool asBefore) { _cutsChangesAsBefore = asBefore; }

    /// While on, with `setCutsChanges`, what changed is made into boxes as it stands, before it is cut, only where the
    /// frame may look for moves (`setMovesPicture`): not when all of it lies in a box of less than half the screen,
    /// as the boxes lie in that box and do not overlap, and the frame is then cut. Off at first.
    void setBoxesChangesOnlyForMoves(bool only) { _boxesOnlyForMoves = only; }

    /// Makes the next frame differ everywhere, as when the picture kept has been lost.
    void forgetPicture() { _forgotten = true; }

    /// The frame's draws so far, in their order.
    std::span<const Operation> operations() const { return {_current.data(), _currentCount}; }
    /// Those of the frame that `finishFrame` finished last.
    std::span<const Operation> lastFrame() const { return {_previous.data(), _previousCount}; }
    /// Those of the frame finished before it, as their records still hold them from `finishFrame` until the next
    /// frame begins: its draws and clears, and what they found hidden and opaque.
    std::span<const Operation> frameBeforeLast() const { return {_current.data(), _countBeforeLast}; }

    /// Ends the frame: the parts of the screen in which it differs from the frame before, at most `MOST_BOXES`
    /// boxes that do not overlap, or none when it shows what the last one did; after `moves`, what is left to draw
    /// again. It becomes the frame to compare the next one with. Where memory runs out on the way, the next frame is
    /// compared with none, and differs everywhere.
    std::span<const PixelBox> finishFrame();

    /// After `finishFrame`, with `setMovesPicture`: the parts of the picture to move, each taken from the picture as
    /// the last frame left it, before the boxes that it gave are drawn again. They do not overlap, all share one
    /// offset, and lie row after row from the bottom, each row from the left. None for most frames.
    std::span<const Move> moves() const { return _moves; }
    /// After `finishFrame`: the parts of the screen in which the frame differs from the last one, at most
    /// `MOST_BOXES` boxes that do not overlap. A pixel outside them that a move or a box drawn again reaches comes
    /// out as it was. The boxes of `finishFrame` when nothing moved.
    std::span<const PixelBox> changedBoxes() const {
        return _moves.empty() ? std::span<const PixelBox>(_boxes) : _changed;
    }

    /// The whole screen.
    PixelBox screen() const { return {0, 0, _width, _height}; }

    /// The smallest box that holds every pixel of the box that a draw of the last frame reaches there and that the
    /// opaque draws after it leave showing, as found with `setFindsHidden`; empty when there is none. Drawing it
    /// again only there changes nothing that shows.
    PixelBox shownPart(const Operation& operation, const PixelBox& box) const;

    /// With `setCutsClear`, the smallest box that holds every pixel of the box that a draw of the last frame may
    /// change: a blend that takes the picture's alpha changes nothing where it reads only wholly clear texels, as
    /// around a sprite in its piece of an atlas. Empty when it changes none; the box itself when that is not known.
    /// With `onlyShown` and `setCutsEachPiece`, each piece is also cut to what the opaque draws after it leave
    /// showing, as by `shownPart`.
    PixelBox changingPart(const Operation& operation, const PixelBox& box, bool onlyShown = false) const;

    /// Sets `into` to the indices of the triangles of a draw of the last frame that may change a pixel of `part`,
    /// in their order, leaving out its hidden ones: drawn under a scissor of `part`, they give what the whole draw
    /// would. A pair of triangles whose clear texels `changingPart` took out of what it reaches is left out where only
    /// those reach `part`. Where fewer than `atLeast` triangles do, the first other pairs that reach the screen are
    /// kept as well, in their place, until that many are; a draw with fewer such gives fewer.
    void reachingTriangles(const Operation& operation, const PixelBox& part, std::size_t atLeast,
                           std::vector<std::uint32_t>& into) const;

    /// With `setFindsHidden`, gathers the parts of the box that the last frame's draws surely paint opaque, for
    /// `largestCoverAfter`. Each box drawn again asks once.
    void findCoversWithin(const PixelBox& box);
    /// A part of the screen that a pair of triangles of a draw of the last frame surely paints opaque, with the draw's
    /// place in that frame and the pair's in the draw: in 24 bytes, as each box drawn again looks through all of an
    /// idle frame's, some 700.
    struct Cover {
        std::uint32_t rank = 0;
        std::uint32_t pair = 0;
        PixelBox box;
    };
    /// What `findCoversWithin` gathered, each cover cut to its box, in the order of the draws and of their pairs.
    std::span<const Cover> coversWithin() const { return _coversWithin; }
    /// The largest of the parts gathered by `findCoversWithin` inside `part` that one draw after the last frame's
    /// draw in place `rank` surely paints opaque; empty when none does. A draw at `rank` drawn again around it shows
    /// the same, as what it would draw there is painted over: a train standing in the middle of a box, over the ground.
    PixelBox largestCoverAfter(std::size_t rank, const PixelBox& part) const;

    /// Puts the parts of `piece` outside `hole` into `parts`, at most four, that do not overlap: below and above it
    /// across the whole piece, then beside it. Gives their count.
    static std::size_t around(const PixelBox& piece, const PixelBox& hole, std::array<PixelBox, 4>& parts);

    /// Two triangles that follow each other in a draw, from `first` in its indices, of which one or both differ from
    /// those in their place in the last frame's draw of the same material: a picture that moved, perhaps.
    struct ChangedPair {
        const Operation* before = nullptr;
        const Operation* now = nullptr;
        std::size_t first = 0;
    };
    /// After `finishFrame`, in a frame whose changes were cut (`setCutsChanges`, and no moves sought), the pairs of
    /// triangles that changed so; none in other frames. A device may know parts of them that come out as they were.
    std::span<const ChangedPair> changedPairs() const {
        return _changesWereCut ? std::span<const ChangedPair>(_changedPairs) : std::span<const ChangedPair>();
    }
    /// The largest part of `hole` that none of the frame's changes but those of the pair's own triangles, in either
    /// frame, reaches: where the pair comes out as it was, that part of the screen does too. Empty in a frame whose
    /// changes were not cut.
    PixelBox reachedOnlyBy(const ChangedPair& pair, PixelBox hole) const;
    /// Of two triangles of a draw from `first` in its indices that make an upright rectangle of an upright part of
    /// `picture`, the draw's, under one tint at every corner: the texels that its samples may read, that tint, and how
    /// many pixels it covers. None for any other two.
    struct UprightPiece {
        TexelRange read;
        Color tint;
        double pixels = 0;
    };
    static std::optional<UprightPiece> uprightPieceOf(const Operation& operation, std::size_t first,
                                                      const Texture& picture);
    /// The pixels inside `drawable` whose every sample of such a rectangle reads texels of `part` alone; none where
    /// there are none, or where the two make no such rectangle.
    static std::optional<PixelBox> pixelsReadingOnly(const Operation& operation, std::size_t first,
                                                     const Texture& picture, const TexelRange& part,
                                                     const PixelBox& drawable);

private:
    Operation& nextOperation();
    void compare(const Operation& before, const Operation& now);
    /// Whether the draw's `triangleBoxes` hold what each of its triangles may touch as this frame finds it.
    bool keptTriangleBoxes(const Operation& operation) const;
    /// What each pair of a draw's triangles reaches, found at the first call in a frame.
    std::vector<Operation::PairChange>& pairsOf(const Operation& operation) const;
    void addTriangle(const Operation& operation, std::size_t firstIndex);
    /// The box of the draw's triangle from `firstIndex`; none where one of its corners lies past the draw's.
    std::optional<PixelBox> triangleBox(const Operation& operation, std::size_t firstIndex) const;
    /// Adds the part of the draw that is not hidden.
    void addShown(const Operation& operation);
    /// The same, triangle by triangle with `setCountsEachTriangle`.
    void addEachShown(const Operation& operation);
    /// Sets `Operation::hidden` in each of the frame's draws, walking them from the last.
    void findHidden();
    /// `alike` is the last frame's draw in its place when it had the same state: material, projection, viewport;
    /// `alikeBelow` the one before it in the last frame, if any.
    void findHiddenIn(Operation& operation, const Operation* alike, const Operation* alikeBelow);
    /// Gives a draw what the last frame's draw in its place found hidden and covering, when the two were made just the
    /// same way under the same covers.
    void takeUpHidden(Operation& operation, const Operation& alike, const Operation* alikeBelow);
    /// Sets `Operation::coversTiles` and `coversStillFor` of a draw whose opaque parts are known.
    void findWhetherCoversTiles(Operation& operation) const;
    /// Whether the draw's opaque parts cover no tile below it, either for want of any or as it is a small mover.
    static bool coversNoTile(const Operation& operation);
    /// Notes, of a draw that covers tiles otherwise than the last frame's draw `before` under the same covers did, as
    /// a cloud that drifts by a pixel, that the covers below it differ from those below `before` only within the
    /// boxes of its pairs that paint otherwise: `_coversDifferAt` and `_coversDifferWithin`.
    void noteCoversDiffer(const Operation& operation, const Operation& before, std::size_t beforeRank);
    /// Whether `_covered` holds just the tiles of `then`, a copy of the last frame's, within the box.
    bool coveredAlikeWithin(std::span<const std::uint64_t> then, const PixelBox& box) const;
    /// Whether a draw of this frame, its opaque parts known, paints opaque just what the last frame's draw `before`
    /// painted: known without reading either's boxes where it took them over from that one.
    bool sameOpaqueBoxes(const Operation& operation, const Operation& before) const;
    /// Sets the draw's `opaqueArea` from its `opaqueBoxes`, and notes that it found them itself.
    static void noteOwnOpaqueBoxes(Operation& operation);
    /// Gives a draw what each pair of the last frame's draw in its place may change, and what was found to tell it,
    /// when the two were made just the same way and hide the same.
    void takeUpPairs(Operation& operation, const Operation& alike);
    /// Has `_covered` hold the tiles of `covered`, which hold all it holds, as `cover` would have: only when it is
    /// next read or changed, as most draws below take those over too. `grew` tells whether they hold more.
    void coverAsBefore(std::span<const std::uint64_t> covered, bool grew);
    /// The tiles of a row of tiles that `_covered` holds, or is to hold once that row is settled.
    const std::uint64_t* coveredRow(int row) const {
        const std::size_t at = static_cast<std::size_t>(row) * _coveredWordsPerRow;
        return _coveredAsIn.empty() || _rowSettledAt[static_cast<std::size_t>(row)] == _coveredAsInCount
                   ? _covered.data() + at
                   : _coveredAsIn.data() + at;
    }
    /// Makes `_covered` hold what `coverAsBefore` left it to hold in the rows of tiles from `firstRow` to `lastRow`.
    void settleRows(int firstRow, int lastRow);
    /// Pairs the frame's draws with the last frame's (`Operation::rankBefore`), into `_steps`.
    void pairDraws();
    /// Pairs, in `_steps`, the draws from `before` of the last frame and from `now` of this one, `count` of each, in
    /// their places: the last frame's draw in each place of the order with this one's.
    void pairInPlace(std::size_t before, std::size_t now, std::size_t count);
    /// Pairs the draws from `before` and from `now`, `beforeCount` and `nowCount` of them, in order, each with one of
    /// its kind, so that the pairs score the most, more for alike places and sizes (`PAIR_SCORE`); the rest are in one
    /// frame alone. Too many to pair so (`MOST_PAIRING_CELLS`) are paired in place.
    void pairByKind(std::size_t before, std::size_t beforeCount, std::size_t now, std::size_t nowCount);
    /// Sets `sameStateAsBefore`, `sameCornersAsBefore` and `indicesInRange` in each of the frame's draws.
    void findSameCorners();
    /// Whether two draws lie under the same covers, from `coveredAfter`; the answer for the two copies asked last
    /// is kept, as most draws of a frame share theirs with their neighbours.
    bool sameCovers(const Operation& before, const Operation& now);
    /// Whether tiles of `_covered` lie under every pixel of the box.
    bool isCovered(const PixelBox& box) const;
    void cover(const PixelBox& box);
    /// A copy of `_covered` as it is now, shared with the draws after it in the frame when nothing was covered since.
    /// `coversAsAt` is the place of the last frame's draw that lay under just the covers that `_covered` holds now,
    /// if one is known to.
    std::span<const std::uint64_t> coverCopy(std::size_t coversAsAt);
    /// The place of the last frame's draw that lay under just the covers that lie over the draw below this one, from
    /// that of the draw that lay under those over this one; `NO_RANK` when none is known to, where it notes whether
    /// they differ only in part (`noteCoversDiffer`).
    std::size_t coversAsAtBelow(const Operation& operation, std::size_t coversAsAt);
    void add(const PixelBox& box) { addTo(_boxes, box); }
    /// Adds what changed: a triangle's box, or, without one, a box that is not cut (`setCutsChanges`).
    void addChange(const Operation* triangleOf, const PixelBox& box, std::size_t firstIndex = 0);
    /// Makes the boxes again from what changed, each triangle's box cut to where it can show the change.
    void cutChanges();
    /// Notes for `changedPairs` that the triangle from `first` differs between the two draws, compared in place, as
    /// are those from `inPlace.first` to before `inPlace.second`.
    void notePairChanged(const Operation& before, const Operation& now, std::size_t first,
                         std::pair<std::size_t, std::size_t> inPlace);
    /// The part of the box of a changed triangle of the draw, of this frame or the last, that can show the change.
    PixelBox cutChange(const Operation& operation, const PixelBox& box);
    /// What a cut of the draw's changes hangs on now.
    Operation::CutsUnder cutsUnder(const Operation& operation) const;
    /// With `setCutsChangesAsBefore`, the draw of the last frame whose cuts this frame's draw takes, cut `under` that:
    /// its pair, where every cut of the two reads the same; null where one may read otherwise.
    const Operation* cutsAsIn(const Operation& operation, const Operation::CutsUnder& under) const;
    /// The part of `box`, in which a triangle of the draw changed, that the opaque draws after it in its frame leave
    /// showing, their partly opaque pieces found in strips (`setCoversInStrips`).
    PixelBox shownPastStrips(const Operation& operation, const PixelBox& box);
    /// Whether the frame changed so much that `planMoves` looks for the parts of it that moved.
    bool looksForMoves() const;
    /// Whether a frame whose boxes hold that many pixels does.
    bool mayLookForMoves(long long changedPixels) const;
    /// Adds the box unless it was one of the last two added.
    void addOnce(const PixelBox& box);
    /// Adds the parts of the box that none of `boxes` holds yet, and joins them to at most `_mostBoxes`.
    void addTo(std::vector<PixelBox>& boxes, const PixelBox& box);
    /// Adds to `_pieces` the parts of the piece outside the box held, at most four.
    void addOutside(const PixelBox& piece, const PixelBox& held);
    void joinClosestPair(std::vector<PixelBox>& boxes);

    /// A whole number of pixels that a draw's corners moved by from one frame to the next.
    struct Offset {
        int dx = 0;
        int dy = 0;
        /// The pixels of the triangles that moved by it.
        long long weight = 0;
    };
    /// What the search for offsets found of the first triangle of a piece that it matched: whether it moved just as
    /// its first corner did.
    enum class FirstMove : std::uint8_t { NotLookedAt, Moved, NotMoved };
    /// Sets `onGrid` of a draw, unless it was set since the draw was recorded; of this frame's, with `thisFrame`,
    /// from the last frame's draw whose placed corners it took over, where that one's are set.
    void placeOnGrid(Operation& operation, bool thisFrame) const;
    /// The offsets by which the most of the frame's triangles moved, the largest first, into `_offsets`; the one by
    /// which the last frame moved its picture first, if it is among them.
    void findOffsets();
    /// Marks in `_moveTiles` the squares in which the frame changed, and those in which it may show otherwise than
    /// the last frame moved by each offset.
    void markChanges();
    /// Marks what changed of two paired draws, the `step`th of `_steps`.
    void markChangedTriangles(const Operation& before, const Operation& now, std::size_t step);
    /// Keeps `_matchedPieces`, as matched for the `step`th of `_steps`, for `matchedPiecesOf`.
    void keepMatchedPieces(std::size_t step);
    /// The pieces of two paired draws, the `step`th of `_steps`, that `matchPieces` matches: those kept as the
    /// offsets were found, or matched again.
    std::span<const std::pair<std::size_t, std::size_t>> matchedPiecesOf(const Operation& before, const Operation& now,
                                                                         std::size_t indicesAPiece, std::size_t step);
    /// For the pieces that `matchedPiecesOf` gives for the step, in their order, what the search for offsets found of
    /// each one's first triangle (`FirstMove`); null where they were matched again.
    const FirstMove* firstMovesOf(std::size_t step) const;
    /// Of the pieces from index `old` of `before` and from `fresh` of `now` matched by `matchPieces`: `CHANGED_TILE`
    /// when the piece stands where it stood, the bit of the offset by which all of it moved alike, or none.
    /// `firstMove` is what the search for offsets found of its first triangle, moved by what its first corner moved.
    std::uint8_t alikeBits(const Operation& before, std::size_t old, const Operation& now, std::size_t fresh,
                           bool textured, FirstMove firstMove) const;
    /// Sets `_matchedPieces` to the pieces of `step` indices that two draws of the same material both hold, each the
    /// same part of the picture under the same colours moved alike, in their order: a piece that leaves the screen
    /// or comes into view under a pan, and is left out of a draw or taken in, sets the pieces after it one place off
    /// in its draw. A piece that only one holds counts as changed.
    void matchPieces(const Operation& before, const Operation& now, std::size_t step);
    /// Marks the squares in which a draw through that viewport may show otherwise when moved by each offset.
    void markViewportEdges(const PixelBox& viewport);
    /// Marks with `bits` the squares in which a triangle shows in its own frame; one of the last frame where it shows
    /// moved by each offset that `bits` names, and in place for `CHANGED_TILE`. Its draw's marks are ready.
    void markTriangle(const Operation& operation, std::size_t firstIndex, std::uint8_t bits, bool lastFrame);
    /// Sets `_shownRuns` to the parts of the box that the opaque draws after the draw leave showing, each tile row's
    /// runs grown over the rows above it that show alike.
    void findShownRuns(const Operation& operation, const PixelBox& box);
    void markTiles(const PixelBox& box, std::uint8_t bit);
    /// Marks with `bits` the squares that hold some of the parts of the box that the opaque draws after the draw leave
    /// showing: those that `findShownRuns` finds, marked in place. `marks` are the triangle's, whose runs of squares
    /// are kept there as found, or taken from there where they were.
    void markShownTiles(const Operation& operation, const PixelBox& box, std::uint8_t bits,
                        Operation::TriangleMarks& marks);
    /// Readies the marks of a draw's triangles for `markTriangle`: none known where it was not marked yet under the
    /// squares' columns and tightness of this frame.
    void prepareMarks(const Operation& operation) const;
    /// Finds what `finishFrame` gives, before the frame becomes the last one.
    void compareWithLastFrame();
    /// Sets `_moves` from the boxes that changed as the frames are compared in place, now in `_boxes`, and leaves
    /// in `_boxes` those to draw again.
    void planMoves();
    /// Plans them by `_offsets` from the boxes that changed, in `_changed`; the pixels left to draw again.
    long long planMovesByOffsets();
    /// Grows upwards the open run, among the first `belowEnd` (those of the row below), that `run` lies on as wide,
    /// or opens `run`.
    void growOrOpen(const PixelBox& run, std::size_t belowEnd);

    /// Gives back the room that records keep for draws larger than any of the last frames made in their places, as
    /// those of the screens opened over the station: each keeps what it holds, with as much again to grow, and those
    /// past the last two frames' draws go.
    void letGoOfSpareRoom();

    std::vector<Operation> _current;
    std::size_t _currentCount = 0;
    std::vector<Operation> _previous;
    std::size_t _previousCount = 0;
    /// The draws of the frame before last, whose records `_current` holds between frames.
    std::size_t _countBeforeLast = 0;
    /// The corners given in this frame and in the last.
    std::size_t _recordedCorners = 0;
    std::size_t _lastCorners = 0;
    /// The room for corners of all the records of both frames, and the finished frames in a row in which it was far
    /// more than the last two frames gave.
    std::size_t _cornersRoom = 0;
    int _framesOverRoom = 0;
    /// How many of the records in `_current` a frame left unfinished wrote over since the last finished frame: past
    /// those, each still holds the draw of the frame before last that its place was compared with.
    std::size_t _currentWrittenOver = 0;
    std::vector<PixelBox> _boxes;
    /// The parts of a box being added, kept for the next.
    std::vector<PixelBox> _pieces;
    /// The areas of the boxes that `joinClosestPair` looks at, kept for the next.
    std::vector<long long> _areas;
    int _width = 0;
    int _height = 0;
    bool _forgotten = true;
    bool _findsHidden = false;
    bool _eachTriangle = false;
    bool _colorMatrixCovers = false;
    bool _cutsClear = false;
    bool _cutsEachPiece = false;
    bool _tightBoxes = false;
    bool _cutsChanges = false;
    bool _movesPicture = false;
    bool _pairsAlike = false;
    bool _keepsCovers = false;
    bool _smallMoversHideNothing = false;
    bool _matchesPiecesOnce = false;
    bool _addsRunsApart = false;
    bool _movesTurnedPieces = false;
    bool _coversInStrips = false;
    bool _alignsTriangles = false;
    bool _cutsChangesOnce = false;
    bool _cutsChangesAsBefore = false;
    bool _boxesOnlyForMoves = false;
    /// Whether the last frame found what it hid, so that its draws' covers are known.
    bool _lastFoundHidden = false;
    /// Whether the covers over the draw that `findHidden` looks at are known to be those over the last frame's draw
    /// paired with it.
    bool _coversFoundSame = false;
    /// As `findHidden` walks down from a draw that covers tiles otherwise than the last frame's draw in its place did,
    /// the place of the last frame's draw below that one, whose covers differ from those below this frame's only
    /// within `_coversDifferWithin`; `NO_RANK` for none. Most such changes cover the same tiles all the same.
    std::size_t _coversDifferAt = NO_RANK;
    PixelBox _coversDifferWithin;
    /// A draw of the last frame and one of this frame that are compared, or one of them alone (`NO_RANK` for the
    /// other), in the order of both frames.
    struct Step {
        std::size_t before = NO_RANK;
        std::size_t now = NO_RANK;
    };
    std::vector<Step> _steps;
    /// Room for `pairByKind`: the best score of pairing the draws after each pair of places.
    std::vector<std::int32_t> _pairScores;
    /// With `setCutsChanges`, what the frame's comparison found changed, in its order: the draw of a triangle, or null
    /// for a box that is not cut, and its box.
    struct Change {
        const Operation* triangleOf = nullptr;
        /// Its box, and once `cutChanges` has cut it, the part of it that can show the change.
        PixelBox box;
        /// Where its triangle begins in the draw's indices.
        std::uint32_t first = 0;

        /// Alike for `setCutsChangesOnce`: a triangle's box of the same draw and of the same pair of triangles, which
        /// is cut as the first one was.
        bool operator==(const Change& other) const {
            return triangleOf == other.triangleOf && box == other.box && first / 6 == other.first / 6;
        }
    };
    std::vector<Change> _changes;
    /// Whether `cutChanges` cut this frame's `_changes`, so that `reachedOnlyBy` can weigh them.
    bool _changesWereCut = false;
    /// See `changedPairs`, of which a frame keeps this many at most.
    std::vector<ChangedPair> _changedPairs;
    static constexpr std::size_t MOST_CHANGED_PAIRS = 256;
    /// The triangles' changes that `addChange` kept last in the frame, and the place of the one that the next
    /// replaces, with `setCutsChangesOnce`; one of the same draw and box is not kept again.
    std::array<Change, 2> _lastChangesCut{};
    std::size_t _nextChangeCut = 0;
    /// With `setBoxesChangesOnlyForMoves`, while the frame is compared: whether what changed is added to the boxes
    /// only after the comparison, if the frame may look for moves; and the box around all of it.
    bool _boxesChangesLater = false;
    PixelBox _changesBound;
    /// The boxes that `addChange` added last in the frame, and the place of the one that the next replaces; empty
    /// ones add nothing.
    std::array<PixelBox, 2> _lastChangesAdded{};
    std::size_t _nextChangeKept = 0;
    /// How many boxes `addTo` joins its boxes to.
    std::size_t _mostBoxes = MOST_BOXES;
    std::vector<Move> _moves;
    /// With moves, the boxes in which the frame differs from the last one: see `changedBoxes`.
    std::vector<PixelBox> _changed;
    std::vector<Offset> _offsets;
    /// Every offset that moved enough to pay for the search, in the order of `findOffsets`; `_offsets` holds the first.
    std::vector<Offset> _offsetCandidates;
    /// The offset by which the last frame moved its picture, if it moved any.
    std::optional<std::pair<int, int>> _lastMoveOffset;
    /// The first indices of the pieces that `matchPieces` matched, of the last frame's draw and of this one's.
    std::vector<std::pair<std::size_t, std::size_t>> _matchedPieces;
    /// What `matchPieces` matched of each pair of draws as the offsets were found, one after another, and where
    /// those of each step of `_steps` lie in it, `NO_RANK` for a step not matched.
    std::vector<std::pair<std::size_t, std::size_t>> _keptMatches;
    std::vector<std::pair<std::size_t, std::size_t>> _keptMatchesOfSteps;
    /// What the search for offsets found of the first triangle of each piece of `_keptMatches`, so that the squares'
    /// marking asks only of the second; `NotLookedAt` where its first corner moved by no whole pixels on the screen.
    std::vector<FirstMove> _keptFirstMoves;
    /// For each square of the screen as moves are planned, whether it changed and under which offsets it may show
    /// otherwise when moved, row after row from the bottom.
    std::vector<std::uint8_t> _moveTiles;
    /// As moves are planned: the runs to draw again that may still grow upwards, and those that are done.
    std::vector<PixelBox> _openRuns;
    std::vector<PixelBox> _grownRuns;
    int _tileColumns = 0;
    int _tileRows = 0;
    /// The parts of a triangle of the last frame that show, as `findShownRuns` finds them to mark them moved.
    std::vector<PixelBox> _shownRuns;
    /// The triangle of each frame that `markTriangle` marked last, by the box that it marked with its bits.
    struct MarkedTriangle {
        const Operation* operation = nullptr;
        PixelBox box;
        std::uint8_t bits = 0;

        bool operator==(const MarkedTriangle&) const = default;
    };
    std::array<MarkedTriangle, 2> _lastMarked{};
    /// The triangle of each frame whose box `markTriangle` built last: how far its corners reach each way, and the
    /// box, which a triangle of the same draw whose corners reach as far has too.
    struct BuiltBox {
        const Operation* operation = nullptr;
        std::array<float, 4> extents{};
        PixelBox box;
    };
    std::array<BuiltBox, 2> _lastBuilt{};
    /// The tiles of the screen that opaque draws cover, a bit each, row after row from the bottom.
    std::vector<std::uint64_t> _covered;
    /// While not empty, the tiles that `_covered` is to hold in place of its own: a copy of the last frame's. A draw
    /// that covers takes the rows that it covers from there, not all of them: most cover a few rows of the screen,
    /// and the copy has left the caches since the last frame.
    std::span<const std::uint64_t> _coveredAsIn;
    /// For each row of tiles, the `_coveredAsInCount` at which it was taken from `_coveredAsIn`; counted up at each
    /// `coverAsBefore`, so that every row then waits to be taken again.
    std::vector<std::uint32_t> _rowSettledAt;
    std::uint32_t _coveredAsInCount = 0;
    std::size_t _coveredWordsPerRow = 0;
    /// Whether any tile of `_covered` is covered yet.
    bool _anyCovered = false;
    /// Whether `cover` covered a tile since `_covered` was last copied for the draws before.
    bool _coverGrew = false;
    /// The copies of `_covered` that the frame's draws point to in `coveredAfter`, and those of the last frame; the
    /// vectors are kept from frame to frame, so that copying allocates nothing once warm.
    std::vector<std::vector<std::uint64_t>> _coverCopies;
    std::size_t _coverCopyCount = 0;
    std::vector<std::vector<std::uint64_t>> _lastCoverCopies;
    /// How far `coverCopy` has looked through `_lastCoverCopies` for one to take over: they were made in the order in
    /// which this frame's draws ask.
    std::size_t _lastCopiesSearched = 0;
    /// What `sameCovers` found for the two copies that it was asked about last in the frame.
    const std::uint64_t* _comparedBefore = nullptr;
    const std::uint64_t* _comparedNow = nullptr;
    bool _comparedSame = false;
    OpaqueRangeFinder _opaqueRanges;
    /// Its kept answers change as the cuts of what a draw may change ask it, which changes nothing that a frame holds.
    mutable VisibleRangeFinder _visibleRanges;
    std::vector<Cover> _coversWithin;
    /// The box that `_coversWithin` was gathered for, while they hold for this frame's boxes.
    PixelBox _coversAskedWithin;
    bool _coversWithinFound = false;
    /// Every part that a draw of the last frame paints opaque, in the frame's order, gathered as the first box asks.
    std::vector<Cover> _lastFrameCovers;
    /// Room for the searches of `BoxesByPlace`.
    mutable std::vector<std::uint64_t> _meeting;
    bool _lastFrameCoversGathered = false;
    /// A strip cover of a frame's draw (`Operation::stripCovers`), with the draw's place: kept side by side for the
    /// frame, as most changes meet none of them, and asking each draw would cost a wait for its record.
    struct StripCoverAt {
        std::size_t rank = 0;
        Operation* operation = nullptr;
        std::size_t index = 0;
        Operation::StripCover cover;
    };
    /// Those of the frame, from its last draw, found as what is hidden is with `setCoversInStrips`; those of the last
    /// frame. Empty for a frame that did not look for them.
    std::vector<StripCoverAt> _stripCovers;
    std::vector<StripCoverAt> _lastStripCovers;
    /// What the strip covers' pairs paint opaque, of both frames: a cover made just so in the next frame takes up its
    /// parts where they lie, as the mountains' do in every idle frame, rather than a copy of them, read and written
    /// cold. Parts that no cover of the last frame holds are let go once they are as many again as those held then,
    /// and some more.
    std::vector<PixelBox> _stripParts;
    std::vector<PixelBox> _spareStripParts;
    std::size_t _stripPartsHeld = 0;
    std::vector<std::pair<std::size_t, std::size_t>> _stripPartsMoved;
    /// Keeps only the strip parts that the last frame's covers hold, moved together, and tells the covers where.
    void letGoOfStripParts();
    /// Sets a draw's strip covers, of its place `rank` in the frame: the last frame's where its draw in place was
    /// made just the same way and had them found, else each pair that paints opaque a rectangle smaller by some way
    /// than what it reaches, with its parts where that draw made the same pair just so.
    void findStripCovers(Operation& operation, const Operation* alike, std::size_t rank);
    /// Finds into `parts` what a strip cover of the draw paints opaque: its largest opaque rectangle and those of the
    /// strips of its picture; none where its picture no longer tells, or where they add little to the largest.
    void findStrips(const Operation& operation, Operation::StripCover& cover, std::vector<PixelBox>& parts);
    /// The smallest box that holds every pixel of `box` that none of `_stripsInside`, inside it, holds.
    PixelBox outsideStripParts(const PixelBox& box);
    /// The strip covers that a change that `shownPastStrips` looks at meets, what they paint opaque inside it, and
    /// room for the search of what they leave.
    std::vector<const StripCoverAt*> _stripsMet;
    std::vector<PixelBox> _stripsInside;
    std::vector<int> _stripEdges;
    std::vector<PixelBox> _stripsAcross;
    /// The last draw and box that `shownPastStrips` was asked about, and its answer: both halves of a quad ask alike.
    const Operation* _stripsAskedOf = nullptr;
    PixelBox _stripsAskedWithin;
    PixelBox _stripsAnswer;
};

} // namespace duzeva::host
