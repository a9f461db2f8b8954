#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

namespace duzeva::host {

namespace {

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
    return hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
}

/// The kind of every clear; a draw's is found from what it is made with.
constexpr std::uint64_t CLEAR_KIND = 1;

/// Each record keeps the room of the largest draw made in its place, and the screens over the station make their
/// large draws in other places than the station does, so that after a dozen of them both frames' records have room
/// for some 40,000 corners, and the station gives 4,000 to 5,000 a frame. Room for more than twice the corners of the
/// last two frames, and `SPARE_CORNERS` more, over this many finished frames in a row is given back.
constexpr int FRAMES_OVER_ROOM = 3;
constexpr std::size_t ROOM_SHARE = 2;
constexpr std::size_t SPARE_CORNERS = 16'384;
/// The strip parts that no cover holds any longer, found as pieces stop and move again, are let go once they are
/// more than those held and this many: a few thousand bytes.
constexpr std::size_t STRIP_PARTS_LET_GO_PAST = 1024;

/// Gives back a list's room beyond twice what it holds, or beyond a few where it holds nothing, keeping what it holds.
template <class T>
void keepRoomToGrow(std::vector<T>& list) {
    constexpr std::size_t FEW = 16;
    const std::size_t room = std::max(2 * list.size(), FEW);
    if (list.capacity() <= room) {
        return;
    }
    std::vector<T> kept;
    kept.reserve(room);
    kept.assign(list.begin(), list.end());
    list.swap(kept);
}

std::uint64_t kindOf(const Material& material, const PixelBox& viewport) {
    std::uint64_t kind = mixed(0, static_cast<std::uint64_t>(material.shader));
    kind = mixed(kind, reinterpret_cast<std::uintptr_t>(material.texture.get()));
    kind = mixed(kind, static_cast<std::uint64_t>(material.sourceBlend));
    kind = mixed(kind, static_cast<std::uint64_t>(material.destinationBlend));
    kind = mixed(kind, material.readsOnlyOpaque ? 1 : 0);
    for (const int side : {viewport.left, viewport.bottom, viewport.right, viewport.top}) {
        kind = mixed(kind, static_cast<std::uint32_t>(side));
    }
    return kind;
}

} // namespace

void ScreenDamage::beginFrame(int width, int height) {
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        _forgotten = true;
    }
    _currentWrittenOver = std::max(_currentWrittenOver, _currentCount);
    _currentCount = 0;
    _recordedCorners = 0;
}

ScreenDamage::Operation& ScreenDamage::nextOperation() {
    // The records and their storage are kept from frame to frame, so that recording allocates nothing once warm.
    if (_currentCount == _current.size()) {
        _current.emplace_back();
    }
    return _current[_currentCount++];
}

void ScreenDamage::recordClear(const Color& color) {
    Operation& operation = nextOperation();
    operation.isClear = true;
    operation.kind = CLEAR_KIND;
    operation.clearColor = color;
    operation.material = {};
    operation.vertices.clear();
    operation.indices.clear();
    operation.tints = {};
    operation.placedCorners.clear();
    operation.placedAsThere = false;
    operation.hiddenCount = 0;
    operation.hiddenTakenFrom = NO_RANK;
    operation.boxesFound = {};
    // The record may hold a draw of an earlier frame, whose covers would otherwise be gathered as the clear's.
    operation.opaqueBoxes.clear();
    operation.opaqueArea = 0;
    operation.opaqueBoxesAsIn = NO_RANK;
    operation.stripCovers.clear();
    operation.stripCoversFound = false;
    operation.clearHidden = false;
    operation.coveredAfter = {};
    operation.cornersComparedWith = NO_RANK;
    operation.cornersName = 0;
    operation.changesCut.clear();
    operation.triangleMarks.clear();
    operation.bounds = screen();
}

void ScreenDamage::recordDraw(const Material& material, const Matrix4& projection, const PixelBox& viewport,
                              std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                              std::uint64_t name) {
    Operation& operation = nextOperation();
    _recordedCorners += vertices.size();
    operation.isClear = false;
    operation.kind = kindOf(material, viewport);
    operation.clearHidden = false;
    operation.coveredAfter = {};
    operation.coversTiles = true;
    operation.coversStillFor = 0;
    operation.material = material;
    const Texture* texture = material.texture.get();
    operation.textureRevision = texture ? texture->revision() : 0;
    operation.wrap = texture ? texture->wrap() : TextureWrap::Clamp;
    operation.filter = texture ? texture->filter() : TextureFilter::Bilinear;
    operation.projection = projection;
    operation.viewport = viewport;
    operation.hiddenCount = 0;
    operation.hiddenTakenFrom = NO_RANK;
    operation.boxesFound = {};
    operation.stripCoversFound = false;
    operation.pairChangesFound = false;
    operation.pairBlocks.clear();
    if (operation.pairsIndexed) {
        operation.pairsByPlace.forget();
        operation.pairsIndexed = false;
    }
    operation.pairReadings.clear();
    operation.triangleBoxes.clear();
    if (operation.holdsSeldom) {
        operation.changesCut.clear();
        operation.nextChangeCut = 0;
        operation.nextCutAsBefore = 0;
        // Placed only for a frame that looks for moves, as few do.
        operation.onGrid.clear();
        operation.triangleMarks.clear();
        operation.holdsSeldom = false;
    }
    // Most draws are paired with the draw in their place of the last frame, and most of those are made of the same
    // corners: compared now, while the corners given are in the nearer caches, and placed as that draw's were.
    const std::size_t rank = _currentCount - 1;
    const Operation* inPlace = rank < _previousCount && !_previous[rank].isClear ? &_previous[rank] : nullptr;
    operation.cornersComparedWith = inPlace ? rank : NO_RANK;
    // A name given again is given only to the same corners and indices, so the last frame's, by then mostly out of
    // the caches, are not read.
    const bool namedAsThere = name != 0 && inPlace && inPlace->cornersName == name;
    operation.cornersSameThere = inPlace && (namedAsThere || (sameCornerBits(inPlace->vertices, vertices) &&
                                                              std::ranges::equal(inPlace->indices, indices)));
    operation.cornersName = name;
    // This record holds the draw of the frame before last in its place. Where the last frame's draw there was the
    // same as that one, and this one is the same again, as most of a still screen's are, it holds these corners
    // already, and placed as the last frame's were where that one took them over from it.
    const bool heldThere = operation.cornersSameThere && rank >= _currentWrittenOver && inPlace->cornersSameThere &&
                           inPlace->cornersComparedWith == rank;
    // The same bits have the same tints.
    operation.tints = operation.cornersSameThere ? inPlace->tints : CornerTints::of(vertices);
    if (!heldThere) {
        const std::size_t roomBefore = operation.vertices.capacity();
        operation.vertices.assign(vertices.begin(), vertices.end());
        _cornersRoom += operation.vertices.capacity() - roomBefore;
        operation.indices.assign(indices.begin(), indices.end());
    }
    const PixelBox within = viewport.intersected(screen());
    operation.boundsWithin = within;
    operation.boundsTight = _tightBoxes;
    if (operation.cornersSameThere && inPlace->projection == projection && inPlace->viewport == viewport &&
        inPlace->boundsWithin == within && inPlace->boundsTight == _tightBoxes) {
        if (!(heldThere && inPlace->placedAsThere)) {
            operation.placedCorners.assign(inPlace->placedCorners.begin(), inPlace->placedCorners.end());
        }
        operation.bounds = inPlace->bounds;
        operation.placedAsThere = true;
    } else {
        operation.placedAsThere = false;
        operation.placedCorners.resize(vertices.size());
        BoxBuilder box;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            operation.placedCorners[i] = placed(vertices[i], projection, viewport);
            box.add(operation.placedCorners[i]);
        }
        // A disposed texture draws nothing, but it still differs from what was drawn in its place.
        operation.bounds = box.build(within, _tightBoxes);
    }
}

void ScreenDamage::placeOnGrid(Operation& operation, bool thisFrame) const {
    if (!_movesPicture || operation.isClear || operation.onGrid.size() == operation.vertices.size()) {
        return;
    }
    // Placed as the draw in its place was, to the bit, it lies on the grid where that one does: most of a pan's
    // interface stands still.
    if (thisFrame && operation.placedAsThere && operation.cornersComparedWith < _previousCount) {
        const Operation& there = _previous[operation.cornersComparedWith];
        if (there.onGrid.size() == operation.vertices.size()) {
            operation.holdsSeldom = true;
            operation.onGrid.assign(there.onGrid.begin(), there.onGrid.end());
            return;
        }
    }
    // As the processor's rasteriser places them.
    const auto snapped = [](float pixels) {
        return roundedHalfAway(std::clamp(pixels, -FAR_GRID_PIXELS, FAR_GRID_PIXELS) * GRID_STEPS) / GRID_STEPS;
    };
    operation.holdsSeldom = true;
    operation.onGrid.resize(operation.vertices.size());
    for (std::size_t i = 0; i < operation.vertices.size(); ++i) {
        const Vector2 point = operation.placedCorners[i];
        operation.onGrid[i] = {snapped(point.x), snapped(point.y)};
    }
}

bool ScreenDamage::shows(const Texture* texture) const {
    return std::ranges::any_of(operations(),
                               [texture](const Operation& operation) { return operation.material.texture == texture; });
}

std::span<const PixelBox> ScreenDamage::finishFrame() {
    try {
        compareWithLastFrame();
    } catch (...) {
        // Left partway, this frame's records are half found, and the last frame's may have lent it the copies of
        // what covered their draws, which the next frame would write over: it is compared with neither.
        _forgotten = true;
        _previousCount = 0;
        _lastFrameCoversGathered = false;
        throw;
    }
    _lastMoveOffset.reset();
    if (!_moves.empty()) {
        _lastMoveOffset = std::pair{_moves.front().dx, _moves.front().dy};
    }
    _lastFoundHidden = _findsHidden;
    std::swap(_current, _previous);
    _currentWrittenOver = 0;
    std::swap(_coverCopies, _lastCoverCopies);
    _lastFrameCoversGathered = false;
    std::swap(_stripCovers, _lastStripCovers);
    _stripCovers.clear();
    _stripsAskedOf = nullptr;
    _countBeforeLast = std::exchange(_previousCount, std::exchange(_currentCount, 0));
    if (_stripParts.size() > 2 * _stripPartsHeld + STRIP_PARTS_LET_GO_PAST) {
        letGoOfStripParts();
    }
    // The frame before last is done with, and its records wait for reuse. They let go of their pictures now: one
    // beyond the draws of every later frame would hold its picture as long as the device lives, across games.
    for (Operation& stale : _current) {
        stale.material.texture = nullptr;
    }
    letGoOfSpareRoom();
    return _boxes;
}

void ScreenDamage::letGoOfSpareRoom() {
    const std::size_t used = _recordedCorners + std::exchange(_lastCorners, _recordedCorners);
    _framesOverRoom = _cornersRoom > ROOM_SHARE * used + SPARE_CORNERS ? _framesOverRoom + 1 : 0;
    if (_framesOverRoom < FRAMES_OVER_ROOM) {
        return;
    }
    _framesOverRoom = 0;
    // A record past the draws of the last frame and of the one before it is written whole before it is read again.
    const std::size_t held = std::max(_previousCount, _countBeforeLast);
    for (std::vector<Operation>* records : {&_current, &_previous}) {
        if (records->size() > held) {
            records->resize(held);
        }
        for (Operation& operation : *records) {
            keepRoomToGrow(operation.vertices);
            keepRoomToGrow(operation.indices);
            keepRoomToGrow(operation.placedCorners);
            keepRoomToGrow(operation.hidden);
            keepRoomToGrow(operation.pairChanges);
            keepRoomToGrow(operation.pairReadings);
            keepRoomToGrow(operation.triangleBoxes);
            keepRoomToGrow(operation.pairBlocks);
            keepRoomToGrow(operation.changesCut);
            keepRoomToGrow(operation.shownIndices);
            keepRoomToGrow(operation.opaqueBoxes);
            keepRoomToGrow(operation.stripCovers);
            keepRoomToGrow(operation.onGrid);
            keepRoomToGrow(operation.triangleMarks);
            keepRoomToGrow(operation.squareRuns);
        }
    }
    _cornersRoom = 0;
    for (const std::vector<Operation>* records : {&_current, &_previous}) {
        for (const Operation& operation : *records) {
            _cornersRoom += operation.vertices.capacity();
        }
    }
}

void ScreenDamage::compareWithLastFrame() {
    _boxes.clear();
    _changesWereCut = false;
    _changedPairs.clear();
    pairDraws();
    findSameCorners();
    if (_findsHidden) {
        findHidden();
    }
    _moves.clear();
    if (std::exchange(_forgotten, false)) {
        add(screen());
        return;
    }
    _changes.clear();
    _lastChangesAdded.fill(PixelBox{});
    _lastChangesCut.fill(Change{});
    _changesBound = {};
    _boxesChangesLater = _cutsChanges && _boxesOnlyForMoves;
    for (const auto& [before, now] : _steps) {
        if (before == NO_RANK) {
            addEachShown(_current[now]);
        } else if (now == NO_RANK) {
            addEachShown(_previous[before]);
        } else {
            compare(_previous[before], _current[now]);
        }
    }
    // What changed, as it stands, tells only whether the frame looks for moves, which a frame that changed less
    // than half of the screen, in boxes that lie in the one around all that changed, does not.
    if (std::exchange(_boxesChangesLater, false) && mayLookForMoves(_changesBound.area())) {
        _lastChangesAdded.fill(PixelBox{});
        for (const Change& change : _changes) {
            addOnce(change.box);
        }
    }
    // Under a pan nearly every triangle changed, and cutting each costs more than it spares: the moves take the
    // most of it.
    const bool cut = _cutsChanges && !looksForMoves();
    if (cut) {
        cutChanges();
    }
    planMoves();
    // A frame that changed as much but moved nothing by whole pixels, as a far plane floating by a fraction of a pixel
    // under nearer ones that hide most of it, is cut as any other: its boxes would otherwise hold all of the plane.
    if (_cutsChanges && !cut && _moves.empty()) {
        cutChanges();
    }
}

void ScreenDamage::compare(const Operation& before, const Operation& now) {
    if (!now.sameStateAsBefore) {
        addEachShown(before);
        addEachShown(now);
        return;
    }
    // Each triangle is made of the same corners in both.
    if (now.isClear || (now.sameCornersAsBefore && now.indicesInRange)) {
        return;
    }
    // Two triangles made of the same corners cover the same pixels the same way.
    const auto sameTriangle = [&before, &now](std::size_t oldFirst, std::size_t freshFirst) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t old = before.indices[oldFirst + corner];
            const std::uint32_t fresh = now.indices[freshFirst + corner];
            if (old >= before.vertices.size() || fresh >= now.vertices.size() ||
                !(before.vertices[old] == now.vertices[fresh])) {
                return false;
            }
        }
        return true;
    };
    const std::size_t beforeEnd = before.indices.size() / 3 * 3;
    const std::size_t nowEnd = now.indices.size() / 3 * 3;
    const std::size_t common = std::min(beforeEnd, nowEnd);
    // The triangles are compared in their places from the first. Where one draw holds more, those from the last of
    // each that are made of the same corners are taken as the same too, and those between are compared in their
    // places from the first: each triangle taken as the same keeps its place in the order against every other one
    // taken so, and the rest count as changed, so a pixel that none of the rest reaches sees the same fragments in the
    // same order.
    std::size_t head = 0;
    std::size_t tail = 0;
    if (_alignsTriangles && beforeEnd != nowEnd) {
        while (head < common && sameTriangle(head, head)) {
            head += 3;
        }
        while (tail < common - head && sameTriangle(beforeEnd - 3 - tail, nowEnd - 3 - tail)) {
            tail += 3;
        }
    }
    for (std::size_t first = head; first < common - tail; first += 3) {
        if (!sameTriangle(first, first)) {
            addTriangle(before, first);
            addTriangle(now, first);
            notePairChanged(before, now, first, {head, common - tail});
        }
    }
    // The processor's device fills two triangles that follow each other as one upright rectangle where they make
    // one, which may differ by a bit from filling each alone. Where the ends meet, the shorter draw sets the last
    // triangle compared in place beside the first from the last, which the longer one holds apart, as the two halves
    // of a rectangle with a quad put between them: where their boxes overlap, as two halves' do, both count as changed.
    const std::size_t meet = common - tail;
    if (tail > 0 && meet > 0) {
        const Operation& shorter = beforeEnd < nowEnd ? before : now;
        const std::optional<PixelBox> last = triangleBox(shorter, meet - 3);
        const std::optional<PixelBox> next = triangleBox(shorter, meet);
        if (!last || !next || last->intersects(*next)) {
            addTriangle(before, meet - 3);
            addTriangle(now, meet - 3);
            addTriangle(before, beforeEnd - tail);
            addTriangle(now, nowEnd - tail);
        }
    }
    for (std::size_t first = common - tail; first < beforeEnd - tail; first += 3) {
        addTriangle(before, first);
    }
    for (std::size_t first = common - tail; first < nowEnd - tail; first += 3) {
        addTriangle(now, first);
    }
}

void ScreenDamage::notePairChanged(const Operation& before, const Operation& now, std::size_t first,
                                   std::pair<std::size_t, std::size_t> inPlace) {
    if (!_cutsChanges) {
        return;
    }
    // Pictures come as pairs of triangles, six indices each; both halves of one that moved differ. Only a pair whose
    // two halves were both compared in place is one picture in both frames. A few hundred are plenty: a pan's
    // thousands are moved, not cut.
    const std::size_t pair = first - first % 6;
    if (pair < inPlace.first || pair + 6 > inPlace.second) {
        return;
    }
    if (_changedPairs.size() < MOST_CHANGED_PAIRS &&
        (_changedPairs.empty() || _changedPairs.back().now != &now || _changedPairs.back().first != pair)) {
        _changedPairs.push_back({.before = &before, .now = &now, .first = pair});
    }
}

void ScreenDamage::addShown(const Operation& operation) {
    if (operation.clearHidden) {
        return;
    }
    if (operation.hiddenCount == 0) {
        addChange(nullptr, operation.bounds);
        return;
    }
    for (std::size_t first = 0; first + 3 <= operation.indices.size(); first += 3) {
        addTriangle(operation, first);
    }
}

void ScreenDamage::addEachShown(const Operation& operation) {
    if (!_eachTriangle || operation.isClear) {
        addShown(operation);
        return;
    }
    for (std::size_t first = 0; first + 3 <= operation.indices.size(); first += 3) {
        addTriangle(operation, first);
    }
}

PixelBox viewportPixels(const Rect& viewport) {
    const auto rounded = [](float value) {
        return std::isnan(value) ? 0.0 : std::clamp(std::round(static_cast<double>(value)), -FAR, FAR);
    };
    const auto edge = [](double value) { return static_cast<int>(std::min(value, FAR)); };
    const double left = rounded(viewport.x);
    const double bottom = rounded(viewport.y);
    return {edge(left), edge(bottom), edge(left + std::max(rounded(viewport.width), 0.0)),
            edge(bottom + std::max(rounded(viewport.height), 0.0))};
}

} // namespace duzeva::host
