#include "zentile2d/node/GKeptDraws.h"

#include "zentile2d/context/IGContext.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace duzeva::zentile {
namespace {

/// Only nodes with children keep records: a whole walk of the station keeps a few dozen subtrees, a still frame fewer.
constexpr std::size_t SUBTREES_AT_FIRST = 64;

/// NaN is the same as NaN here: a walk that gives the same bits draws the same.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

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
    std::swap(_draws, _lastDraws);
    std::swap(_subtrees, _lastSubtrees);
    _draws.clear();
    _subtrees.clear();
    ++_frame;
    _open = 0;
    _counts = {};
}

std::optional<std::size_t> GKeptDraws::stillSubtree(const GNode& node, const Mark& mark, const Given& given) const {
    if (mark.frame == 0 || mark.frame + 1 != _frame || mark.subtree >= _lastSubtrees.size()) {
        return std::nullopt;
    }
    const Subtree& kept = _lastSubtrees[mark.subtree];
    if (kept.node != &node || mark.drawsChangedAt > kept.openedAt || !(kept.given == given)) {
        return std::nullopt;
    }
    // The quads and their textures lie scattered in memory, and most have left the caches since the last frame:
    // quads asked for a few draws ahead are fetched together rather than each in turn. A texture is asked for only
    // once its quad is seen to hold it still, for the draws made again after the check.
    constexpr std::size_t AHEAD = 4;
    for (std::size_t index = kept.first; index < std::min(kept.first + AHEAD, kept.last); ++index) {
        askForKeptQuad(_lastDraws[index]);
    }
    for (std::size_t index = kept.first; index < kept.last; ++index) {
        if (index + AHEAD < kept.last) {
            askForKeptQuad(_lastDraws[index + AHEAD]);
        }
        if (!drawsAsKept(_lastDraws[index])) {
            return std::nullopt;
        }
        askForKeptTexture(_lastDraws[index]);
    }
    return mark.subtree;
}

void GKeptDraws::drawAgain(const GNode& node, Mark& mark, std::size_t subtree, IGContext& context) {
    const Subtree kept = _lastSubtrees[subtree];
    const std::size_t first = _draws.size();
    ++_counts.takenOver;
    for (std::size_t index = kept.first; index < kept.last; ++index) {
        record(_lastDraws[index]);
        _lastDraws[index].makeThrough(context);
    }
    keep(mark, {.node = &node, .openedAt = kept.openedAt, .given = kept.given, .first = first, .last = _draws.size()});
}

GKeptDraws::Recording GKeptDraws::open() {
    ++_open;
    ++_counts.walked;
    return {.first = _draws.size(),
            .spoils = _spoils,
            .contextCalls = contextCalls,
            .nothings = _nothings,
            .openedAt = changeCount};
}

bool GKeptDraws::isSpoiled(const Recording& recording) const {
    // Each draw kept is one call of the context; any other call was made by something that is not kept.
    const std::uint64_t drawsMade = _draws.size() - recording.first - (_nothings - recording.nothings);
    return _spoils != recording.spoils || contextCalls - recording.contextCalls != drawsMade;
}

bool GKeptDraws::drewAsKept(const Recording& recording, std::size_t checked) const {
    const Subtree& kept = _lastSubtrees[checked];
    return !isSpoiled(recording) &&
           std::equal(_lastDraws.begin() + static_cast<std::ptrdiff_t>(kept.first),
                      _lastDraws.begin() + static_cast<std::ptrdiff_t>(kept.last),
                      _draws.begin() + static_cast<std::ptrdiff_t>(recording.first), _draws.end());
}

void GKeptDraws::close(const Recording& recording, const GNode& node, Mark& mark, const Given& given) {
    --_open;
    if (isSpoiled(recording)) {
        mark.frame = 0;
        return;
    }
    keep(mark, {.node = &node,
                .openedAt = recording.openedAt,
                .given = given,
                .first = recording.first,
                .last = _draws.size()});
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
