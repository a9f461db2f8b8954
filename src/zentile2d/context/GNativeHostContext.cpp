#include "zentile2d/context/GNativeHostContext.h"

#include "host/Savings.h"
#include "zentile2d/context/stats/GNativeStats.h"
#include "zentile2d/textures/GTextureBase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace duzeva::zentile {

namespace {

constexpr std::size_t QUAD_VERTICES = 4;
constexpr std::size_t QUAD_INDICES = 6;
constexpr std::size_t TRIANGLE_VERTICES = 3;
/// How many answers of which ranges are opaque the batcher keeps: more than the pieces of a frame.
constexpr std::size_t KEPT_OPAQUE_ANSWERS = 4096;
/// How many of a frame's pieces have their answers kept in their order; those after them are looked up.
constexpr std::size_t KEPT_PIECE_ANSWERS = 4096;
/// The opaque area, in pixels, that pays for a draw of its own: less of it amid blended pieces is drawn blended. On the
/// renderer on the processor a draw costs about what blending adds to a thousand pixels, our own code more in each
/// changed box that the draw reaches, and much of a piece is hidden or cut away where those boxes are drawn again.
constexpr float SMALLEST_UNBLENDED_AREA = 512 * 512;
/// What `joinBatch` is given for a piece that must be blended.
constexpr float BLENDED = -1;
/// The corners that the draw calls of a frame may keep in places of their own, 1 MiB: the station's frames give 3,000
/// to 5,000 corners. The calls past that, or past the most calls, put theirs in the one batch's room, unnamed.
constexpr std::size_t KEPT_CALL_CORNERS = 32'768;
constexpr std::size_t MOST_NAMED_CALLS = 1'024;
/// How many areas shown by the cameras the batcher tells apart by number at once.
constexpr std::size_t MOST_SHOWN_AREAS = 16;
/// Runs open at once, nested, that a frame holds room for from the start.
constexpr std::size_t MOST_NESTED_RUNS = 64;
/// Each place begins where a quad's corners would, four corners, two lines, so that its quads' keys are in order too.
constexpr std::size_t CORNERS_A_PLACE_STEP = 4;
constexpr std::size_t CORNERS_ALIGNMENT = 64;
/// How far, in texels, a pixel's sample may lie past the piece's edge, from the rounding of where it samples.
constexpr double SAMPLE_SLACK = 1.0 / 64;

/// The texels that samples from `low` to `high`, as fractions of `size` texels, may read, bilinear or not: a sample
/// at t texels from the picture's edge reads texels floor(t - 0.5) and the one after, so a piece reads the texels
/// around its own as well, which the content tool repeats from its edge. Empty when a sample would wrap around.
std::pair<int, int> texelsSampled(float low, float high, int size, host::TextureWrap wrap) {
    const auto scaled = [size](float value) { return static_cast<double>(value) * size - 0.5; };
    const int first = static_cast<int>(std::floor(scaled(std::min(low, high)) - SAMPLE_SLACK));
    const int last = static_cast<int>(std::floor(scaled(std::max(low, high)) + SAMPLE_SLACK)) + 1;
    if (wrap == host::TextureWrap::Clamp) {
        return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
    }
    return first < 0 || last >= size ? std::pair{1, 0} : std::pair{first, last};
}

/// Whether a piece under the paint leaves nothing of what lies below it wherever its picture is opaque, so that
/// blending it there would only copy it: an opaque tint, no filter, and a blend that takes the picture alone.
bool copiesWhereOpaque(const GNativeHostContext::Paint& paint) {
    using enum host::BlendFactor;
    return paint.texture && !paint.filter && paint.color.alpha == 1 &&
           (paint.srcBlendMode == SrcAlpha || paint.srcBlendMode == One) &&
           (paint.dstBlendMode == OneMinusSrcAlpha || paint.dstBlendMode == Zero) &&
           host::Savings::current().opaquePiecesApart;
}

/// A quad's corners make a parallelogram, twice the area of the triangle of its first three.
float triangleArea(const host::Vector2& a, const host::Vector2& b, const host::Vector2& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

std::size_t hashOf(std::uint64_t texels, const host::TexelRange& range) {
    std::uint64_t hash = texels * 0x9E3779B97F4A7C15ULL;
    for (const int value : {range.left, range.bottom, range.right, range.top}) {
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x100000001B3ULL;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

host::Color vertexColor(const GNativeHostContext::Paint& paint) {
    const auto [red, green, blue, alpha] = paint.color;
    return paint.premultiplied ? host::Color{red * alpha, green * alpha, blue * alpha, alpha} : paint.color;
}

/// Grows a frame's list, and the last frame's with it, before it is full: the two take turns, and a still frame's
/// runs are few, so that the list that served still frames alone would grow at the first frame walked whole after it.
template <class Item>
void growTogether(std::vector<Item>& list, std::vector<Item>& last) {
    constexpr std::size_t AT_FIRST = 64;
    if (list.size() < list.capacity()) {
        return;
    }
    const std::size_t grown = std::max(AT_FIRST, 2 * list.capacity());
    list.reserve(grown);
    last.reserve(grown);
}

/// Whether `COUNT` corners are the same to the bit, as the host compares them: a corner at -0 where it lay at 0
/// differs. Sixteen bytes at a time, with no early way out.
template <std::size_t COUNT>
[[gnu::always_inline]] inline bool sameBits(const host::Vertex* a, const host::Vertex* b) {
    using Lanes = std::uint64_t __attribute__((vector_size(16)));
    static_assert(sizeof(host::Vertex) % sizeof(Lanes) == 0, "a corner has no padding to compare");
    constexpr std::size_t STEPS = COUNT * sizeof(host::Vertex) / sizeof(Lanes);
    Lanes differs{};
#pragma GCC unroll 8
    for (std::size_t i = 0; i < STEPS; ++i) {
        Lanes left;
        Lanes right;
        std::memcpy(&left, reinterpret_cast<const char*>(a) + i * sizeof left, sizeof left);
        std::memcpy(&right, reinterpret_cast<const char*>(b) + i * sizeof right, sizeof right);
        differs |= left ^ right;
    }
    return (differs[0] | differs[1]) == 0;
}

/// Whether two quads' keys are the same to the bit, a line at a time.
template <class Key>
[[gnu::always_inline]] inline bool sameKeyBits(const Key& a, const Key& b) {
    using Lanes = std::uint64_t __attribute__((vector_size(16)));
    static_assert(sizeof(Key) % sizeof(Lanes) == 0, "a key has no padding to compare");
    Lanes differs{};
#pragma GCC unroll 4
    for (std::size_t i = 0; i < sizeof(Key) / sizeof(Lanes); ++i) {
        Lanes left;
        Lanes right;
        std::memcpy(&left, reinterpret_cast<const char*>(&a) + i * sizeof left, sizeof left);
        std::memcpy(&right, reinterpret_cast<const char*>(&b) + i * sizeof right, sizeof right);
        differs |= left ^ right;
    }
    return (differs[0] | differs[1]) == 0;
}

/// Turns an offset by a placement's rotation and moves it to its position.
class Pose {
public:
    explicit Pose(const GNativeHostContext::Placement& placement) : _x(placement.x), _y(placement.y) {
        if (placement.rotation != 0) {
            _cos = std::cos(placement.rotation);
            _sin = std::sin(placement.rotation);
        }
    }

    host::Vector2 place(float x, float y) const { return {x * _cos - y * _sin + _x, x * _sin + y * _cos + _y}; }

private:
    float _x;
    float _y;
    float _cos = 1;
    float _sin = 0;
};

} // namespace

void GNativeHostContext::FreeCorners::operator()(host::Vertex* corners) const {
    ::operator delete(corners, std::align_val_t{CORNERS_ALIGNMENT});
}

void GNativeHostContext::FreeKeys::operator()(QuadKey* keys) const {
    ::operator delete(keys, std::align_val_t{CORNERS_ALIGNMENT});
}

GNativeHostContext::GNativeHostContext(int maxBatchSize)
    : _vertices(QUAD_VERTICES * static_cast<std::size_t>(std::max(maxBatchSize, 1))),
      // Left as the system gives it, so that only what the calls reach into is ever in memory. A corner is a plain
      // record of floats, which such room holds as it is written.
      _callCorners(static_cast<host::Vertex*>(
          ::operator new(KEPT_CALL_CORNERS * sizeof(host::Vertex), std::align_val_t{CORNERS_ALIGNMENT}))),
      _callKeys(static_cast<QuadKey*>(
          ::operator new(KEPT_CALL_CORNERS / QUAD_VERTICES * sizeof(QuadKey), std::align_val_t{CORNERS_ALIGNMENT}))),
      _into(_vertices.data()),
      _room(_vertices.size()) {
    _calls.reserve(MOST_NAMED_CALLS);
    _shownAreas.reserve(MOST_SHOWN_AREAS);
    for (std::uint32_t first = 0; first < _vertices.size(); first += QUAD_VERTICES) {
        _quadIndices.insert(_quadIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    for (std::uint32_t first = 0; first + TRIANGLE_VERTICES <= _vertices.size(); first += TRIANGLE_VERTICES) {
        _polyIndices.insert(_polyIndices.end(), {first, first + 2, first + 1});
    }
}

void GNativeHostContext::beginFrame() {
    // A frame that drew nothing, as one that only ran the offscreen work, leaves the last drawn frame's runs to the
    // next; one that drew wrote over the places that those runs' calls hold.
    if (_nextCall > 0 || !_runs.empty()) {
        std::swap(_runs, _lastRuns);
        std::swap(_runCalls, _lastRunCalls);
        _runs.clear();
        _runCalls.clear();
    }
    _nextPiece = 0;
    _nextCall = 0;
    _openRuns = 0;
    _openRunStack.clear();
    _runsWithoutPieces = 0;
    if (_call) {
        // What the runs of such a frame did is not what their places hold.
        _lastRuns.clear();
        // A batch left open, as by a frame that ended partway, is handed on unnamed, and what it wrote into its place
        // stands for nothing: the places may be laid out anew under it.
        _call->count = 0;
        _call->name = 0;
        _call = nullptr;
        _sameSoFar = false;
    }
    if (std::exchange(_layOutCalls, false)) {
        layOutCalls();
        // The runs of the places as they lay are not made again.
        _shownAreasBefore += _shownAreas.size();
        _shownAreas.clear();
        setShownArea(std::optional(_shownArea));
    }
}

void GNativeHostContext::setShownArea(const std::optional<GRectangle>& area) {
    _shownArea = area;
    const auto known = std::ranges::find(_shownAreas, area);
    if (known != _shownAreas.end()) {
        _shownAreaNumber = _shownAreasBefore + static_cast<std::uint64_t>(known - _shownAreas.begin());
        return;
    }
    // A pan shows a new area in every frame: the numbers go on, and the areas are forgotten.
    if (_shownAreas.size() == MOST_SHOWN_AREAS) {
        _shownAreasBefore += _shownAreas.size();
        _shownAreas.clear();
    }
    _shownAreaNumber = _shownAreasBefore + _shownAreas.size();
    _shownAreas.push_back(area);
}

void GNativeHostContext::layOutCalls() {
    std::size_t at = 0;
    for (CallCorners& call : _calls) {
        // Room to grow by half again, so that a call whose corners come and go, as the smoke's, keeps its place.
        const std::size_t room =
            (call.wanted + call.wanted / 2 + CORNERS_A_PLACE_STEP - 1) / CORNERS_A_PLACE_STEP * CORNERS_A_PLACE_STEP;
        const bool fits = at + room <= KEPT_CALL_CORNERS;
        call = {.begin = fits ? at : 0, .room = fits ? room : 0, .wanted = call.wanted};
        at += fits ? room : 0;
    }
}

void GNativeHostContext::startCorners() {
    _into = _vertices.data();
    _room = _vertices.size();
    _call = nullptr;
    _sameSoFar = false;
    if (!host::Savings::current().nameRepeatedCorners || _nextCall >= MOST_NAMED_CALLS) {
        _runBreaks += _openRuns > 0 ? 1 : 0;
        return;
    }
    if (_nextCall == _calls.size()) {
        // Within the room reserved.
        _calls.emplace_back();
    }
    CallCorners& call = _calls[_nextCall];
    _call = &call;
    if (call.room == 0) {
        _runBreaks += _openRuns > 0 ? 1 : 0;
        return;
    }
    _into = _callCorners.get() + call.begin;
    _room = call.room;
    _sameSoFar = call.name != 0 && call.type == _renderType;
}

void GNativeHostContext::moveCornersOut() {
    _runBreaks += _openRuns > 0 ? 1 : 0;
    std::copy_n(_into, _vertexCount, _vertices.data());
    _into = _vertices.data();
    _room = _vertices.size();
    _sameSoFar = false;
    if (_call) {
        // What the place held is partly written over.
        _call->count = 0;
        _call->name = 0;
    }
}

template <std::size_t COUNT>
[[gnu::always_inline]] inline void GNativeHostContext::put(const std::array<host::Vertex, COUNT>& corners) {
    if (_vertexCount == 0) {
        startCorners();
    }
    // The lines are read to be written all the same: corners held there already are left as they are.
    if (_sameSoFar) {
        if (_vertexCount + COUNT <= _call->count && sameBits<COUNT>(_into + _vertexCount, corners.data())) {
            _vertexCount += COUNT;
            return;
        }
        _sameSoFar = false;
    }
    if (_vertexCount + COUNT > _room) {
        moveCornersOut();
    }
    std::ranges::copy(corners, _into + _vertexCount);
    _vertexCount += COUNT;
}

[[gnu::always_inline]] inline void GNativeHostContext::putQuad(const QuadKey& key) {
    static_assert(sizeof(QuadKey) == CORNERS_ALIGNMENT, "a quad's key takes a line");
    if (_vertexCount == 0) {
        startCorners();
    }
    // A quad's key lies a line apart from its corners, which are neither read nor written while it is the same.
    if (_sameSoFar) {
        if (_vertexCount + QUAD_VERTICES <= _call->count &&
            sameKeyBits(_callKeys[(_call->begin + _vertexCount) / QUAD_VERTICES], key)) {
            _vertexCount += QUAD_VERTICES;
            return;
        }
        _sameSoFar = false;
    }
    if (_vertexCount + QUAD_VERTICES > _room) {
        moveCornersOut();
    }
    const auto& [positions, uvs, color] = key;
    host::Vertex* const corners = _into + _vertexCount;
    corners[0] = {positions[0], positions[1], uvs[0], uvs[2], color};
    corners[1] = {positions[2], positions[3], uvs[0], uvs[3], color};
    corners[2] = {positions[4], positions[5], uvs[1], uvs[3], color};
    corners[3] = {positions[6], positions[7], uvs[1], uvs[2], color};
    if (_into != _vertices.data()) {
        // In a place of its own: the next frame compares its key.
        _callKeys[(_call->begin + _vertexCount) / QUAD_VERTICES] = key;
    }
    _vertexCount += QUAD_VERTICES;
}

std::uint64_t GNativeHostContext::nameOfCorners(std::size_t count) {
    CallCorners* const call = std::exchange(_call, nullptr);
    ++_nextCall;
    if (!call) {
        return 0;
    }
    if (count > call->wanted) {
        call->wanted = count;
    }
    if (_into == _vertices.data()) {
        // Its place had no room for them.
        _layOutCalls = _layOutCalls || call->wanted > call->room;
        return 0;
    }
    if (!(_sameSoFar && count == call->count)) {
        call->count = count;
        call->type = _renderType;
        call->name = host::newCornersName();
    }
    return call->name;
}

bool GNativeHostContext::RunState::operator==(const RunState& other) const {
    // The areas compared to the bit, as a batch's opaque area decides whether the next piece joins it.
    return texture == other.texture && openTexels == other.openTexels && textureChanges == other.textureChanges &&
           shownArea == other.shownArea &&
           std::bit_cast<std::uint32_t>(openOpaqueArea) == std::bit_cast<std::uint32_t>(other.openOpaqueArea) &&
           std::bit_cast<std::uint32_t>(pixelsPerSquareUnit) ==
               std::bit_cast<std::uint32_t>(other.pixelsPerSquareUnit) &&
           vertexCount == other.vertexCount && nextCall == other.nextCall && nextPiece == other.nextPiece &&
           source == other.source && destination == other.destination && readsOnlyOpaque == other.readsOnlyOpaque &&
           filtered == other.filtered && placed == other.placed && type == other.type;
}

namespace {

/// Where the first call that a run's own pieces make goes in the frame's order: after the batch open before it.
std::uint32_t firstOwnCall(std::uint32_t nextCall, std::uint32_t vertexCount) {
    return nextCall + (vertexCount > 0 ? 1 : 0);
}

/// Whether the batcher stands alike at the two, but for how many pieces came before, which decides only where the
/// answers of the pieces after are kept: with `host::Savings::repeatStandingParts`, a run is made again after a
/// piece more or fewer, as after a puff of smoke.
template <class State>
bool sameButPieces(const State& a, const State& b) {
    if (!host::Savings::current().repeatStandingParts) {
        return a == b;
    }
    State moved = b;
    moved.nextPiece = a.nextPiece;
    return a == moved;
}

} // namespace

GNativeHostContext::RunState GNativeHostContext::runState() const {
    static_assert(sizeof(RunState) == CORNERS_ALIGNMENT, "where a run stands takes a line");
    RunState state{.textureChanges = GTextureBase::drawnFieldChanges() + host::Texture::batchedChanges(),
                   .shownArea = _shownAreaNumber,
                   .pixelsPerSquareUnit = _pixelsPerSquareUnit,
                   .vertexCount = static_cast<std::uint32_t>(_vertexCount),
                   .nextCall = static_cast<std::uint32_t>(_nextCall),
                   .nextPiece = static_cast<std::uint32_t>(_nextPiece)};
    if (_material) {
        state.texture = _material->texture.get();
        state.source = _material->sourceBlend;
        state.destination = _material->destinationBlend;
        state.readsOnlyOpaque = _material->readsOnlyOpaque;
        state.filtered = _lastFilter || _material != &_defaultMaterial;
        state.placed = _vertexCount == 0 || (_call && _into != _vertices.data());
        state.type = _renderType;
        state.openOpaqueArea = _openOpaqueArea;
        state.openTexels = _openTexels;
    }
    return state;
}

std::uint32_t GNativeHostContext::beginRun(bool filtersKept) {
    const host::Savings& savings = host::Savings::current();
    if (!savings.repeatKeptRuns || !savings.nameRepeatedCorners || (filtersKept && !savings.repeatStandingParts)) {
        return NO_RUN;
    }
    ++_openRuns;
    growTogether(_runs, _lastRuns);
    _runs.push_back({.start = runState(),
                     .firstCall = static_cast<std::uint32_t>(_runCalls.size()),
                     .breaksAtStart = _runBreaks,
                     .filtersAtStart = _filterBreaks,
                     .filtersKept = filtersKept});
    const auto run = static_cast<std::uint32_t>(_runs.size() - 1);
    if (_openRunStack.capacity() == 0) {
        _openRunStack.reserve(MOST_NESTED_RUNS);
    }
    _openRunStack.push_back(run);
    ++_runsWithoutPieces;
    return run;
}

void GNativeHostContext::noteFirstPiece(bool opened) {
    const std::size_t open = _openRunStack.size();
    for (std::size_t index = open - std::min<std::size_t>(_runsWithoutPieces, open); index < open; ++index) {
        Run& run = _runs[_openRunStack[index]];
        run.opensOwnBatch = opened;
        run.hasPieces = true;
    }
    _runsWithoutPieces = 0;
}

void GNativeHostContext::flushBeforePiece() {
    const std::uint32_t breaks = _runBreaks;
    FlushRenderer();
    // The batch open before the first piece of a run is not the run's: what drawing it broke, as corners that outgrew
    // their place, counts against the runs that it is part of, not against one made again apart from it.
    const std::size_t open = _openRunStack.size();
    for (std::size_t index = open - std::min<std::size_t>(_runsWithoutPieces, open); index < open; ++index) {
        _runs[_openRunStack[index]].breaksAtStart += _runBreaks - breaks;
    }
}

void GNativeHostContext::endRun(std::uint32_t run) {
    if (run == NO_RUN || run >= _runs.size()) {
        return;
    }
    --_openRuns;
    if (!_openRunStack.empty() && _openRunStack.back() == run) {
        _openRunStack.pop_back();
        _runsWithoutPieces -= _runsWithoutPieces > 0 ? 1 : 0;
    } else {
        // Runs that end out of turn: none of those open is told of its first piece any more.
        _runBreaks += 1;
        _openRunStack.clear();
        _runsWithoutPieces = 0;
    }
    Run& ended = _runs[run];
    ended.end = runState();
    ended.endCall = static_cast<std::uint32_t>(_runCalls.size());
    if (ended.filtersKept && _lastFilter) {
        ended.endFilter = _lastFilter.get();
    }
    // A batch is open between two pieces just where it holds corners; one whose corners have no place, or that has a
    // filter that the run does not keep, is not made again. What was open as a run began decides nothing of a run
    // that opened its own batch, which is made again after whatever is open then.
    // A run whose filters are kept may end in a filtered batch, whose filter it keeps; a start within a filtered batch
    // is not told apart from one within another filter's.
    const auto plain = [](const RunState& state, bool filterKept) {
        return (filterKept || !state.filtered) && state.placed && (state.texture != nullptr) == (state.vertexCount > 0);
    };
    const bool ownStart = ended.opensOwnBatch && host::Savings::current().repeatStandingParts;
    ended.repeatable = _runBreaks == ended.breaksAtStart &&
                       (ended.filtersKept || _filterBreaks == ended.filtersAtStart) &&
                       (ownStart || plain(ended.start, false)) && plain(ended.end, ended.filtersKept) &&
                       ended.start.textureChanges == ended.end.textureChanges;
}

void GNativeHostContext::reopen(const RunCall& call) {
    _material = &_defaultMaterial;
    _lastFilter = call.filter;
    if (call.filter) {
        // As the batch was opened with it: its material, given the filter's values as they stand now.
        if (host::Material* own = call.filter->getMaterial()) {
            _material = own;
        }
        call.filter->bind();
    }
    _material->texture = call.texture;
    _material->sourceBlend = call.source;
    _material->destinationBlend = call.destination;
    _material->readsOnlyOpaque = call.readsOnlyOpaque;
    _renderType = call.type;
    _openTexels = call.openTexels;
    _vertexCount = 0;
    startCorners();
}

bool GNativeHostContext::mayRepeatApart(const Run& run, const RunState& now) {
    const RunState& start = run.start;
    return run.opensOwnBatch && host::Savings::current().repeatStandingParts &&
           now.textureChanges == start.textureChanges && now.shownArea == start.shownArea &&
           std::bit_cast<std::uint32_t>(now.pixelsPerSquareUnit) ==
               std::bit_cast<std::uint32_t>(start.pixelsPerSquareUnit) &&
           firstOwnCall(now.nextCall, now.vertexCount) == firstOwnCall(start.nextCall, start.vertexCount);
}

bool GNativeHostContext::opensApart(const Run& run) const {
    if (!_material) {
        return true;
    }
    // The batch that the run's first piece opened: its first call of its own, else the batch open at its end.
    const std::uint32_t first = run.firstCall + (run.start.vertexCount > 0 ? 1 : 0);
    const RunCall opened = first < run.endCall ? _lastRunCalls[first]
                                               : RunCall{.texture = run.end.texture,
                                                         .source = run.end.source,
                                                         .destination = run.end.destination,
                                                         .type = run.end.type,
                                                         .filter = run.endFilter};
    return !(_material->texture.get() == opened.texture && _renderType == opened.type &&
             _material->sourceBlend == opened.source && _material->destinationBlend == opened.destination &&
             _lastFilter.get() == opened.filter);
}

std::uint32_t GNativeHostContext::repeatRun(std::uint32_t last) {
    if (last >= _lastRuns.size() || !_lastRuns[last].repeatable) {
        return NO_RUN;
    }
    const Run& run = _lastRuns[last];
    const RunState now = runState();
    // A run that opened its own batch is made after whatever is open now, which its first piece would have closed, so
    // long as its calls fall in the places that they took: it begins as every such run begins, and the pieces before
    // it count only for where the next piece's answer is kept.
    const RunState& start = run.start;
    const bool same = sameButPieces(start, now);
    const bool apart = !same && mayRepeatApart(run, now) && opensApart(run);
    if (!same && !apart) {
        return NO_RUN;
    }
    const std::uint32_t repeated = beginRun(run.filtersKept);
    if (repeated == NO_RUN) {
        return NO_RUN;
    }
    // Each call of the run holds in its place the corners that the run wrote there in the last frame, which the same
    // pieces would write again: only its name is decided anew, as the batch's corners before the run decide.
    bool continues = start.vertexCount > 0;
    std::uint32_t firstCall = run.firstCall;
    if (apart) {
        // The batch open before the run is drawn as the run's first piece would have drawn it, and the run's own
        // calls follow, each in a batch of its own making; the one that closed the open batch then is not the run's.
        flushBeforePiece();
        firstCall += continues ? 1 : 0;
        continues = false;
    }
    for (std::size_t index = firstCall; index < run.endCall; ++index) {
        const RunCall& call = _lastRunCalls[index];
        if (!continues) {
            reopen(call);
            _vertexCount = call.count;
            FlushRenderer();
            continue;
        }
        _material->readsOnlyOpaque = call.readsOnlyOpaque;
        _vertexCount = call.count;
        continues = false;
        // Closed by the run's first piece, the batch open before it was not the run's, as in a walk.
        if (run.opensOwnBatch) {
            flushBeforePiece();
        } else {
            FlushRenderer();
        }
    }
    const RunState& end = run.end;
    if (end.vertexCount > 0) {
        if (continues) {
            _material->readsOnlyOpaque = end.readsOnlyOpaque;
        } else {
            reopen({.texture = end.texture,
                    .openTexels = end.openTexels,
                    .source = end.source,
                    .destination = end.destination,
                    .readsOnlyOpaque = end.readsOnlyOpaque,
                    .type = end.type,
                    .filter = run.endFilter});
        }
        _vertexCount = end.vertexCount;
        _openOpaqueArea = end.openOpaqueArea;
    }
    _nextPiece = now.nextPiece + (end.nextPiece - start.nextPiece);
    if (run.hasPieces) {
        // Its first piece opened a batch of its own in this frame too, or joined the one open, as it did then.
        noteFirstPiece(apart || run.opensOwnBatch);
    }
    endRun(repeated);
    return repeated;
}

bool GNativeHostContext::batchedAsRepeated(std::uint32_t last, std::uint32_t now) const {
    if (last >= _lastRuns.size() || now >= _runs.size() || !_lastRuns[last].repeatable) {
        return true;
    }
    const Run& before = _lastRuns[last];
    const Run& run = _runs[now];
    const bool same = sameButPieces(before.start, run.start);
    // Made again apart only where the walk's first piece would not join the open batch, as it did not if it opened
    // its own.
    if (!same && !(mayRepeatApart(before, run.start) && run.opensOwnBatch)) {
        return true;
    }
    const auto calls = [&](const std::vector<RunCall>& list, const Run& of) {
        // Apart, a run's calls are its own, less the one that drew the batch open before it.
        const std::uint32_t first = of.firstCall + (!same && of.start.vertexCount > 0 ? 1 : 0);
        return std::span(list).subspan(first, of.endCall - first);
    };
    RunState end = run.end;
    end.nextPiece = before.end.nextPiece;
    return run.repeatable && end == before.end &&
           run.end.nextPiece - run.start.nextPiece == before.end.nextPiece - before.start.nextPiece &&
           run.endFilter == before.endFilter && std::ranges::equal(calls(_runCalls, run), calls(_lastRunCalls, before));
}

bool GNativeHostContext::readsOnlyOpaque(const Paint& paint, std::size_t piece, float lowU, float highU, float lowV,
                                         float highV) {
    if (!copiesWhereOpaque(paint)) {
        return false;
    }
    // A picture kept as its file learns its opaque texels only as it is decoded, which its first draw would do after
    // these pieces were batched: decoded now, the first frame that shows it batches them as every later frame does,
    // and the frame after it finds nothing changed where they lie.
    if (const host::OpaqueTexels& known = paint.texture->opaqueTexels();
        !known.all() && known.id() == 0 && host::Savings::current().decodeBeforeBatching) {
        paint.texture->decodeNow();
    }
    const host::OpaqueTexels& texels = paint.texture->opaqueTexels();
    if (texels.all() || texels.id() == 0) {
        return texels.all();
    }
    const host::TextureWrap wrap = paint.texture->wrap();
    if (_pieceAnswers.empty()) {
        _pieceAnswers.resize(KEPT_PIECE_ANSWERS);
    }
    // The same coordinates of the same picture's texels sample the same range.
    const std::uint64_t question = texels.id() << 2 | (wrap == host::TextureWrap::Repeat ? 2 : 0);
    const auto sameQuestion = [&](const PieceAnswer& kept) {
        return (kept.question & ~std::uint64_t{1}) == question && kept.lowU == lowU && kept.highU == highU &&
               kept.lowV == lowV && kept.highV == highV;
    };
    PieceAnswer* const inPlace = piece < _pieceAnswers.size() ? &_pieceAnswers[piece] : nullptr;
    if (inPlace && sameQuestion(*inPlace)) {
        return (inPlace->question & 1) != 0;
    }
    const bool opaque = coversSampled(texels, wrap, lowU, highU, lowV, highV);
    if (inPlace) {
        *inPlace = {
            .question = question | (opaque ? 1 : 0), .lowU = lowU, .highU = highU, .lowV = lowV, .highV = highV};
    }
    return opaque;
}

bool GNativeHostContext::coversSampled(const host::OpaqueTexels& texels, host::TextureWrap wrap, float lowU,
                                       float highU, float lowV, float highV) {
    const auto [left, right] = texelsSampled(lowU, highU, texels.width(), wrap);
    const auto [bottom, top] = texelsSampled(lowV, highV, texels.height(), wrap);
    const host::TexelRange range{left, bottom, right, top};
    if (range.isEmpty()) {
        return false;
    }
    if (_opaqueAnswers.empty()) {
        _opaqueAnswers.resize(KEPT_OPAQUE_ANSWERS);
    }
    OpaqueAnswer& answer = _opaqueAnswers[hashOf(texels.id(), range) % _opaqueAnswers.size()];
    if (answer.texels != texels.id() || answer.range != range) {
        answer = {.texels = texels.id(), .range = range, .opaque = texels.covers(range)};
    }
    return answer.opaque;
}

bool GNativeHostContext::joinBatch(const Paint& paint, RenderType type, float opaqueArea) {
    const bool opaque = opaqueArea >= 0;
    const bool fits = _material && _material->texture.get() == paint.texture && _renderType == type &&
                      _material->sourceBlend == paint.srcBlendMode &&
                      _material->destinationBlend == paint.dstBlendMode && _lastFilter.get() == paint.filter;
    if (fits && _material->readsOnlyOpaque == opaque) {
        _openOpaqueArea += opaque ? opaqueArea : 0;
        return false;
    }
    // An opaque piece is drawn just the same blended, so what pays too little for a draw of its own stays with the
    // blended pieces around it.
    if (fits && opaque && opaqueArea < SMALLEST_UNBLENDED_AREA) {
        return false;
    }
    if (fits && !opaque && _openOpaqueArea < SMALLEST_UNBLENDED_AREA) {
        _material->readsOnlyOpaque = false;
        return false;
    }
    flushBeforePiece();
    _material = &_defaultMaterial;
    _lastFilter = paint.filter;
    if (paint.filter) {
        _filterBreaks += _openRuns > 0 ? 1 : 0;
        if (host::Material* own = paint.filter->getMaterial()) {
            _material = own;
        }
        paint.filter->bind();
    }
    _material->texture = paint.texture;
    _material->sourceBlend = paint.srcBlendMode;
    _material->destinationBlend = paint.dstBlendMode;
    _material->readsOnlyOpaque = opaque;
    _openOpaqueArea = opaque ? opaqueArea : 0;
    _openTexels = opaque ? paint.texture->opaqueTexels().id() : 0;
    _renderType = type;
    return true;
}

template <class Place>
void GNativeHostContext::addQuad(const Paint& paint, const Quad& quad, Place place) {
    const std::size_t piece = _nextPiece++;
    const Region& region = paint.region;
    const float top = region.v + region.vScale;
    const float right = region.u + region.uScale;
    const float halfWidth = quad.width / 2;
    const float halfHeight = quad.height / 2;
    const std::array<host::Vector2, QUAD_VERTICES> corners = {
        place(-halfWidth - quad.pivotX, -halfHeight - quad.pivotY),
        place(-halfWidth - quad.pivotX, halfHeight - quad.pivotY),
        place(halfWidth - quad.pivotX, halfHeight - quad.pivotY),
        place(halfWidth - quad.pivotX, -halfHeight - quad.pivotY),
    };
    const float opaqueArea = readsOnlyOpaque(paint, piece, region.u, right, 1 - top, 1 - region.v)
                                 ? 2 * triangleArea(corners[0], corners[1], corners[2]) * _pixelsPerSquareUnit
                                 : BLENDED;
    if (const bool opened = joinBatch(paint, RenderType::Quads, opaqueArea); _runsWithoutPieces > 0) {
        noteFirstPiece(opened);
    }
    // The corners take u, then v from below: (u, 1 - v), (u, 1 - top), (right, 1 - top), (right, 1 - v).
    const QuadKey key{
        .positions = {corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x, corners[2].y, corners[3].x,
                      corners[3].y},
        .uvs = {region.u, right, 1 - region.v, 1 - top},
        .color = vertexColor(paint),
    };
    putQuad(key);
    if (_vertexCount == _vertices.size()) {
        FlushRenderer();
    }
}

void GNativeHostContext::Draw(const Paint& paint, const Quad& quad, const Placement& placement) {
    const Pose pose(placement);
    addQuad(paint, quad, [&](float x, float y) { return pose.place(x * placement.scaleX, y * placement.scaleY); });
}

void GNativeHostContext::DrawMatrix(const Paint& paint, const Quad& quad, const GMatrix& matrix) {
    addQuad(paint, quad, [&](float x, float y) {
        const GPoint position = matrix.transformPoint({x, y});
        return host::Vector2{static_cast<float>(position.x), static_cast<float>(position.y)};
    });
}

void GNativeHostContext::DrawPoly(const Paint& paint, std::span<const double> vertices, std::span<const double> uvs,
                                  const Placement& placement) {
    const std::size_t count = vertices.size() / 2 / TRIANGLE_VERTICES * TRIANGLE_VERTICES;
    if (uvs.size() < 2 * count) {
        throw RangeException("A polygon has fewer UVs than vertices");
    }
    const std::size_t piece = _nextPiece++;
    _runBreaks += _openRuns > 0 ? 1 : 0;
    if (_vertexCount + count > _vertices.size()) {
        FlushRenderer();
    }
    const Region& region = paint.region;
    const auto u = [&](std::size_t k) { return static_cast<float>(uvs[2 * k]) * region.uScale + region.u; };
    const auto v = [&](std::size_t k) { return 1 - region.v - static_cast<float>(uvs[2 * k + 1]) * region.vScale; };
    const Pose pose(placement);
    const auto position = [&](std::size_t k) {
        return pose.place(static_cast<float>(vertices[2 * k] * placement.scaleX),
                          static_cast<float>(vertices[2 * k + 1] * placement.scaleY));
    };
    float opaqueArea = BLENDED;
    if (count > 0 && copiesWhereOpaque(paint)) {
        float lowU = u(0);
        float highU = lowU;
        float lowV = v(0);
        float highV = lowV;
        for (std::size_t k = 1; k < count; ++k) {
            lowU = std::min(lowU, u(k));
            highU = std::max(highU, u(k));
            lowV = std::min(lowV, v(k));
            highV = std::max(highV, v(k));
        }
        if (readsOnlyOpaque(paint, piece, lowU, highU, lowV, highV)) {
            opaqueArea = 0;
            for (std::size_t k = 0; k < count; k += TRIANGLE_VERTICES) {
                opaqueArea += triangleArea(position(k), position(k + 1), position(k + 2)) * _pixelsPerSquareUnit;
            }
        }
    }
    if (const bool opened = joinBatch(paint, RenderType::Triangles, opaqueArea); _runsWithoutPieces > 0) {
        noteFirstPiece(opened);
    }

    const host::Color color = vertexColor(paint);
    for (std::size_t k = 0; k < count; ++k) {
        if (_vertexCount == _polyIndices.size()) {
            FlushRenderer();
            joinBatch(paint, RenderType::Triangles, opaqueArea);
        }
        const host::Vector2 placed = position(k);
        put(std::array{host::Vertex{placed.x, placed.y, u(k), v(k), color}});
    }
}

void GNativeHostContext::FlushRenderer() {
    host::Material* const material = std::exchange(_material, nullptr);
    const std::size_t count = std::exchange(_vertexCount, 0);
    IGNativeHostFilter* const filter = _lastFilter.get();
    // A picture given new pixels since its pieces were found opaque may no longer be so where they read it.
    if (material && material->readsOnlyOpaque && !material->texture->opaqueTexels().all() &&
        material->texture->opaqueTexels().id() != _openTexels) {
        material->readsOnlyOpaque = false;
    }
    if (count > 0) {
        ++GNativeStats::drawCalls;
        const auto indices = _renderType == RenderType::Quads
                                 ? std::span(_quadIndices).first(count / QUAD_VERTICES * QUAD_INDICES)
                                 : std::span(_polyIndices).first(count);
        if (_openRuns > 0) {
            _runBreaks += _call && _into != _vertices.data() ? 0 : 1;
            growTogether(_runCalls, _lastRunCalls);
            _runCalls.push_back({.texture = material->texture.get(),
                                 .openTexels = _openTexels,
                                 .count = static_cast<std::uint32_t>(count),
                                 .place = static_cast<std::uint32_t>(_nextCall),
                                 .source = material->sourceBlend,
                                 .destination = material->destinationBlend,
                                 .readsOnlyOpaque = material->readsOnlyOpaque,
                                 .type = _renderType,
                                 .filter = filter});
        }
        // The indices are those of every call of its type and count, made once.
        const std::span<const host::Vertex> corners(_into, count);
        if (const std::uint64_t name = nameOfCorners(count)) {
            host::graphics().drawNamed(*material, corners, indices, name);
        } else {
            host::graphics().draw(*material, corners, indices);
        }
    }
    if (material) {
        material->texture = nullptr;
    }
    _lastFilter = nullptr;
}

} // namespace duzeva::zentile
