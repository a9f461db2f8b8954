#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <tuple>

namespace duzeva::host {

namespace {

PixelBox shifted(const PixelBox& box, int dx, int dy) {
    return box.isEmpty() ? box : PixelBox{box.left + dx, box.bottom + dy, box.right + dx, box.top + dy};
}

/// Whether the corner at index `oldAt` of `before` lies just `dx` and `dy` pixels from the one at index `freshAt` of
/// `now`, with the same picture coordinates and colour: drawn there, it gives the same pixels moved so.
bool movedCorner(const ScreenDamage::Operation& before, std::size_t oldAt, const ScreenDamage::Operation& now,
                 std::size_t freshAt, float dx, float dy) {
    const std::uint32_t old = before.indices[oldAt];
    const std::uint32_t fresh = now.indices[freshAt];
    if (old >= before.onGrid.size() || fresh >= now.onGrid.size()) {
        return false;
    }
    const Vector2 from = before.onGrid[old];
    const Vector2 to = now.onGrid[fresh];
    const Vertex& a = before.vertices[old];
    const Vertex& b = now.vertices[fresh];
    return std::abs(from.x) < MOST_EXACT_PIXELS && std::abs(from.y) < MOST_EXACT_PIXELS &&
           std::abs(to.x) < MOST_EXACT_PIXELS && std::abs(to.y) < MOST_EXACT_PIXELS && to.x - from.x == dx &&
           to.y - from.y == dy && a.u == b.u && a.v == b.v && a.color == b.color;
}

/// Whether every piece of `now`, made of just the same corners as `before` in the same state, stands where it stood
/// as `movedCorner` tells of each corner, matched with itself: each corner lies where it lay, near enough for exact
/// arithmetic, and its picture coordinates and colour are numbers, so that they compare equal.
bool standsStill(const ScreenDamage::Operation& before, const ScreenDamage::Operation& now) {
    if (!now.sameCornersAsBefore || !now.indicesInRange || before.onGrid.size() != now.onGrid.size() ||
        now.onGrid.size() != now.vertices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < now.vertices.size(); ++i) {
        const Vector2 at = now.onGrid[i];
        const Vertex& corner = now.vertices[i];
        if (!(at == before.onGrid[i]) || !(std::abs(at.x) < MOST_EXACT_PIXELS) ||
            !(std::abs(at.y) < MOST_EXACT_PIXELS) || !(corner.u == corner.u) || !(corner.v == corner.v) ||
            !(corner.color == corner.color)) {
            return false;
        }
    }
    return true;
}

/// Whether the triangle from index `old` of `before` lies just `dx` and `dy` pixels from the one from index `fresh`
/// of `now`, as `movedCorner` tells of each corner.
bool movedTriangle(const ScreenDamage::Operation& before, std::size_t old, const ScreenDamage::Operation& now,
                   std::size_t fresh, float dx, float dy) {
    return movedCorner(before, old, now, fresh, dx, dy) && movedCorner(before, old + 1, now, fresh + 1, dx, dy) &&
           movedCorner(before, old + 2, now, fresh + 2, dx, dy);
}

/// Whether the `step` corners from index `old` of `before` and from `fresh` of `now` are the same part of the same
/// picture under the same colours, all moved alike by whatever they moved: the same sprite, wherever it went.
bool samePiece(const ScreenDamage::Operation& before, std::size_t old, const ScreenDamage::Operation& now,
               std::size_t fresh, std::size_t step) {
    // Corners moved by a fraction of a pixel may land a step of the grid apart.
    constexpr float SLACK_PIXELS = 2 / GRID_STEPS;
    float dx = 0;
    float dy = 0;
    for (std::size_t corner = 0; corner < step; ++corner) {
        const std::uint32_t a = before.indices[old + corner];
        const std::uint32_t b = now.indices[fresh + corner];
        if (a >= before.onGrid.size() || b >= now.onGrid.size()) {
            return false;
        }
        const Vertex& from = before.vertices[a];
        const Vertex& to = now.vertices[b];
        if (from.u != to.u || from.v != to.v || !(from.color == to.color)) {
            return false;
        }
        const float cornerDx = now.onGrid[b].x - before.onGrid[a].x;
        const float cornerDy = now.onGrid[b].y - before.onGrid[a].y;
        if (corner == 0) {
            dx = cornerDx;
            dy = cornerDy;
        } else if (std::abs(cornerDx - dx) > SLACK_PIXELS || std::abs(cornerDy - dy) > SLACK_PIXELS) {
            return false;
        }
    }
    return true;
}

/// Whether the processor's rasteriser fills the two triangles from index `first` as one upright rectangle, textured
/// upright under one colour.
bool fillsAsRectangle(const ScreenDamage::Operation& operation, std::size_t first) {
    std::array<std::uint32_t, 6> corners{};
    for (std::size_t i = 0; i < 6; ++i) {
        corners.at(i) = operation.indices[first + i];
        if (corners.at(i) >= operation.onGrid.size()) {
            return false;
        }
    }
    const auto at = [&](std::size_t i) { return operation.onGrid[corners.at(i)]; };
    const auto vertex = [&](std::size_t i) -> const Vertex& { return operation.vertices[corners.at(i)]; };
    float left = at(0).x;
    float right = left;
    float bottom = at(0).y;
    float top = bottom;
    for (std::size_t i = 0; i < 6; ++i) {
        left = std::min(left, at(i).x);
        right = std::max(right, at(i).x);
        bottom = std::min(bottom, at(i).y);
        top = std::max(top, at(i).y);
    }
    if (!(left < right && bottom < top)) {
        return false;
    }
    // Each triangle holds three of the rectangle's corners, the two leave out opposite ones, and the picture's
    // coordinates follow the sides.
    std::array<int, 2> missing{};
    std::array<float, 2> u{};
    std::array<float, 2> v{};
    std::array<bool, 4> known{};
    for (std::size_t half = 0; half < 2; ++half) {
        int seen = 0;
        for (std::size_t i = 3 * half; i < 3 * half + 3; ++i) {
            const bool atRight = at(i).x == right;
            const bool atTop = at(i).y == top;
            if ((!atRight && at(i).x != left) || (!atTop && at(i).y != bottom) ||
                !(vertex(i).color == vertex(0).color)) {
                return false;
            }
            const std::size_t side = atRight ? 1 : 0;
            const std::size_t level = atTop ? 1 : 0;
            if ((known.at(side) && u.at(side) != vertex(i).u) || (known.at(2 + level) && v.at(level) != vertex(i).v)) {
                return false;
            }
            known.at(side) = true;
            known.at(2 + level) = true;
            u.at(side) = vertex(i).u;
            v.at(level) = vertex(i).v;
            seen |= 1 << ((atRight ? 1 : 0) + (atTop ? 2 : 0));
        }
        if (std::popcount(static_cast<unsigned>(seen)) != 3) {
            return false;
        }
        missing.at(half) = std::countr_zero(static_cast<unsigned>(~seen & 0xF));
    }
    return (missing[0] ^ missing[1]) == 3;
}

constexpr int EIGHT_SQUARES = 8;

/// How many of the eight squares from `squares` on are marked `marks`, from the first on.
int alikeSquares(const std::uint8_t* squares, std::uint8_t marks) {
    std::uint64_t word = 0;
    std::memcpy(&word, squares, sizeof word);
    const std::uint64_t differ = word ^ (std::uint64_t{0x0101010101010101} * marks);
    // The bytes of a word in memory order are its low bytes first.
    static_assert(std::endian::native == std::endian::little);
    return differ == 0 ? EIGHT_SQUARES : std::countr_zero(differ) / 8;
}

/// `markSquares`, inline in the loops that mark a box row by row, where a call for each run cost as much as the run.
[[gnu::always_inline]] inline void markRun(std::uint8_t* squares, std::size_t count, std::uint8_t bits,
                                           std::size_t room) {
    constexpr std::size_t EIGHT = sizeof(std::uint64_t);
    const std::uint64_t eightBits = std::uint64_t{0x0101010101010101} * bits;
    const auto markEight = [squares](std::size_t from, std::uint64_t marks) {
        std::uint64_t word = 0;
        std::memcpy(&word, squares + from, sizeof word);
        word |= marks;
        std::memcpy(squares + from, &word, sizeof word);
    };
    if (count >= EIGHT) {
        for (std::size_t column = 0; column + EIGHT < count; column += EIGHT) {
            markEight(column, eightBits);
        }
        markEight(count - EIGHT, eightBits);
        return;
    }
    if (room >= EIGHT) {
        // The bytes of a word in memory order are its low bytes first.
        static_assert(std::endian::native == std::endian::little);
        markEight(0, eightBits & ((std::uint64_t{1} << (count * 8)) - 1));
        return;
    }
    for (std::size_t column = 0; column < count; ++column) {
        squares[column] |= bits;
    }
}

} // namespace

void markSquares(std::uint8_t* squares, std::size_t count, std::uint8_t bits, std::size_t room) {
    markRun(squares, count, bits, room);
}

bool ScreenDamage::looksForMoves() const {
    long long changed = 0;
    for (const PixelBox& box : _boxes) {
        changed += box.area();
    }
    return mayLookForMoves(changed);
}

bool ScreenDamage::mayLookForMoves(long long changedPixels) const {
    // Only a frame that changed much of the screen is worth the search, as under a pan: not one in which a train
    // moves on by a pixel.
    return _movesPicture && changedPixels * LEAST_CHANGED_SHARE_DIVISOR >= screen().area();
}

void ScreenDamage::planMoves() {
    if (!looksForMoves()) {
        return;
    }
    // The last frame's draws may have been placed when it looked for moves too; they are placed first, so that this
    // frame's draws placed as they were can take their places over.
    for (std::size_t i = 0; i < _previousCount; ++i) {
        placeOnGrid(_previous[i], false);
    }
    for (std::size_t i = 0; i < _currentCount; ++i) {
        placeOnGrid(_current[i], true);
    }
    findOffsets();
    if (_offsets.empty()) {
        return;
    }
    _changed.assign(_boxes.begin(), _boxes.end());
    long long changed = 0;
    for (const PixelBox& box : _changed) {
        changed += box.area();
    }
    // The first try is by the first offsets; each after it by one of the candidates after them alone.
    const std::size_t first = _offsets.size();
    const std::size_t tries = std::min(MOST_OFFSETS_TRIED, _offsetCandidates.size() - first + 1);
    const auto offsetsOf = [this, first](std::size_t attempt) {
        if (attempt == 0) {
            _offsets.assign(_offsetCandidates.begin(), _offsetCandidates.begin() + static_cast<std::ptrdiff_t>(first));
        } else {
            _offsets.assign(1, _offsetCandidates[first - 1 + attempt]);
        }
    };
    std::size_t best = 0;
    long long leastRedrawn = 0;
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        offsetsOf(attempt);
        const long long redrawn = planMovesByOffsets();
        if (4 * redrawn <= 3 * changed) {
            return;
        }
        if (attempt == 0 || redrawn < leastRedrawn) {
            best = attempt;
            leastRedrawn = redrawn;
        }
    }
    if (best + 1 != tries) {
        offsetsOf(best);
        planMovesByOffsets();
    }
}

long long ScreenDamage::planMovesByOffsets() {
    _moves.clear();
    _boxes.clear();
    _tileColumns = (_width + MOVE_TILE_PIXELS - 1) / MOVE_TILE_PIXELS;
    _tileRows = (_height + MOVE_TILE_PIXELS - 1) / MOVE_TILE_PIXELS;
    _moveTiles.assign(static_cast<std::size_t>(_tileColumns) * static_cast<std::size_t>(_tileRows), 0);
    _lastMarked = {};
    _lastBuilt = {};
    markChanges();
    // A changed square is moved by the first offset under which nothing else changed in it, or drawn again.
    const auto choiceOf = [this](int column, int row) -> int {
        const std::uint8_t tile = _moveTiles[static_cast<std::size_t>(row) * _tileColumns + column];
        if ((tile & CHANGED_TILE) == 0) {
            return -1;
        }
        for (std::size_t i = 0; i < _offsets.size(); ++i) {
            if ((tile & (1U << i)) == 0) {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(_offsets.size());
    };
    // What is left to draw again after a move lies scattered, around what moved otherwise: fewer boxes around it
    // would take in much of what moved.
    _mostBoxes = MOST_BOXES_AFTER_MOVES;
    // A run to draw again that lies over one of the row below, as wide, grows it upwards: each box is then added once,
    // not once a row, and each add may join boxes in pairs.
    _openRuns.clear();
    _grownRuns.clear();
    for (int row = 0; row < _tileRows; ++row) {
        const std::size_t belowEnd = _openRuns.size();
        // Squares marked alike are chosen alike, and most runs are of squares marked alike.
        const std::uint8_t* tiles = &_moveTiles[static_cast<std::size_t>(row) * _tileColumns];
        for (int column = 0; column < _tileColumns;) {
            const int choice = choiceOf(column, row);
            int end = column + 1;
            while (end < _tileColumns) {
                if (tiles[end] == tiles[column]) {
                    // Eight squares at a time while they are marked as the first, as a pan's are for most of a row.
                    end += end + EIGHT_SQUARES <= _tileColumns ? alikeSquares(tiles + end, tiles[column]) : 1;
                } else if (choiceOf(end, row) == choice) {
                    ++end;
                } else {
                    break;
                }
            }
            const PixelBox run = PixelBox{column * MOVE_TILE_PIXELS, row * MOVE_TILE_PIXELS, end * MOVE_TILE_PIXELS,
                                          (row + 1) * MOVE_TILE_PIXELS}
                                     .intersected(screen());
            if (choice == static_cast<int>(_offsets.size())) {
                growOrOpen(run, belowEnd);
            } else if (choice >= 0) {
                const Offset& offset = _offsets[static_cast<std::size_t>(choice)];
                _moves.push_back({.dx = offset.dx, .dy = offset.dy, .box = run});
            }
            column = end;
        }
        // The runs of the row below that no run of this row grew are done.
        for (std::size_t i = 0; i < belowEnd; ++i) {
            if (_openRuns[i].top <= row * MOVE_TILE_PIXELS) {
                _grownRuns.push_back(_openRuns[i]);
            }
        }
        std::erase_if(_openRuns, [row](const PixelBox& run) { return run.top <= row * MOVE_TILE_PIXELS; });
    }
    _grownRuns.insert(_grownRuns.end(), _openRuns.begin(), _openRuns.end());
    long long redrawn = 0;
    for (const PixelBox& run : _grownRuns) {
        redrawn += run.area();
    }
    if (_grownRuns.size() > MOST_RUNS_IN_MANY_BOXES) {
        _mostBoxes = MOST_BOXES_AFTER_SCATTERED_MOVES;
    }
    // No two runs overlap, so until the boxes are joined each run is a box of its own as it stands.
    const std::size_t apart = _addsRunsApart ? std::min(_grownRuns.size(), _mostBoxes) : 0;
    _boxes.assign(_grownRuns.begin(), _grownRuns.begin() + static_cast<std::ptrdiff_t>(apart));
    for (std::size_t run = apart; run < _grownRuns.size(); ++run) {
        add(_grownRuns[run]);
    }
    _mostBoxes = MOST_BOXES;
    if (_moves.empty()) {
        _boxes.assign(_changed.begin(), _changed.end());
        redrawn = 0;
        for (const PixelBox& box : _changed) {
            redrawn += box.area();
        }
    }
    return redrawn;
}

void ScreenDamage::growOrOpen(const PixelBox& run, std::size_t belowEnd) {
    for (std::size_t i = 0; i < belowEnd; ++i) {
        PixelBox& below = _openRuns[i];
        if (below.left == run.left && below.right == run.right && below.top == run.bottom) {
            below.top = run.top;
            return;
        }
    }
    _openRuns.push_back(run);
}

void ScreenDamage::findOffsets() {
    _offsets.clear();
    _keptMatches.clear();
    _keptFirstMoves.clear();
    _keptMatchesOfSteps.assign(_steps.size(), {NO_RANK, NO_RANK});
    for (std::size_t step = 0; step < _steps.size(); ++step) {
        const auto [rankBefore, rankNow] = _steps[step];
        if (rankBefore == NO_RANK || rankNow == NO_RANK) {
            continue;
        }
        const Operation& before = _previous[rankBefore];
        const Operation& now = _current[rankNow];
        if (before.isClear || now.isClear || now.sameCornersAsBefore ||
            before.onGrid.size() != before.vertices.size() || now.onGrid.size() != now.vertices.size()) {
            continue;
        }
        // One triangle of each piece tells where the piece went.
        matchPieces(before, now, now.material.texture ? 6 : 3);
        keepMatchedPieces(step);
        FirstMove* const firstMoves =
            _matchesPiecesOnce ? _keptFirstMoves.data() + _keptMatchesOfSteps[step].first : nullptr;
        for (std::size_t match = 0; match < _matchedPieces.size(); ++match) {
            const auto [old, fresh] = _matchedPieces[match];
            const Vector2 from = before.onGrid[before.indices[old]];
            const Vector2 to = now.onGrid[now.indices[fresh]];
            const float dx = to.x - from.x;
            const float dy = to.y - from.y;
            if ((dx == 0 && dy == 0) || dx != std::floor(dx) || dy != std::floor(dy) ||
                std::abs(dx) >= static_cast<float>(_width) || std::abs(dy) >= static_cast<float>(_height)) {
                continue;
            }
            const bool moved = movedTriangle(before, old, now, fresh, dx, dy);
            if (firstMoves) {
                firstMoves[match] = moved ? FirstMove::Moved : FirstMove::NotMoved;
            }
            if (!moved) {
                continue;
            }
            BoxBuilder box;
            for (std::size_t corner = fresh; corner < fresh + 3; ++corner) {
                box.add(now.onGrid[now.indices[corner]]);
            }
            const long long pixels = box.build(screen()).area();
            const auto offset = std::ranges::find_if(_offsets, [&](const Offset& seen) {
                return seen.dx == static_cast<int>(dx) && seen.dy == static_cast<int>(dy);
            });
            if (offset != _offsets.end()) {
                offset->weight += pixels;
            } else if (_offsets.size() < MOST_OFFSETS_SEEN) {
                _offsets.push_back({.dx = static_cast<int>(dx), .dy = static_cast<int>(dy), .weight = pixels});
            }
        }
    }
    std::ranges::sort(_offsets, [](const Offset& a, const Offset& b) {
        return std::tie(b.weight, a.dx, a.dy) < std::tie(a.weight, b.dx, b.dy);
    });
    const long long least = screen().area() / LEAST_MOVED_SHARE_DIVISOR;
    std::erase_if(_offsets, [least](const Offset& offset) { return offset.weight < least; });
    // Under a pan the nearest planes step alike from frame to frame. A plane that they mostly cover may step a pixel
    // less than they do in one frame and outweigh them then, though a move by its step would leave most of what
    // changed to draw again: the offset by which the last frame moved is tried first.
    if (_lastMoveOffset) {
        const auto last = std::ranges::find_if(
            _offsets, [this](const Offset& offset) { return std::pair{offset.dx, offset.dy} == *_lastMoveOffset; });
        if (last != _offsets.end()) {
            std::rotate(_offsets.begin(), last, last + 1);
        }
    }
    _offsetCandidates.assign(_offsets.begin(), _offsets.end());
    if (_offsets.size() > MOST_OFFSETS) {
        _offsets.resize(MOST_OFFSETS);
    }
}

void ScreenDamage::markChanges() {
    const auto everyOffset = static_cast<std::uint8_t>((1U << _offsets.size()) - 1);
    const auto all = static_cast<std::uint8_t>(CHANGED_TILE | everyOffset);
    // What comes into view under each offset.
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        std::array<PixelBox, 4> strips{};
        const PixelBox kept = screen().intersected(shifted(screen(), _offsets[i].dx, _offsets[i].dy));
        for (std::size_t strip = 0; strip < around(screen(), kept, strips); ++strip) {
            markTiles(strips.at(strip), static_cast<std::uint8_t>(1U << i));
        }
    }
    for (std::size_t step = 0; step < _steps.size(); ++step) {
        const auto [rankBefore, rankNow] = _steps[step];
        const Operation* before = rankBefore != NO_RANK ? &_previous[rankBefore] : nullptr;
        const Operation* now = rankNow != NO_RANK ? &_current[rankNow] : nullptr;
        if (before && now && (before->isClear || now->isClear)) {
            // A clear fills the whole screen, moved or not.
            if (!(before->isClear && now->isClear && before->clearColor == now->clearColor)) {
                markTiles(screen(), all);
            }
            continue;
        }
        if (!before || !now || now->isClear || !sameMaterial(*before, *now) || before->viewport != now->viewport ||
            before->onGrid.size() != before->vertices.size() || now->onGrid.size() != now->vertices.size()) {
            for (const Operation* operation : {before, now}) {
                if (operation && operation->isClear && !operation->clearHidden) {
                    markTiles(screen(), all);
                } else if (operation && !operation->isClear) {
                    prepareMarks(*operation);
                    for (std::size_t first = 0; first + 3 <= operation->indices.size(); first += 3) {
                        markTriangle(*operation, first, all, operation == before);
                    }
                }
            }
            continue;
        }
        markChangedTriangles(*before, *now, step);
        markViewportEdges(now->viewport.intersected(screen()));
    }
}

void ScreenDamage::markViewportEdges(const PixelBox& viewport) {
    if (viewport == screen()) {
        return;
    }
    // A draw shows only within its viewport, which stays where it is as what it draws moves: moved by an offset, the
    // picture would bring in what lay outside the viewport, and carry out what the draw no longer shows.
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        const PixelBox moved = shifted(viewport, _offsets[i].dx, _offsets[i].dy);
        const PixelBox kept = viewport.intersected(moved);
        std::array<PixelBox, 4> strips{};
        for (const PixelBox& side : {viewport, moved}) {
            for (std::size_t strip = 0; strip < around(side, kept, strips); ++strip) {
                markTiles(strips.at(strip), static_cast<std::uint8_t>(1U << i));
            }
        }
    }
}

void ScreenDamage::markChangedTriangles(const Operation& before, const Operation& now, std::size_t step) {
    prepareMarks(before);
    prepareMarks(now);
    const auto all = static_cast<std::uint8_t>(CHANGED_TILE | ((1U << _offsets.size()) - 1));
    const bool textured = now.material.texture != nullptr;
    // A textured triangle moves alike only with the other half of its piece, as the rasteriser may fill the two as one
    // upright rectangle; in place, any triangle made of the same corners covers the same pixels the same way.
    const std::size_t indicesAPiece = textured ? 6 : 3;
    const auto markPiece = [&](const Operation& operation, std::size_t first, std::uint8_t bits) {
        for (std::size_t triangle = first; triangle < first + indicesAPiece; triangle += 3) {
            markTriangle(operation, triangle, bits, &operation == &before);
        }
    };
    // Pieces matched keep their order in both draws, so a pixel that only they reach sees the same fragments in the
    // same order, moved or not; the pieces between them are in only one of the two, and change what they reach.
    std::size_t nextOld = 0;
    std::size_t nextFresh = 0;
    // A draw that stands still, as the interface does under a pan, matches each of its pieces with itself, and each
    // stands where it stood: the search for matches and the comparison of every corner would find only that.
    if (standsStill(before, now)) {
        const std::size_t pieces = now.indices.size() / indicesAPiece * indicesAPiece;
        if (CHANGED_TILE != all) {
            const auto moved = static_cast<std::uint8_t>(all & ~CHANGED_TILE);
            for (std::size_t first = 0; first < pieces; first += indicesAPiece) {
                markPiece(before, first, moved);
                markPiece(now, first, moved);
            }
        }
        nextOld = pieces;
        nextFresh = pieces;
    }
    const std::span<const std::pair<std::size_t, std::size_t>> matched =
        nextOld == 0 ? matchedPiecesOf(before, now, indicesAPiece, step)
                     : std::span<const std::pair<std::size_t, std::size_t>>{};
    const FirstMove* const firstMoves = firstMovesOf(step);
    for (std::size_t match = 0; match < matched.size(); ++match) {
        const auto [old, fresh] = matched[match];
        for (; nextOld < old; nextOld += indicesAPiece) {
            markPiece(before, nextOld, all);
        }
        for (; nextFresh < fresh; nextFresh += indicesAPiece) {
            markPiece(now, nextFresh, all);
        }
        const FirstMove firstMove = firstMoves ? firstMoves[match] : FirstMove::NotLookedAt;
        if (const std::uint8_t alike = alikeBits(before, old, now, fresh, textured, firstMove); alike != all) {
            markPiece(before, old, static_cast<std::uint8_t>(all & ~alike));
            markPiece(now, fresh, static_cast<std::uint8_t>(all & ~alike));
        }
        nextOld = old + indicesAPiece;
        nextFresh = fresh + indicesAPiece;
    }
    for (; nextOld + 3 <= before.indices.size(); nextOld += 3) {
        markTriangle(before, nextOld, all, true);
    }
    for (; nextFresh + 3 <= now.indices.size(); nextFresh += 3) {
        markTriangle(now, nextFresh, all, false);
    }
}

std::uint8_t ScreenDamage::alikeBits(const Operation& before, std::size_t old, const Operation& now, std::size_t fresh,
                                     bool textured, FirstMove firstMove) const {
    // Its first corner tells by how much it may have moved: by one offset at most, or none.
    const std::uint32_t oldCorner = before.indices[old];
    const std::uint32_t freshCorner = now.indices[fresh];
    if (oldCorner >= before.onGrid.size() || freshCorner >= now.onGrid.size()) {
        return 0;
    }
    const float dx = now.onGrid[freshCorner].x - before.onGrid[oldCorner].x;
    const float dy = now.onGrid[freshCorner].y - before.onGrid[oldCorner].y;
    if (dx == 0 && dy == 0) {
        const bool still = movedTriangle(before, old, now, fresh, 0, 0) &&
                           (!textured || movedTriangle(before, old + 3, now, fresh + 3, 0, 0));
        return still ? CHANGED_TILE : 0;
    }
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        if (dx != static_cast<float>(_offsets[i].dx) || dy != static_cast<float>(_offsets[i].dy)) {
            continue;
        }
        const bool firstMoved = firstMove == FirstMove::NotLookedAt ? movedTriangle(before, old, now, fresh, dx, dy)
                                                                    : firstMove == FirstMove::Moved;
        // Moved so, the processor's rasteriser fills the piece as it did where it lay, as one upright rectangle or as
        // two triangles, each sampled from its own first column.
        const bool moved = firstMoved && (!textured || (movedTriangle(before, old + 3, now, fresh + 3, dx, dy) &&
                                                        (_movesTurnedPieces || fillsAsRectangle(now, fresh))));
        return moved ? static_cast<std::uint8_t>(1U << i) : 0;
    }
    return 0;
}

void ScreenDamage::keepMatchedPieces(std::size_t step) {
    if (!_matchesPiecesOnce) {
        return;
    }
    const std::size_t begin = _keptMatches.size();
    _keptMatches.insert(_keptMatches.end(), _matchedPieces.begin(), _matchedPieces.end());
    _keptFirstMoves.resize(_keptMatches.size(), FirstMove::NotLookedAt);
    _keptMatchesOfSteps[step] = {begin, _keptMatches.size()};
}

std::span<const std::pair<std::size_t, std::size_t>> ScreenDamage::matchedPiecesOf(const Operation& before,
                                                                                   const Operation& now,
                                                                                   std::size_t indicesAPiece,
                                                                                   std::size_t step) {
    // The offsets were found from the same two draws, matched the same way, unchanged since.
    if (_matchesPiecesOnce && step < _keptMatchesOfSteps.size()) {
        if (const auto [begin, end] = _keptMatchesOfSteps[step]; begin != NO_RANK) {
            return std::span(_keptMatches).subspan(begin, end - begin);
        }
    }
    matchPieces(before, now, indicesAPiece);
    return _matchedPieces;
}

const ScreenDamage::FirstMove* ScreenDamage::firstMovesOf(std::size_t step) const {
    if (!_matchesPiecesOnce || step >= _keptMatchesOfSteps.size() || _keptMatchesOfSteps[step].first == NO_RANK) {
        return nullptr;
    }
    return _keptFirstMoves.data() + _keptMatchesOfSteps[step].first;
}

void ScreenDamage::matchPieces(const Operation& before, const Operation& now, std::size_t step) {
    _matchedPieces.clear();
    const std::size_t oldCount = before.indices.size() / step;
    const std::size_t freshCount = now.indices.size() / step;
    std::size_t old = 0;
    std::size_t fresh = 0;
    while (old < oldCount && fresh < freshCount) {
        if (samePiece(before, old * step, now, fresh * step, step)) {
            _matchedPieces.emplace_back(old * step, fresh * step);
            ++old;
            ++fresh;
            continue;
        }
        // The nearest piece ahead in either draw that the other's next piece is: those before it in that draw
        // are in it alone.
        bool found = false;
        for (std::size_t skipped = 1; skipped <= MOST_PIECES_SKIPPED && !found; ++skipped) {
            if (old + skipped < oldCount && samePiece(before, (old + skipped) * step, now, fresh * step, step)) {
                old += skipped;
                found = true;
            } else if (fresh + skipped < freshCount &&
                       samePiece(before, old * step, now, (fresh + skipped) * step, step)) {
                fresh += skipped;
                found = true;
            }
        }
        if (!found) {
            ++old;
            ++fresh;
        }
    }
}

void ScreenDamage::prepareMarks(const Operation& operation) const {
    const std::pair<int, bool> under{_tileColumns, _tightBoxes};
    operation.holdsSeldom = true;
    if (operation.triangleMarks.size() != operation.indices.size() / 3 || operation.marksFoundUnder != under) {
        operation.triangleMarks.assign(operation.indices.size() / 3, {});
        operation.squareRuns.clear();
        operation.marksFoundUnder = under;
    }
}

void ScreenDamage::markTriangle(const Operation& operation, std::size_t firstIndex, std::uint8_t bits, bool lastFrame) {
    if (operation.hiddenCount > 0 && operation.hidden[firstIndex / 3]) {
        return;
    }
    // A draw of the last frame was marked as this one is when its own frame planned its moves, from the same corners
    // under the same covers.
    Operation::TriangleMarks& marks = operation.triangleMarks[firstIndex / 3];
    if (!marks.boxKnown) {
        const std::uint32_t* corners = operation.indices.data() + firstIndex;
        const std::size_t placed = operation.onGrid.size();
        marks.box = operation.bounds;
        if (corners[0] < placed && corners[1] < placed && corners[2] < placed) {
            BoxBuilder builder;
            builder.add(operation.onGrid[corners[0]]);
            builder.add(operation.onGrid[corners[1]]);
            builder.add(operation.onGrid[corners[2]]);
            // The two halves of an upright rectangle lie in the same box: the second marks what the first did, and
            // needs its box built no more than it needs it marked.
            BuiltBox& built = _lastBuilt[lastFrame ? 1 : 0];
            if (built.operation != &operation || built.extents != builder.extents()) {
                built = {.operation = &operation,
                         .extents = builder.extents(),
                         .box = builder.build(operation.bounds, _tightBoxes)};
            }
            marks.box = built.box;
        }
        marks.boxKnown = true;
    }
    const PixelBox box = marks.box;
    if (box.isEmpty()) {
        return;
    }
    MarkedTriangle& marked = _lastMarked[lastFrame ? 1 : 0];
    const MarkedTriangle now{.operation = &operation, .box = box, .bits = bits};
    if (marked == now) {
        return;
    }
    marked = now;
    if (!lastFrame) {
        markShownTiles(operation, box, bits, marks);
        return;
    }
    if ((bits & CHANGED_TILE) != 0) {
        markShownTiles(operation, box, CHANGED_TILE, marks);
    }
    const auto everyOffset = static_cast<std::uint8_t>((1U << _offsets.size()) - 1);
    if ((bits & everyOffset) == 0) {
        return;
    }
    // What the last frame showed shows moved by each offset where the picture is taken from it so.
    findShownRuns(operation, box);
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        const auto bit = static_cast<std::uint8_t>(1U << i);
        if ((bits & bit) == 0) {
            continue;
        }
        for (const PixelBox& run : _shownRuns) {
            markTiles(shifted(run, _offsets[i].dx, _offsets[i].dy), bit);
        }
    }
}

void ScreenDamage::markShownTiles(const Operation& operation, const PixelBox& box, std::uint8_t bits,
                                  Operation::TriangleMarks& marks) {
    static_assert(MOVE_TILE_PIXELS == 2 * TILE_PIXELS);
    if (operation.coveredAfter.empty() || operation.coveredAfter.size() != _covered.size() ||
        box.area() <= LEAST_CUT_PIXELS) {
        markTiles(box, bits);
        return;
    }
    std::uint8_t* const squaresOfRows = _moveTiles.data();
    if (marks.runsKnown) {
        for (std::uint32_t run = marks.runsBegin; run < marks.runsEnd; ++run) {
            const Operation::SquareRun& kept = operation.squareRuns[run];
            markRun(squaresOfRows + kept.at, kept.count, bits, kept.room);
        }
        return;
    }
    marks.runsBegin = static_cast<std::uint32_t>(operation.squareRuns.size());
    // A square shows some of the box where one of the tiles of the box that it holds shows, two rows of two.
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    const int firstRow = box.bottom / TILE_PIXELS;
    const int lastRow = (box.top - 1) / TILE_PIXELS;
    const TilesOfWords tiles(firstColumn, lastColumn);
    constexpr std::uint64_t EVEN_TILES = 0x5555555555555555;
    // Held apart from the members: the squares are bytes, which the compiler must take to overlap anything.
    const std::uint64_t* const covered = operation.coveredAfter.data();
    const std::size_t wordsPerRow = _coveredWordsPerRow;
    const auto tileColumns = static_cast<std::size_t>(_tileColumns);
    std::vector<Operation::SquareRun>& kept = operation.squareRuns;
    // A run's place and room are kept in as few bytes as the squares of any screen need.
    const bool keeps = tileColumns <= std::numeric_limits<std::uint16_t>::max() &&
                       _moveTiles.size() <= std::numeric_limits<std::uint32_t>::max();
    const std::uint64_t* lower = covered + static_cast<std::size_t>(firstRow) * wordsPerRow;
    std::size_t rowStart = static_cast<std::size_t>(firstRow / 2) * tileColumns;
    // From an odd row, the pair that it ends; then a pair of rows at a time, a row of squares.
    for (int row = firstRow; row <= lastRow; rowStart += tileColumns) {
        const std::uint64_t* upper = row % 2 == 0 && row < lastRow ? lower + wordsPerRow : lower;
        for (int word = tiles.firstWord(); word <= tiles.lastWord(); ++word) {
            const std::uint64_t shown = ~(lower[word] & upper[word]) & tiles.of(word);
            // Both tiles of a pair where either shows, so that runs of pairs are runs of squares.
            std::uint64_t pairs = (shown | (shown >> 1)) & EVEN_TILES;
            pairs |= pairs << 1;
            while (pairs != 0) {
                const auto from = static_cast<unsigned>(std::countr_zero(pairs));
                const auto tilesOfRun = static_cast<unsigned>(std::countr_one(pairs >> from));
                const std::size_t column = static_cast<std::size_t>(word) * (WORD_BITS / 2) + from / 2;
                markRun(squaresOfRows + rowStart + column, tilesOfRun / 2, bits, tileColumns - column);
                if (keeps) {
                    kept.push_back({.at = static_cast<std::uint32_t>(rowStart + column),
                                    .count = static_cast<std::uint16_t>(tilesOfRun / 2),
                                    .room = static_cast<std::uint16_t>(tileColumns - column)});
                }
                // Adding its lowest bit carries through the lowest run and clears it.
                pairs &= pairs + (pairs & (~pairs + 1));
            }
        }
        const int next = row / 2 * 2 + 2;
        lower += static_cast<std::size_t>(next - row) * wordsPerRow;
        row = next;
    }
    marks.runsEnd = static_cast<std::uint32_t>(kept.size());
    marks.runsKnown = keeps;
}

void ScreenDamage::findShownRuns(const Operation& operation, const PixelBox& box) {
    // Only where it shows in its own frame: what opaque draws after it hide, it changes nothing of, as the sky
    // behind the hills, which stands still as the hills pan.
    _shownRuns.clear();
    // A small one is marked whole: finding what shows of it would cost more than it spares.
    if (operation.coveredAfter.empty() || operation.coveredAfter.size() != _covered.size() ||
        box.area() <= LEAST_CUT_PIXELS) {
        _shownRuns.push_back(box);
        return;
    }
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    const TilesOfWords tiles(firstColumn, lastColumn);
    const std::uint64_t* below = nullptr;
    // The runs of the row below, which a row whose tiles show alike grows upwards instead of adding its own.
    std::size_t belowFirst = 0;
    for (int row = box.bottom / TILE_PIXELS; row <= (box.top - 1) / TILE_PIXELS; ++row) {
        const std::uint64_t* words = &operation.coveredAfter[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        const int rowTop = std::min((row + 1) * TILE_PIXELS, box.top);
        bool alike = below != nullptr;
        for (int word = tiles.firstWord(); word <= tiles.lastWord() && alike; ++word) {
            alike = ((words[word] ^ below[word]) & tiles.of(word)) == 0;
        }
        below = words;
        if (alike) {
            for (std::size_t i = belowFirst; i < _shownRuns.size(); ++i) {
                _shownRuns[i].top = rowTop;
            }
            continue;
        }
        belowFirst = _shownRuns.size();
        // Runs of tiles alike, a word at a time.
        const auto runFrom = [&](int column, bool covered) {
            while (column <= lastColumn) {
                const int bit = column % WORD_BITS;
                const std::uint64_t word = (covered ? ~words[column / WORD_BITS] : words[column / WORD_BITS]) >> bit;
                const int alikeTiles = std::min(std::countr_zero(word), WORD_BITS - bit);
                column += alikeTiles;
                if (alikeTiles < WORD_BITS - bit) {
                    break;
                }
            }
            return std::min(column, lastColumn + 1);
        };
        for (int column = firstColumn; column <= lastColumn;) {
            const int shownFrom = runFrom(column, true);
            if (shownFrom > lastColumn) {
                break;
            }
            const int shownTo = runFrom(shownFrom, false);
            _shownRuns.push_back(
                PixelBox{shownFrom * TILE_PIXELS, row * TILE_PIXELS, shownTo * TILE_PIXELS, (row + 1) * TILE_PIXELS}
                    .intersected(box));
            column = shownTo;
        }
    }
}

void ScreenDamage::markTiles(const PixelBox& box, std::uint8_t bit) {
    const PixelBox inside = box.intersected(screen());
    if (inside.isEmpty()) {
        return;
    }
    const auto tileColumns = static_cast<std::size_t>(_tileColumns);
    const auto firstColumn = static_cast<std::size_t>(inside.left / MOVE_TILE_PIXELS);
    const auto count = static_cast<std::size_t>((inside.right - 1) / MOVE_TILE_PIXELS) - firstColumn + 1;
    const int lastRow = (inside.top - 1) / MOVE_TILE_PIXELS;
    std::uint8_t* squares = _moveTiles.data() + firstColumn;
    for (int row = inside.bottom / MOVE_TILE_PIXELS; row <= lastRow; ++row) {
        markRun(squares + static_cast<std::size_t>(row) * tileColumns, count, bit, tileColumns - firstColumn);
    }
}

} // namespace duzeva::host
