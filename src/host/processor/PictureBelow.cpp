#include "host/processor/PictureBelow.h"

#include "host/processor/Rasteriser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

namespace duzeva::host {

namespace {

/// A copy taken below this rank would stand for no more than the clear at the bottom of the frame.
constexpr std::size_t LEAST_RANK = 2;
/// At most this many parts are kept; the smallest go first. A frame draws again at most a few dozen boxes.
constexpr std::size_t MOST_PARTS = 64;
/// A part is cut into at most this many pieces, and a box starts from the copy with at most this many drawn anew,
/// and only where the copy holds at least half of it: each piece makes the draws below the rank again, each with its
/// own scissor.
constexpr std::size_t MOST_PIECES = 8;

/// Whether the draw at `rank` may show otherwise than the one in its place in the frame before: the copy stands for the
/// draws below a place of the order, so one compared with a draw of another place differs, however alike the two.
bool mayDiffer(const ScreenDamage::Operation& operation, std::size_t rank) {
    if (operation.rankBefore != rank || !operation.sameStateAsBefore) {
        return true;
    }
    if (operation.isClear) {
        return false;
    }
    return !operation.sameCornersAsBefore || (operation.material.texture && operation.material.texture->isDisposed());
}

bool placedBefore(const PixelBox& a, const PixelBox& b) {
    return std::tie(a.left, a.bottom, a.right, a.top) < std::tie(b.left, b.bottom, b.right, b.top);
}

std::size_t rowBytes(const PixelBox& box) {
    return 4 * static_cast<std::size_t>(box.right - box.left);
}

std::ptrdiff_t firstOf(const PixelBox& box, int y, int width) {
    return static_cast<std::ptrdiff_t>(y) * width + box.left;
}

} // namespace

void PictureBelow::forget() {
    _parts.clear();
    _pixels = std::vector<std::uint32_t>();
}

void PictureBelow::follow(std::span<const ScreenDamage::Operation> frame,
                          std::span<const ScreenDamage::Operation> before, int width, int height, bool keeps) {
    const bool sameSize = width == _width && height == _height;
    _width = width;
    _height = height;
    // The bounds of the frame before last are done with, and take this frame's, in one walk over its draws.
    _boundsBefore.clear();
    _differing.clear();
    for (std::size_t rank = 0; rank < frame.size(); ++rank) {
        const ScreenDamage::Operation& operation = frame[rank];
        _boundsBefore.push_back(operation.bounds);
        if (mayDiffer(operation, rank)) {
            _differing.push_back(rank);
        }
    }
    if (!sameSize) {
        forget();
    } else if (!keeps) {
        _parts.clear();
    } else if (!_parts.empty()) {
        findCoversGone(frame, before);
        cutWhatChanged(frame);
    }
    std::swap(_boundsBefore, _bounds);
}

void PictureBelow::addCovers(const ScreenDamage::Operation& operation, std::vector<PixelBox>& into) const {
    if (operation.isClear) {
        into.push_back({0, 0, _width, _height});
        return;
    }
    for (const PixelBox& opaque : operation.opaqueBoxes) {
        if (!opaque.isEmpty()) {
            into.push_back(opaque);
        }
    }
}

void PictureBelow::findCoversGone(std::span<const ScreenDamage::Operation> frame,
                                  std::span<const ScreenDamage::Operation> before) {
    // A draw made as in the last frame covers what it covered then. Of the others, what one covered then may now be
    // covered by one in another place of the order, as when a puff of smoke comes or goes between them. Only those
    // are looked at, in both frames' records: idle, a few of some 700 covers a frame.
    _gone.clear();
    for (const std::size_t rank : _differing) {
        if (rank < before.size()) {
            addCovers(before[rank], _gone);
        }
    }
    for (std::size_t rank = frame.size(); rank < before.size(); ++rank) {
        addCovers(before[rank], _gone);
    }
    if (_gone.empty()) {
        return;
    }
    _came.clear();
    for (const std::size_t rank : _differing) {
        addCovers(frame[rank], _came);
    }
    std::ranges::sort(_gone, placedBefore);
    std::ranges::sort(_came, placedBefore);
    std::vector<PixelBox>& left = _changed;
    left.clear();
    std::ranges::set_difference(_gone, _came, std::back_inserter(left), placedBefore);
    // A cover that moved by a pixel, as a drifting cloud's opaque inside does, left uncovered only what lies outside
    // where it and the others lie now: whatever a cover of this frame paints, its draw paints over the copy, or, below
    // the copy's rank, differs and is cut out of it all the same.
    _gone.clear();
    for (const PixelBox& gone : left) {
        _pieces.assign(1, gone);
        if (!takeOut(_came, _pieces)) {
            _pieces.assign(1, gone);
        }
        _gone.insert(_gone.end(), _pieces.begin(), _pieces.end());
    }
}

void PictureBelow::cutWhatChanged(std::span<const ScreenDamage::Operation> frame) {
    // Idle, a few of a frame's thousand draws differ, and each part asks only of those below its rank.
    _cut.clear();
    for (const Part& part : _parts) {
        if (part.rank > frame.size()) {
            continue;
        }
        _changed.clear();
        for (const std::size_t rank : _differing) {
            if (rank >= part.rank) {
                break;
            }
            // Where it lies now, and where the one before it lay.
            const PixelBox lay = rank < _bounds.size() ? _bounds[rank] : PixelBox{0, 0, _width, _height};
            if (const PixelBox both = frame[rank].bounds.united(lay); both.intersects(part.box)) {
                _changed.push_back(both);
            }
        }
        // The copy may hold anything where a draw below the rank left a pixel undrawn under a cover of then.
        for (const PixelBox& gone : _gone) {
            if (gone.intersects(part.box)) {
                _changed.push_back(gone);
            }
        }
        if (_changed.empty()) {
            _cut.push_back(part);
            continue;
        }
        _pieces.assign(1, part.box);
        if (takeOut(_changed, _pieces)) {
            for (const PixelBox& piece : _pieces) {
                _cut.push_back({piece, part.rank});
            }
        }
    }
    std::swap(_parts, _cut);
}

bool PictureBelow::takeOut(std::span<const PixelBox> boxes, std::vector<PixelBox>& pieces) {
    for (const PixelBox& box : boxes) {
        for (std::size_t i = pieces.size(); i-- > 0;) {
            if (!pieces[i].intersects(box)) {
                continue;
            }
            std::array<PixelBox, 4> around{};
            const std::size_t count = ScreenDamage::around(pieces[i], box, around);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
            pieces.insert(pieces.end(), around.begin(), around.begin() + static_cast<std::ptrdiff_t>(count));
        }
        if (pieces.size() > MOST_PIECES) {
            return false;
        }
    }
    return true;
}

bool PictureBelow::startFor(std::span<const ScreenDamage::Operation> frame, const PixelBox& box, Start& start,
                            bool takes) const {
    const Part* largest = nullptr;
    long long largestArea = 0;
    for (const Part& part : _parts) {
        if (const long long area = part.box.intersected(box).area(); area > largestArea) {
            largest = &part;
            largestArea = area;
        }
    }
    if (!largest) {
        return false;
    }
    // A copy taken when a lower draw changed there, as when the whole screen did, holds less than one taken now would:
    // the box is better drawn up to its first draw that changes now, and copied there.
    if (const std::optional<std::size_t> now = takes ? rankToTake(frame, box) : std::nullopt;
        now && *now > largest->rank) {
        return false;
    }
    start.rank = largest->rank;
    start.held.clear();
    long long held = 0;
    for (const Part& part : _parts) {
        if (const PixelBox inside = part.box.intersected(box); part.rank == start.rank && !inside.isEmpty()) {
            start.held.push_back(inside);
            held += inside.area();
        }
    }
    if (2 * held < box.area()) {
        return false;
    }
    start.missing.assign(1, box);
    return takeOut(start.held, start.missing);
}

std::optional<std::size_t> PictureBelow::rankToTake(std::span<const ScreenDamage::Operation> frame,
                                                    const PixelBox& box) const {
    for (std::size_t rank = 0; rank < frame.size(); ++rank) {
        const ScreenDamage::Operation& operation = frame[rank];
        if (!mayDiffer(operation, rank)) {
            continue;
        }
        const PixelBox lay = rank < _boundsBefore.size() ? _boundsBefore[rank] : PixelBox{0, 0, _width, _height};
        if (operation.bounds.united(lay).intersects(box)) {
            return rank >= LEAST_RANK ? std::optional(rank) : std::nullopt;
        }
    }
    return std::nullopt;
}

void PictureBelow::take(const Canvas& screen, const PixelBox& box, std::size_t rank) {
    const PixelBox inside = box.intersected({0, 0, _width, _height});
    if (inside.isEmpty()) {
        return;
    }
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    for (int y = inside.bottom; y < inside.top; ++y) {
        std::memcpy(_pixels.data() + firstOf(inside, y, _width), screen.row(y) + inside.left, rowBytes(inside));
    }
    holdWhole(inside, rank);
}

void PictureBelow::hold(const PixelBox& box, std::size_t rank) {
    const PixelBox inside = box.intersected({0, 0, _width, _height});
    if (!inside.isEmpty()) {
        holdWhole(inside, rank);
    }
}

void PictureBelow::holdWhole(const PixelBox& inside, std::size_t rank) {
    // The parts that it overlaps keep what lies outside it.
    _cut.clear();
    for (const Part& part : _parts) {
        if (!part.box.intersects(inside)) {
            _cut.push_back(part);
            continue;
        }
        std::array<PixelBox, 4> pieces{};
        const std::size_t count = ScreenDamage::around(part.box, inside, pieces);
        for (std::size_t piece = 0; piece < count; ++piece) {
            _cut.push_back({pieces.at(piece), part.rank});
        }
    }
    _cut.push_back({inside, rank});
    if (_cut.size() > MOST_PARTS) {
        // Only which parts are the largest matters, not their order: a box asks each part in turn.
        const auto largest = _cut.begin() + static_cast<std::ptrdiff_t>(MOST_PARTS);
        std::ranges::nth_element(_cut, largest,
                                 [](const Part& a, const Part& b) { return a.box.area() > b.box.area(); });
        _cut.resize(MOST_PARTS);
    }
    std::swap(_parts, _cut);
}

void PictureBelow::put(const Canvas& screen, const PixelBox& box) const {
    for (int y = box.bottom; y < box.top; ++y) {
        std::memcpy(screen.row(y) + box.left, _pixels.data() + firstOf(box, y, _width), rowBytes(box));
    }
}

void PictureBelow::putRun(const Canvas& screen, int left, int right, int y) const {
    std::memcpy(screen.row(y) + left, _pixels.data() + static_cast<std::ptrdiff_t>(y) * _width + left,
                4 * static_cast<std::size_t>(right - left));
}

} // namespace duzeva::host
