#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"

#include <algorithm>
#include <functional>
#include <span>
#include <tuple>

namespace duzeva::host {

namespace {

/// What a pair of draws of one kind scores, and more where the two lie in the same place and hold alike numbers of
/// triangles; the pairing with the most wins. Of several draws of one atlas in a row, the one that lost or gained a few
/// pieces under a pan pairs with the one that it was, not with a draw of a single piece beside it, and a still sprite
/// with itself, not with one that came beside it. Draws alike in both, each moved as under a pan, tie, and pair in
/// their places from the first: one that comes before a run of such draws sets the run's draws one place off. A frame
/// of the station has next to no such runs, as it draws its sprites of one kind together.
constexpr std::int32_t PAIR_SCORE = 1024;
constexpr std::int32_t SAME_PLACE_SCORE = 256;
constexpr std::size_t MOST_TRIANGLES_APART = 255;
/// A pairing by kind looks this many pairs of draws of one kind into the runs before and after what differs, so
/// that it can pair the draws on its edges otherwise than in place.
constexpr std::size_t PAIRING_MARGIN = 8;
/// Draws left to pair by kind whose number in this frame times that in the last is more than this are paired in place,
/// as the pairing costs that product: a frame of the station holds a few dozen draws in all.
constexpr std::size_t MOST_PAIRING_CELLS = 128 * 128;

bool sameState(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    if (a.isClear || b.isClear) {
        return a.isClear == b.isClear && a.clearColor == b.clearColor;
    }
    return sameMaterial(a, b) && a.projection == b.projection && a.viewport == b.viewport;
}

} // namespace

void ScreenDamage::pairDraws() {
    _steps.clear();
    for (std::size_t i = 0; i < _currentCount; ++i) {
        _current[i].rankBefore = NO_RANK;
    }
    const std::size_t common = std::min(_currentCount, _previousCount);
    if (!_pairsAlike) {
        pairInPlace(0, 0, common);
        pairByKind(common, _previousCount - common, common, _currentCount - common);
        return;
    }
    // Most frames draw the same kinds in the same order as the last one, and are paired in place.
    std::size_t first = 0;
    while (first < common && _previous[first].kind == _current[first].kind) {
        ++first;
    }
    std::size_t last = 0;
    while (last < common - first &&
           _previous[_previousCount - 1 - last].kind == _current[_currentCount - 1 - last].kind) {
        ++last;
    }
    if (first + last < _previousCount || first + last < _currentCount) {
        first -= std::min(first, PAIRING_MARGIN);
        last -= std::min(last, PAIRING_MARGIN);
    }
    pairInPlace(0, 0, first);
    pairByKind(first, _previousCount - first - last, first, _currentCount - first - last);
    pairInPlace(_previousCount - last, _currentCount - last, last);
}

void ScreenDamage::pairInPlace(std::size_t before, std::size_t now, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        _steps.push_back({before + i, now + i});
        _current[now + i].rankBefore = before + i;
    }
}

void ScreenDamage::pairByKind(std::size_t before, std::size_t beforeCount, std::size_t now, std::size_t nowCount) {
    const std::size_t common = std::min(beforeCount, nowCount);
    const auto alone = [this](std::size_t beforeFrom, std::size_t beforeTo, std::size_t nowFrom, std::size_t nowTo) {
        for (std::size_t i = beforeFrom; i < beforeTo; ++i) {
            _steps.push_back({i, NO_RANK});
        }
        for (std::size_t i = nowFrom; i < nowTo; ++i) {
            _steps.push_back({NO_RANK, i});
        }
    };
    if (!_pairsAlike || common == 0 || (beforeCount + 1) * (nowCount + 1) > MOST_PAIRING_CELLS) {
        pairInPlace(before, now, common);
        alone(before + common, before + beforeCount, now + common, now + nowCount);
        return;
    }
    // The best score of the draws from `i` of the last frame and from `j` of this one, each from the start given, as
    // in the longest common run of lines of two texts.
    const std::size_t columns = nowCount + 1;
    _pairScores.assign((beforeCount + 1) * columns, 0);
    const auto score = [&](std::size_t i, std::size_t j) -> std::int32_t& { return _pairScores[i * columns + j]; };
    const auto pairScore = [&](std::size_t i, std::size_t j) {
        const Operation& then = _previous[before + i];
        const Operation& fresh = _current[now + j];
        if (then.kind != fresh.kind) {
            return std::int32_t{-1};
        }
        const std::size_t a = then.indices.size() / 3;
        const std::size_t b = fresh.indices.size() / 3;
        const std::size_t apart = std::min(a > b ? a - b : b - a, MOST_TRIANGLES_APART);
        return PAIR_SCORE + (then.bounds == fresh.bounds ? SAME_PLACE_SCORE : 0) +
               static_cast<std::int32_t>(MOST_TRIANGLES_APART - apart);
    };
    for (std::size_t i = beforeCount; i-- > 0;) {
        for (std::size_t j = nowCount; j-- > 0;) {
            std::int32_t best = std::max(score(i + 1, j), score(i, j + 1));
            if (const std::int32_t paired = pairScore(i, j); paired >= 0) {
                best = std::max(best, paired + score(i + 1, j + 1));
            }
            score(i, j) = best;
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < beforeCount && j < nowCount) {
        if (const std::int32_t paired = pairScore(i, j); paired >= 0 && score(i, j) == paired + score(i + 1, j + 1)) {
            pairInPlace(before + i, now + j, 1);
            ++i;
            ++j;
        } else if (score(i, j) == score(i + 1, j)) {
            alone(before + i, before + i + 1, 0, 0);
            ++i;
        } else {
            alone(0, 0, now + j, now + j + 1);
            ++j;
        }
    }
    alone(before + i, before + beforeCount, now + j, now + nowCount);
}

void ScreenDamage::findSameCorners() {
    for (std::size_t i = 0; i < _currentCount; ++i) {
        Operation& operation = _current[i];
        const Operation* before = operation.rankBefore != NO_RANK ? &_previous[operation.rankBefore] : nullptr;
        operation.sameStateAsBefore = before && sameState(*before, operation);
        const auto sameCorners = [&] {
            if (operation.rankBefore == operation.cornersComparedWith) {
                return operation.cornersSameThere;
            }
            return sameCornerBits(before->vertices, operation.vertices) && before->indices == operation.indices;
        };
        operation.sameCornersAsBefore = operation.sameStateAsBefore && !operation.isClear && sameCorners();
        // The same indices into as many corners as before name corners as they did.
        operation.indicesInRange = operation.sameCornersAsBefore
                                       ? before->indicesInRange
                                       : std::ranges::all_of(operation.indices, [&operation](std::uint32_t index) {
                                             return index < operation.vertices.size();
                                         });
    }
}

} // namespace duzeva::host
