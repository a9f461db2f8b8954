#pragma once

#include "host/GraphicsDevice.h"
#include "zentile2d/context/filters/IGNativeHostFilter.h"
#include "zentile2d/geom/GMatrix.h"
#include "zentile2d/geom/GRectangle.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace duzeva::zentile {

/// The batcher: gathers quads, or triangles, that share a texture, blend factors and a filter into one draw call of
/// the host. Its buffers are made once, so drawing allocates nothing.
///
/// A piece that reads only opaque texels of its picture, under an opaque tint and a blend that would only copy it, goes
/// into a draw of its own that the device may make unblended (`host::Material::readsOnlyOpaque`), apart from the
/// blended pieces before and after it. The order stays as it was, so what shows does too. A draw costs more than
/// blending a few pixels, so small opaque pieces amid blended ones are drawn blended with them.
///
/// With `host::Savings::nameRepeatedCorners`, each draw call of a frame writes its corners where the call in its place
/// of the last frame wrote them, comparing each as it goes, and names them to the host
/// (`host::GraphicsDevice::drawNamed`) as the last frame's call was where they came out the same to the bit: a device
/// that compares every draw with the last frame's then need not read the last frame's corners again, by then out of the
/// caches. A quad's place also keeps, in a line of its own, the values that make its four corners (`QuadKey`), which
/// are what is compared: a quad made as before reads that line alone, not its corners' two.
///
/// With `host::Savings::repeatKeptRuns` too, it keeps what each run of pieces between `beginRun` and `endRun` did:
/// where it stood as the run began and ended, and each draw call that the run ended. A run that begins where the same
/// run of the last frame began, while no texture changed what is read of it (`GTextureBase::drawnFieldChanges`,
/// `host::Texture::batchedChanges`), batches as that one did, to the bit: `repeatRun` makes its calls again from their
/// places and leaves the batcher where that run left it, without being given its pieces.
class GNativeHostContext final : public virtual Object {
public:
    /// A part of a texture as fractions of it, with v downwards.
    struct Region {
        float u = 0;
        float v = 0;
        float uScale = 1;
        float vScale = 1;
    };

    /// What a primitive looks like. The first four fields decide which batch it can join.
    struct Paint {
        host::Texture* texture = nullptr;
        host::BlendFactor srcBlendMode = host::BlendFactor::SrcAlpha;
        host::BlendFactor dstBlendMode = host::BlendFactor::OneMinusSrcAlpha;
        IGNativeHostFilter* filter = nullptr;
        bool premultiplied = false;
        host::Color color{1, 1, 1, 1};
        Region region;
    };

    /// A quad's size before scaling, and its pivot as an offset from its centre.
    struct Quad {
        float width = 0;
        float height = 0;
        float pivotX = 0;
        float pivotY = 0;
    };

    /// Scaled first, then turned by `rotation` radians, then moved.
    struct Placement {
        float x = 0;
        float y = 0;
        float scaleX = 1;
        float scaleY = 1;
        float rotation = 0;
    };

    /// A batch holds `maxBatchSize` quads, or as many polygon vertices as they have corners.
    explicit GNativeHostContext(int maxBatchSize);

    void Draw(const Paint& paint, const Quad& quad, const Placement& placement);
    void DrawMatrix(const Paint& paint, const Quad& quad, const GMatrix& matrix);

    /// Both lists hold x, y pairs, three to a triangle. An incomplete last triangle is left out, and a polygon too
    /// large for one batch takes several. Too few UVs throw `RangeException`.
    void DrawPoly(const Paint& paint, std::span<const double> vertices, std::span<const double> uvs,
                  const Placement& placement);

    /// Draws the open batch under the host's current projection, viewport and target, and closes it.
    void FlushRenderer();

    /// A frame starts: its pieces come in the order of the last frame's, most of them just as they came then, and so
    /// do its draw calls.
    void beginFrame();
    /// A quad that the host leaves out as unseen keeps its place among the pieces, so that one coming into the view
    /// or leaving it leaves the answers of those after it where they were: in a pan, such a quad came early in most
    /// frames and moved every later piece off its answer.
    void passUnseen() { ++_nextPiece; }

    /// How many of the target's pixels a unit of the coordinates given to `Draw` spans, each way, under the projection
    /// that the host has now; the batcher weighs the area of opaque pieces by it.
    void setPixelsPerUnit(double x, double y) { _pixelsPerSquareUnit = static_cast<float>(std::abs(x * y)); }
    /// What the host's projection shows, as the host leaves out unseen quads by it; none where it leaves none out.
    void setShownArea(const std::optional<GRectangle>& area);

    /// No run, or one that is not kept.
    static constexpr std::uint32_t NO_RUN = UINT32_MAX;
    /// Begins a run of the frame's pieces, which may nest in another; gives its number in this frame, or `NO_RUN`.
    /// `filtersKept`: its caller keeps every filter that it draws with alive for good, so that a call made with a
    /// filter can be made again with it, bound anew.
    std::uint32_t beginRun(bool filtersKept = false);
    /// Ends the run begun as `run`: it can be repeated in the next frame unless it drew in a way that is not kept (a
    /// filter that the run does not keep, a polygon, corners with no place of their own) or a texture changed while it
    /// ran.
    void endRun(std::uint32_t run);
    /// Makes the last frame's run `last` again where the batcher stands as it stood where that run began, and gives
    /// the number of the run so made in this frame, which the next frame can repeat in turn; else `NO_RUN`, and
    /// nothing is done. The caller then gives the run's pieces as ever. With `host::Savings::repeatStandingParts`, a
    /// run whose first piece opened a batch of its own is also made again wherever the batch open now would not take
    /// that piece either, whatever it holds, as long as the run's calls come in the same places; and the pieces before
    /// a run may be more or fewer than they were.
    std::uint32_t repeatRun(std::uint32_t last);
    /// Something that a run cannot make again reached the host in the runs open now, as a new projection or viewport.
    void breakRuns() { _runBreaks += _openRuns > 0 ? 1 : 0; }
    /// Whether the run `now`, just ended, batched as the last frame's run `last` did wherever `repeatRun` would have
    /// taken that one over: a check that what `repeatRun` leaves out could not have changed.
    bool batchedAsRepeated(std::uint32_t last, std::uint32_t now) const;

private:
    enum class RenderType : std::uint8_t { Quads, Triangles };

    /// Whether the host texture's region from `lowU` to `highU` and `lowV` to `highV`, in its own coordinates with v
    /// upwards, can be drawn unblended under the paint: see `host::Material::readsOnlyOpaque`.
    /// `piece` is the place of the quad or polygon among those given since the frame began.
    bool readsOnlyOpaque(const Paint& paint, std::size_t piece, float lowU, float highU, float lowV, float highV);
    /// Whether every texel that samples over that region may read is opaque.
    bool coversSampled(const host::OpaqueTexels& texels, host::TextureWrap wrap, float lowU, float highU, float lowV,
                       float highV);
    /// Opens a batch for the paint unless the open one takes it. `opaqueArea` is the piece's area in pixels where it
    /// `readsOnlyOpaque`, and 0 where it does not. Gives whether it opened one.
    bool joinBatch(const Paint& paint, RenderType type, float opaqueArea);

    /// `place` takes a corner's offset from the pivot to its position.
    template <class Place>
    void addQuad(const Paint& paint, const Quad& quad, Place place);

    /// What makes a quad's four corners: their positions, the two u and the two v that they take, and their tint.
    /// Two quads whose keys are the same to the bit have the same corners to the bit. A line of 64 bytes, where they
    /// are kept.
    struct QuadKey {
        std::array<float, 8> positions;
        std::array<float, 4> uvs;
        host::Color color;
    };

    /// Adds corners to the open batch.
    template <std::size_t COUNT>
    void put(const std::array<host::Vertex, COUNT>& corners);
    /// Adds a quad's four corners, made from its key, to the open batch of quads.
    void putQuad(const QuadKey& key);
    /// Chooses where the open batch's corners go, as its first is put.
    void startCorners();
    /// Moves the open batch's corners from the place of its call, which has no room for more, to `_vertices`.
    void moveCornersOut();
    /// The name of the corners of the open batch, now drawn, or 0; and readies the place of the next call.
    std::uint64_t nameOfCorners(std::size_t count);
    /// Places each call's corners anew, with room for what each needed.
    void layOutCalls();

    std::vector<host::Vertex> _vertices;
    /// Where the batcher stands between two pieces, as far as the pieces after decide, and what the textures' stamps
    /// were then: a line of 64 bytes, as a frame writes two for each run.
    struct RunState {
        host::Texture* texture = nullptr;
        std::uint64_t openTexels = 0;
        /// The textures' two counts of changes together: as each only grows, the sum stays while both do.
        std::uint64_t textureChanges = 0;
        /// The number of the area shown (`_shownAreaNumber`).
        std::uint64_t shownArea = 0;
        float openOpaqueArea = 0;
        float pixelsPerSquareUnit = 1;
        std::uint32_t vertexCount = 0;
        std::uint32_t nextCall = 0;
        std::uint32_t nextPiece = 0;
        host::BlendFactor source = host::BlendFactor::One;
        host::BlendFactor destination = host::BlendFactor::Zero;
        bool readsOnlyOpaque = false;
        bool filtered = false;
        /// Whether the open batch's corners, if any, lie in its call's place.
        bool placed = true;
        RenderType type = RenderType::Quads;

        bool operator==(const RunState& other) const;
    };
    /// A draw call that a run ended, as it stood before it was drawn.
    struct RunCall {
        host::Texture* texture = nullptr;
        std::uint64_t openTexels = 0;
        std::uint32_t count = 0;
        std::uint32_t place = 0;
        host::BlendFactor source = host::BlendFactor::One;
        host::BlendFactor destination = host::BlendFactor::Zero;
        bool readsOnlyOpaque = false;
        RenderType type = RenderType::Quads;

        /// The filter that it was drawn through, which only a run whose filters are kept (`beginRun`) makes it again
        /// with.
        IGNativeHostFilter* filter = nullptr;

        bool operator==(const RunCall& other) const = default;
    };
    struct Run {
        RunState start;
        RunState end;
        /// The filter of the batch open at its end, in a run whose filters are kept.
        IGNativeHostFilter* endFilter = nullptr;
        std::uint32_t firstCall = 0;
        std::uint32_t endCall = 0;
        std::uint32_t breaksAtStart = 0;
        std::uint32_t filtersAtStart = 0;
        bool repeatable = false;
        bool filtersKept = false;
        /// Whether its first piece fitted no batch open before it, so that what was open then decided nothing of it.
        bool opensOwnBatch = false;
        bool hasPieces = false;
    };
    RunState runState() const;
    /// Opens a batch as `joinBatch` and the first corner put would have for the call, with its corners in its place.
    void reopen(const RunCall& call);
    /// Whether the last frame's run, which opened a batch of its own, may be made again apart from the batch open at
    /// `now`, all else there being as where it began: its calls would fall in their places.
    static bool mayRepeatApart(const Run& run, const RunState& now);
    /// Whether the batch open now would not take the first piece of the last frame's run, which opened its own.
    bool opensApart(const Run& run) const;
    /// Draws the open batch, which the next piece does not join, as the first piece of the runs begun since the last
    /// piece closes it.
    void flushBeforePiece();
    /// Notes for the runs begun since the last piece whether this one, their first, opened a batch of its own.
    void noteFirstPiece(bool opened);

    std::vector<Run> _runs;
    std::vector<Run> _lastRuns;
    std::vector<RunCall> _runCalls;
    std::vector<RunCall> _lastRunCalls;
    int _openRuns = 0;
    /// The runs open now, the innermost last; the last `_runsWithoutPieces` of them have had no piece yet.
    std::vector<std::uint32_t> _openRunStack;
    std::uint32_t _runsWithoutPieces = 0;
    /// Counts what a run cannot be repeated after: a polygon, corners with no place of their own.
    std::uint32_t _runBreaks = 0;
    /// Counts the batches opened with a filter in a run, which only a run whose filters are kept is repeated after.
    std::uint32_t _filterBreaks = 0;
    /// The areas shown since the places were last laid out, numbered as they first came, as a frame's few cameras
    /// show the same ones frame after frame: a run keeps the number, not the area. A number is never given twice.
    std::vector<std::optional<GRectangle>> _shownAreas;
    /// From 1, so that no run made before the first area was shown matches one made after.
    std::uint64_t _shownAreasBefore = 1;
    std::uint64_t _shownAreaNumber = 0;
    std::optional<GRectangle> _shownArea;

    std::vector<std::uint32_t> _quadIndices;
    std::vector<std::uint32_t> _polyIndices;
    std::size_t _vertexCount = 0;

    host::Material _defaultMaterial;
    /// The open batch's material, which is the default one or lies in `_lastFilter`. Null while no batch is open.
    host::Material* _material = nullptr;
    Ref<IGNativeHostFilter> _lastFilter;
    RenderType _renderType = RenderType::Quads;
    /// The area in pixels of the open batch's pieces, while it is opaque.
    float _openOpaqueArea = 0;
    /// The texels that the open batch's picture was found opaque by, while the batch is opaque.
    std::uint64_t _openTexels = 0;
    float _pixelsPerSquareUnit = 1;

    /// The answers of `readsOnlyOpaque` for the pictures and ranges asked, as the same pieces come frame after frame.
    struct OpaqueAnswer {
        std::uint64_t texels = 0;
        host::TexelRange range;
        bool opaque = false;
    };
    std::vector<OpaqueAnswer> _opaqueAnswers;
    /// What `readsOnlyOpaque` answered for each piece given since the frame began, in their order, unseen ones
    /// counted too, and those of the frames before past them: a piece that stands still asks in its place what it
    /// asked in the last frame, which is read back without looking up the range that it samples.
    /// In 24 bytes: the texels' id, which counts from 1, moved up by two bits over whether the picture repeats (the
    /// second bit) and the answer (the first), then the coordinates asked.
    struct PieceAnswer {
        std::uint64_t question = 0;
        float lowU = 0;
        float highU = 0;
        float lowV = 0;
        float highV = 0;
    };
    std::vector<PieceAnswer> _pieceAnswers;
    std::size_t _nextPiece = 0;

    /// Where the corners of the call in each place of a frame's order go, among `_callCorners`, and what the last one
    /// made there left: its corners, of which the first `count` are held there, and their name, 0 while they have
    /// none. `room` is 0 for a call that has no place of its own (its corners go to `_vertices`, unnamed).
    struct CallCorners {
        std::size_t begin = 0;
        std::size_t room = 0;
        std::size_t count = 0;
        /// The most corners that a call in this place needed.
        std::size_t wanted = 0;
        RenderType type = RenderType::Quads;
        std::uint64_t name = 0;
    };
    struct FreeCorners {
        void operator()(host::Vertex* corners) const;
    };
    struct FreeKeys {
        void operator()(QuadKey* keys) const;
    };
    /// Made once, as large as it may grow, and touched only as far as the calls reach into it.
    std::unique_ptr<host::Vertex[], FreeCorners> _callCorners;
    /// The key of the quad whose corners begin at each fourth corner of `_callCorners`, where a call of quads wrote
    /// them; made and touched alike.
    std::unique_ptr<QuadKey[], FreeKeys> _callKeys;
    std::vector<CallCorners> _calls;
    /// The place in the frame's order of the next draw call.
    std::size_t _nextCall = 0;
    /// Whether a call needed more room than its place had, so that the places are laid out anew as the next frame
    /// begins.
    bool _layOutCalls = false;
    /// Where the open batch's corners go, how many fit there, its call's place (null where its corners are unnamed),
    /// and whether each corner put so far was the one held there.
    host::Vertex* _into = nullptr;
    std::size_t _room = 0;
    CallCorners* _call = nullptr;
    bool _sameSoFar = false;
};

} // namespace duzeva::zentile
