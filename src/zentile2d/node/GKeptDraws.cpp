#include "zentile2d/node/GKeptDraws.h"

#include "zentile2d/context/IGContext.h"

#include "host/Savings.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

namespace duzeva::zentile {
namespace {

/// Only nodes with children keep records: a whole walk of the station keeps a few dozen subtrees, a still frame fewer.
constexpr std::size_t SUBTREES_AT_FIRST = 64;

/// How many draws ahead a still subtree's check asks for the quads that it reads.
constexpr std::uint32_t QUADS_AHEAD = 4;

/// NaN is the same as NaN here: a walk that gives the same bits draws the same.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

/// The bits of a kept draw's flags.
constexpr std::uint64_t KIND_MASK = 0xff;
constexpr int BLEND_SHIFT = 8;
constexpr std::uint64_t IGNORES_MATRIX = 1U << 16;
constexpr std::uint64_t TINTED = 1U << 17;
constexpr std::uint64_t FILTERED = 1U << 18;

/// The tint that most draws have, which a kept draw's tail is not read for.
constexpr std::array<double, 4> WHITE{1, 1, 1, 1};

/// Walks the draws of a run of pieces in their order.
template <typename Piece>
class DrawWalk {
public:
    explicit DrawWalk(std::span<const Piece> pieces) : _pieces(pieces) { skipEmpty(); }

    bool atEnd() const { return _piece == _pieces.size(); }
    /// The draw reached and its tail; only before the end.
    const auto& kept() const { return _pieces[_piece].first[_draw]; }
    const auto& tail() const { return _pieces[_piece].firstTail[_draw]; }
    void step() {
        ++_draw;
        skipEmpty();
    }

private:
    void skipEmpty() {
        while (_piece < _pieces.size() && _draw == _pieces[_piece].count) {
            ++_piece;
            _draw = 0;
        }
    }

    std::span<const Piece> _pieces;
    std::size_t _piece = 0;
    std::uint32_t _draw = 0;
};

} // namespace

void GKeptDraws::Draw::makeThrough(IGContext& context) const {
    const auto& v = values;
    if (kind == Kind::Nothing) {
        return;
    }
    if (kind == Kind::Matrix) {
        context.drawMatrix(texture, blendMode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], filter);
        return;
    }
    context.draw(texture, blendMode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], filter);
}

GKeptDraws::Kind GKeptDraws::kindOf(const Kept& kept) {
    return static_cast<Kind>(kept.flags & KIND_MASK);
}

GKeptDraws::Draw GKeptDraws::drawOf(const Kept& kept, const Tail& tail) {
    Draw draw{.quad = tail.quad,
              .texture = kept.texture,
              .filter = tail.filter,
              .blendMode = static_cast<GBlendMode>(kept.flags >> BLEND_SHIFT & 0xff),
              .kind = kindOf(kept),
              .ignoreMatrix = (kept.flags & IGNORES_MATRIX) != 0};
    const std::size_t placed = draw.kind == Kind::Matrix ? 6 : 5;
    std::copy_n(kept.numbers.begin(), placed, draw.values.begin());
    std::ranges::copy(tail.color, draw.values.begin() + static_cast<std::ptrdiff_t>(placed));
    return draw;
}

void GKeptDraws::makeThrough(const Kept& kept, const Tail& tail, IGContext& context) {
    const Kind kind = kindOf(kept);
    if (kind == Kind::Nothing) {
        return;
    }
    const auto& v = kept.numbers;
    const auto blendMode = static_cast<GBlendMode>(kept.flags >> BLEND_SHIFT & 0xff);
    const auto& c = kept.flags & TINTED ? tail.color : WHITE;
    GFilter* const filter = kept.flags & FILTERED ? tail.filter : nullptr;
    if (kind == Kind::Matrix) {
        context.drawMatrix(kept.texture, blendMode, v[0], v[1], v[2], v[3], v[4], v[5], c[0], c[1], c[2], c[3], filter);
        return;
    }
    context.draw(kept.texture, blendMode, v[0], v[1], v[2], v[3], v[4], c[0], c[1], c[2], c[3], filter);
}

bool GKeptDraws::Draw::operator==(const Draw& other) const {
    return quad == other.quad && texture == other.texture && filter == other.filter && blendMode == other.blendMode &&
           kind == other.kind && ignoreMatrix == other.ignoreMatrix &&
           std::ranges::equal(values, other.values, sameBits);
}

bool GKeptDraws::Given::operator==(const Given& other) const {
    return cameraGroup == other.cameraGroup && transformUpdated == other.transformUpdated &&
           colorUpdated == other.colorUpdated && renderAsMask == other.renderAsMask && useMatrix == other.useMatrix &&
           std::ranges::equal(world, other.world, sameBits) && sceneMatrix == other.sceneMatrix;
}

void GKeptDraws::beginFrame() {
    const std::uint64_t unstamped = unstampedQuadChanges();
    _quadsStamped =
        host::Savings::current().stillQuadsNotAsked && std::exchange(_unstampedQuadChanges, unstamped) == unstamped;
    std::swap(_pieces, _lastPieces);
    std::swap(_subtrees, _lastSubtrees);
    _pieces.clear();
    _subtrees.clear();
    ++_frame;
    _open = 0;
    _counts = {};
    _drawCount = 0;
    _extendable = false;
    freeBlocksOutOfReach();
}

void GKeptDraws::freeBlocksOutOfReach() {
    // What the last frame's list reaches may be taken over in this one; nothing older can be. Each frame writes
    // blocks of its own, so that two frames walked whole in turn take turns on the same blocks.
    _fresh = NO_BLOCK;
    _freeBlocks.clear();
    for (std::uint32_t block = 0; block < _blocks.size(); ++block) {
        if (_blockUsedAt[block] + 1 < _frame) {
            _freeBlocks.push_back(block);
        }
    }
}

void GKeptDraws::takeFreshBlock() {
    if (_freeBlocks.empty()) {
        _fresh = static_cast<std::uint32_t>(_blocks.size());
        _blocks.push_back(std::make_unique<Block>());
        _blockUsedAt.push_back(_frame);
        _freeBlocks.reserve(_blocks.capacity());
    } else {
        _fresh = _freeBlocks.back();
        _freeBlocks.pop_back();
    }
    _freshFill = 0;
    _extendable = false;
}

void GKeptDraws::makeRoomForPieces(std::size_t count) {
    // The two lists take turns, as the subtrees' do (see `keep`).
    if (_pieces.size() + count > _pieces.capacity()) {
        const std::size_t grown = std::max({SUBTREES_AT_FIRST, 2 * _pieces.capacity(), _pieces.size() + count});
        _pieces.reserve(grown);
        _lastPieces.reserve(grown);
    }
}

void GKeptDraws::givePiece(const Piece& piece) {
    makeRoomForPieces(1);
    _blockUsedAt[piece.block] = _frame;
    _pieces.push_back(piece);
}

void GKeptDraws::record(const Draw& draw) {
    _nothings += draw.kind == Kind::Nothing ? 1 : 0;
    ++_drawCount;
    if (_fresh == NO_BLOCK || _freshFill == DRAWS_A_BLOCK) {
        takeFreshBlock();
    }
    Block& block = *_blocks[_fresh];
    Kept& kept = block.draws[_freshFill];
    Tail& tail = block.tails[_freshFill];
    ++_freshFill;
    const std::size_t placed = draw.kind == Kind::Matrix ? 6 : 5;
    kept.texture = draw.texture;
    kept.numbers = {};
    std::copy_n(draw.values.begin(), placed, kept.numbers.begin());
    tail.quad = draw.quad;
    tail.filter = draw.filter;
    std::copy_n(draw.values.begin() + static_cast<std::ptrdiff_t>(placed), tail.color.size(), tail.color.begin());
    // The tint is left unread where it is white to the bit, so that what is read makes the same call.
    const bool white = std::ranges::equal(tail.color, WHITE, sameBits);
    kept.flags = static_cast<std::uint64_t>(draw.kind) | static_cast<std::uint64_t>(draw.blendMode) << BLEND_SHIFT |
                 (draw.ignoreMatrix ? IGNORES_MATRIX : 0) | (white ? 0 : TINTED) | (draw.filter ? FILTERED : 0);
    if (_extendable) {
        ++_pieces.back().count;
        return;
    }
    givePiece({.first = &kept, .firstTail = &tail, .count = 1, .block = _fresh});
    _extendable = true;
}

std::optional<std::size_t> GKeptDraws::stillSubtree(const GNode& node, const Mark& mark, const Given& given) const {
    if (mark.frame == 0 || mark.frame + 1 != _frame || mark.subtree >= _lastSubtrees.size()) {
        return std::nullopt;
    }
    const Subtree& kept = _lastSubtrees[mark.subtree];
    if (kept.node != &node || mark.drawsChangedAt > kept.openedAt || !(kept.given == given)) {
        return std::nullopt;
    }
    const std::span<const Piece> pieces =
        std::span(_lastPieces).subspan(kept.firstPiece, kept.lastPiece - kept.firstPiece);
    // A quad stamps its node when it is given anything else to draw with, so the quads of a subtree that no stamp
    // reached draw as they did.
    if (_quadsStamped) {
        return mark.subtree;
    }
    // The quads and their textures lie scattered in memory, and most have left the caches since the last frame:
    // quads asked for a few draws ahead are fetched together rather than each in turn. A texture is asked for only
    // once its quad is seen to hold it still, for the draws made again after the check.
    const auto askAhead = [](const Piece& piece) {
        for (std::uint32_t draw = 0; draw < std::min(QUADS_AHEAD, piece.count); ++draw) {
            askForKeptQuad(piece.firstTail[draw].quad);
        }
    };
    if (!pieces.empty()) {
        askAhead(pieces.front());
    }
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        // The next piece lies elsewhere: its first quads are asked for as this one begins.
        if (index + 1 < pieces.size()) {
            askAhead(pieces[index + 1]);
        }
        for (std::uint32_t draw = 0; draw < piece.count; ++draw) {
            if (draw + QUADS_AHEAD < piece.count) {
                askForKeptQuad(piece.firstTail[draw + QUADS_AHEAD].quad);
            }
            if (!drawsAsKept(drawOf(piece.first[draw], piece.firstTail[draw]))) {
                return std::nullopt;
            }
            askForKeptTexture(piece.first[draw].texture);
        }
    }
    return mark.subtree;
}

void GKeptDraws::drawAgain(const GNode& node, Mark& mark, std::size_t subtree, IGContext& context) {
    const Subtree kept = _lastSubtrees[subtree];
    const std::size_t first = _pieces.size();
    ++_counts.takenOver;
    _extendable = false;
    // The last frame's list stays where it lies while this one's grows.
    makeRoomForPieces(kept.lastPiece - kept.firstPiece);
    const std::span<const Piece> pieces =
        std::span(_lastPieces).subspan(kept.firstPiece, kept.lastPiece - kept.firstPiece);
    const auto keepAs = [&](std::uint32_t run) {
        keep(mark, {.node = &node,
                    .openedAt = kept.openedAt,
                    .given = kept.given,
                    .firstPiece = first,
                    .lastPiece = _pieces.size(),
                    .nothings = kept.nothings,
                    .run = run});
    };
    // Made again by the context as it made them in the last frame, the draws are counted as made but not read: their
    // records, their textures and all that the context reads for them lie scattered in memory, out of the caches.
    if (const std::uint32_t repeated = context.repeatRun(kept.run); repeated != NO_RUN) {
        std::uint64_t draws = 0;
        for (const Piece& piece : pieces) {
            givePiece(piece);
            draws += piece.count;
        }
        _drawCount += draws;
        _nothings += kept.nothings;
        contextCalls += draws - kept.nothings;
        ++_counts.repeated;
        keepAs(repeated);
        return;
    }
    const std::uint32_t run = context.beginRun();
    // Where the subtree's quads were asked, so were their textures. Else the textures, which lie scattered in memory
    // and have mostly left the caches since the last frame, are asked for a few draws ahead of those made.
    const bool asksTextures = _quadsStamped;
    const auto askFirst = [](const Piece& piece) {
        for (std::uint32_t draw = 0; draw < std::min(QUADS_AHEAD, piece.count); ++draw) {
            askForKeptTexture(piece.first[draw].texture);
        }
    };
    if (asksTextures && !pieces.empty()) {
        askFirst(pieces.front());
    }
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        // The next piece lies elsewhere: its first textures are asked for as this one begins.
        if (asksTextures && index + 1 < pieces.size()) {
            askFirst(pieces[index + 1]);
        }
        givePiece(piece);
        _drawCount += piece.count;
        for (std::uint32_t draw = 0; draw < piece.count; ++draw) {
            if (asksTextures && draw + QUADS_AHEAD < piece.count) {
                askForKeptTexture(piece.first[draw + QUADS_AHEAD].texture);
            }
            const Kept& kept = piece.first[draw];
            if (kindOf(kept) == Kind::Nothing) {
                ++_nothings;
            }
            makeThrough(kept, piece.firstTail[draw], context);
        }
    }
    context.endRun(run);
    keepAs(run);
}

GKeptDraws::Recording GKeptDraws::open(IGContext& context) {
    ++_open;
    ++_counts.walked;
    _extendable = false;
    return {.firstPiece = _pieces.size(),
            .drawsBefore = _drawCount,
            .spoils = _spoils,
            .contextCalls = contextCalls,
            .nothings = _nothings,
            .openedAt = changeCount,
            .run = context.beginRun()};
}

bool GKeptDraws::isSpoiled(const Recording& recording) const {
    // Each draw kept is one call of the context; any other call was made by something that is not kept.
    const std::uint64_t drawsMade = _drawCount - recording.drawsBefore - (_nothings - recording.nothings);
    return _spoils != recording.spoils || contextCalls - recording.contextCalls != drawsMade;
}

bool GKeptDraws::drewAsKept(const Recording& recording, std::size_t checked) const {
    if (isSpoiled(recording)) {
        return false;
    }
    const Subtree& kept = _lastSubtrees[checked];
    const std::span<const Piece> keptPieces =
        std::span(_lastPieces).subspan(kept.firstPiece, kept.lastPiece - kept.firstPiece);
    const std::span<const Piece> walkedPieces = std::span(_pieces).subspan(recording.firstPiece);
    DrawWalk keptWalk(keptPieces);
    DrawWalk walked(walkedPieces);
    for (; !keptWalk.atEnd() && !walked.atEnd(); keptWalk.step(), walked.step()) {
        if (!(drawOf(keptWalk.kept(), keptWalk.tail()) == drawOf(walked.kept(), walked.tail()))) {
            return false;
        }
    }
    return keptWalk.atEnd() && walked.atEnd();
}

bool GKeptDraws::ranAsKept(const Recording& recording, std::size_t checked, const IGContext& context) const {
    return context.ranAsRepeated(_lastSubtrees[checked].run, recording.run);
}

void GKeptDraws::close(const Recording& recording, const GNode& node, Mark& mark, const Given& given,
                       IGContext& context) {
    --_open;
    _extendable = false;
    context.endRun(recording.run);
    if (isSpoiled(recording)) {
        mark.frame = 0;
        return;
    }
    keep(mark, {.node = &node,
                .openedAt = recording.openedAt,
                .given = given,
                .firstPiece = recording.firstPiece,
                .lastPiece = _pieces.size(),
                .nothings = _nothings - recording.nothings,
                .run = recording.run});
}

void GKeptDraws::keep(Mark& mark, const Subtree& subtree) {
    // The two records take turns, and a still frame keeps only a few subtrees, so the record that served only still
    // frames would grow at the first whole walk that lands on it, long after the other grew. They grow together.
    if (_subtrees.size() == _subtrees.capacity()) {
        const std::size_t grown = std::max(SUBTREES_AT_FIRST, 2 * _subtrees.capacity());
        _subtrees.reserve(grown);
        _lastSubtrees.reserve(grown);
    }
    mark.frame = _frame;
    mark.subtree = static_cast<std::uint32_t>(_subtrees.size());
    _subtrees.push_back(subtree);
}

} // namespace duzeva::zentile
