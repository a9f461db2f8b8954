#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"
#include "host/damage/ScreenDamageUprightQuads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

namespace duzeva::host {

namespace {

/// What `ScreenDamage::shownPart` gives for the part `reached` of a draw's box whose tiles' columns lie in word `word`
/// of a row, as bits `wanted`, under the covers `covered` of `stride` words a row: a word a row, the shown tiles of
/// the rows looked at gathered as bits. Most boxes and pieces lie so.
PixelBox shownInOneWord(const std::uint64_t* covered, std::size_t stride, const PixelBox& reached, int word,
                        std::uint64_t wanted) {
    const int firstRow = reached.bottom / TILE_PIXELS;
    const int lastRow = (reached.top - 1) / TILE_PIXELS;
    const std::uint64_t* const atFirstRow =
        covered + static_cast<std::size_t>(firstRow) * stride + static_cast<std::size_t>(word);
    const auto shownIn = [&](int row) {
        return ~atFirstRow[static_cast<std::size_t>(row - firstRow) * stride] & wanted;
    };
    int shownBottom = firstRow;
    std::uint64_t shown = 0;
    while (shownBottom <= lastRow && (shown = shownIn(shownBottom)) == 0) {
        ++shownBottom;
    }
    if (shownBottom > lastRow) {
        return {};
    }
    int shownTop = lastRow;
    std::uint64_t shownAtTop = 0;
    while (shownTop > shownBottom && (shownAtTop = shownIn(shownTop)) == 0) {
        --shownTop;
    }
    shown |= shownAtTop;
    // The rows between can only widen it, and not past the box's own columns.
    const std::uint64_t edges =
        (wanted & (~wanted + 1)) | (std::uint64_t{1} << (WORD_BITS - 1 - std::countl_zero(wanted)));
    for (int row = shownBottom + 1; row < shownTop && (shown & edges) != edges; ++row) {
        shown |= shownIn(row);
    }
    const int shownLeft = word * WORD_BITS + std::countr_zero(shown);
    const int shownRight = word * WORD_BITS + WORD_BITS - 1 - std::countl_zero(shown);
    const PixelBox tiles{shownLeft * TILE_PIXELS, shownBottom * TILE_PIXELS, (shownRight + 1) * TILE_PIXELS,
                         (shownTop + 1) * TILE_PIXELS};
    return tiles.intersected(reached);
}

/// Whether the two triangles from index `first` are made of the same corners in both draws.
bool samePair(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b, std::size_t first) {
    if (a.indices.size() < first + 6 || b.indices.size() < first + 6) {
        return false;
    }
    for (std::size_t corner = first; corner < first + 6; ++corner) {
        const std::uint32_t left = a.indices[corner];
        const std::uint32_t right = b.indices[corner];
        if (left >= a.vertices.size() || right >= b.vertices.size() || !(a.vertices[left] == b.vertices[right])) {
            return false;
        }
    }
    return true;
}

/// The pixels that two triangles, from `first` in the draw's indices, surely paint opaque: those whose centres lie
/// inside the upright rectangle that the two make together, where the picture is opaque under every sample and the
/// tint is too. None when they make no such rectangle.
std::optional<PixelBox> opaqueRectangle(const ScreenDamage::Operation& operation, std::size_t first,
                                        const PixelBox& drawable, OpaqueRangeFinder& finder) {
    for (std::size_t corner = first; corner < first + 6; ++corner) {
        const std::uint32_t index = operation.indices[corner];
        if (index >= operation.vertices.size() || operation.vertices[index].color.alpha != 1) {
            return std::nullopt;
        }
    }
    const std::optional<UprightQuad> quad = uprightQuadOf(operation, first);
    if (!quad) {
        return std::nullopt;
    }
    const Texture* texture = operation.material.texture.get();
    if (!texture) {
        return quad->pixelsInside(quad->left, quad->bottom, quad->right, quad->top, drawable);
    }
    const TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    // A picture only partly opaque is asked through the finder, which keeps its answers: a pan asks of each piece in
    // every frame, and the largest opaque range inside a range wholly opaque is all of it.
    const OpaqueTexels& texels = texture->opaqueTexels();
    if (texels.id() == 0 ? texels.covers(read) : !read.isEmpty() && finder.find(texels, read) == read) {
        return quad->pixelsInside(quad->left, quad->bottom, quad->right, quad->top, drawable);
    }
    return quad->opaquePart(*texture, read, drawable, finder);
}

} // namespace

void ScreenDamage::findHidden() {
    const std::size_t columns = (static_cast<std::size_t>(_width) + TILE_PIXELS - 1) / TILE_PIXELS;
    const std::size_t rows = (static_cast<std::size_t>(_height) + TILE_PIXELS - 1) / TILE_PIXELS;
    _coveredWordsPerRow = (columns + WORD_BITS - 1) / WORD_BITS;
    _covered.assign(_coveredWordsPerRow * rows, 0);
    _coveredAsIn = {};
    if (_rowSettledAt.size() != rows) {
        _rowSettledAt.assign(rows, 0);
        _coveredAsInCount = 0;
    }
    _anyCovered = false;
    _coverGrew = false;
    _coverCopyCount = 0;
    _lastCopiesSearched = 0;
    _comparedBefore = nullptr;
    _comparedNow = nullptr;
    _stripCovers.clear();
    // The last frame's place whose draw lay under just the covers that the draws after this one make: true of its
    // last draw while nothing is covered, and of the draw below each paired one that covers what it did then.
    std::size_t coversAsAt =
        _keepsCovers && _lastFoundHidden && !_forgotten && _previousCount > 0 ? _previousCount - 1 : NO_RANK;
    _coversDifferAt = NO_RANK;
    for (std::size_t i = _currentCount; i-- > 0;) {
        Operation& operation = _current[i];
        // Below a draw that covers otherwise, the covers may come out as they were all the same, where its tiles do:
        // the last frame's copy of them is then taken over rather than made again and compared whole.
        if (coversAsAt == NO_RANK && _coversDifferAt != NO_RANK && _anyCovered &&
            coveredAlikeWithin(_previous[_coversDifferAt].coveredAfter, _coversDifferWithin)) {
            coversAsAt = _coversDifferAt;
        }
        _coversDifferAt = NO_RANK;
        operation.coveredAfter = _anyCovered ? coverCopy(coversAsAt) : std::span<const std::uint64_t>{};
        const std::size_t rank = operation.rankBefore;
        _coversFoundSame = rank != NO_RANK && rank == coversAsAt;
        if (operation.isClear) {
            // Under the covers of the last frame's clear in its place, it is painted over as that one was.
            const bool asBefore = _coversFoundSame && operation.sameStateAsBefore && _previous[rank].isClear;
            operation.clearHidden = asBefore ? _previous[rank].clearHidden : isCovered(screen());
            // What it covers is asked only by the draws below it, and a frame's first clear has none.
            if (i > 0) {
                cover(screen());
            }
        } else {
            findHiddenIn(operation, operation.sameStateAsBefore ? &_previous[rank] : nullptr,
                         operation.sameStateAsBefore && rank > 0 ? &_previous[rank - 1] : nullptr);
            if (_coversInStrips && _cutsChanges) {
                findStripCovers(operation, operation.sameStateAsBefore ? &_previous[rank] : nullptr, i);
            }
        }
        coversAsAt = coversAsAtBelow(operation, _keepsCovers && _coversFoundSame ? rank : coversAsAt);
    }
    // Nothing reads the tiles after the walk, and the copy that they were to be taken from goes with the last frame.
    _coveredAsIn = {};
}

std::size_t ScreenDamage::coversAsAtBelow(const Operation& operation, std::size_t coversAsAt) {
    if (coversAsAt == NO_RANK) {
        return NO_RANK;
    }
    const bool coversNothing = !operation.isClear && coversNoTile(operation);
    if (operation.rankBefore != coversAsAt) {
        return operation.rankBefore == NO_RANK && coversNothing ? coversAsAt : NO_RANK;
    }
    const Operation& before = _previous[coversAsAt];
    const bool coversAlike =
        operation.isClear
            ? before.isClear
            : !before.isClear &&
                  (coversNothing ? coversNoTile(before) : !coversNoTile(before) && sameOpaqueBoxes(operation, before));
    if (!coversAlike && coversAsAt > 0 && !operation.isClear && !before.isClear && !coversNothing &&
        !coversNoTile(before)) {
        noteCoversDiffer(operation, before, coversAsAt - 1);
    }
    return coversAlike && coversAsAt > 0 ? coversAsAt - 1 : NO_RANK;
}

void ScreenDamage::noteCoversDiffer(const Operation& operation, const Operation& before, std::size_t beforeRank) {
    // Both covered the tiles of their pairs over the same covers, so the tiles below them differ only where a pair
    // painted otherwise, in either frame.
    const std::vector<PixelBox>& now = operation.opaqueBoxes;
    const std::vector<PixelBox>& then = before.opaqueBoxes;
    if (now.size() != then.size()) {
        return;
    }
    PixelBox differing;
    for (std::size_t pair = 0; pair < now.size(); ++pair) {
        if (now[pair] != then[pair]) {
            differing = differing.united(now[pair]).united(then[pair]);
        }
    }
    if (!differing.isEmpty()) {
        _coversDifferAt = beforeRank;
        _coversDifferWithin = differing;
    }
}

bool ScreenDamage::coveredAlikeWithin(std::span<const std::uint64_t> then, const PixelBox& box) const {
    const PixelBox inside = box.intersected(screen());
    if (then.size() != _covered.size() || inside.isEmpty()) {
        return false;
    }
    const int firstWord = inside.left / TILE_PIXELS / WORD_BITS;
    const int lastWord = (inside.right - 1) / TILE_PIXELS / WORD_BITS;
    for (int row = inside.bottom / TILE_PIXELS; row <= (inside.top - 1) / TILE_PIXELS; ++row) {
        const std::uint64_t* const nowRow = coveredRow(row);
        const std::uint64_t* const thenRow = then.data() + static_cast<std::size_t>(row) * _coveredWordsPerRow;
        if (!std::equal(nowRow + firstWord, nowRow + lastWord + 1, thenRow + firstWord)) {
            return false;
        }
    }
    return true;
}

bool ScreenDamage::coversNoTile(const Operation& operation) {
    return !operation.coversTiles || operation.opaqueArea == 0;
}

bool ScreenDamage::sameOpaqueBoxes(const Operation& operation, const Operation& before) const {
    // Taken over from it, they are its to the bit: most of a still screen's draws are, and their boxes would each be
    // a block of both frames read cold to find so.
    if (operation.opaqueBoxesAsIn != NO_RANK && &before == &_previous[operation.opaqueBoxesAsIn]) {
        return true;
    }
    return operation.opaqueArea == before.opaqueArea && operation.opaqueBoxes == before.opaqueBoxes;
}

void ScreenDamage::noteOwnOpaqueBoxes(Operation& operation) {
    long long area = 0;
    for (const PixelBox& box : operation.opaqueBoxes) {
        area += box.area();
    }
    operation.opaqueArea = area;
    operation.opaqueBoxesAsIn = NO_RANK;
}

void ScreenDamage::findWhetherCoversTiles(Operation& operation) const {
    operation.coversTiles = true;
    operation.coversStillFor = FRAMES_STILL_TO_COVER;
    if (!_smallMoversHideNothing) {
        return;
    }
    // Most draws that cover are large, the interface's batch and the scenery's, so their sum soon tells.
    const long long most = screen().area() / MOST_MOVER_COVER_DIVISOR;
    const long long area = operation.opaqueArea;
    if (area > most || area == 0) {
        return;
    }
    // Paired with a draw of the last frame that found what it hid, and covering just what that one covered.
    const Operation* before =
        _lastFoundHidden && operation.rankBefore != NO_RANK ? &_previous[operation.rankBefore] : nullptr;
    const bool stood = before && !before->isClear && sameOpaqueBoxes(operation, *before);
    operation.coversStillFor = stood ? std::min(before->coversStillFor + 1, FRAMES_STILL_TO_COVER) : 0;
    operation.coversTiles = operation.coversStillFor >= FRAMES_STILL_TO_COVER;
}

std::span<const std::uint64_t> ScreenDamage::coverCopy(std::size_t coversAsAt) {
    if (!_coverGrew && _coverCopyCount > 0) {
        return _coverCopies[_coverCopyCount - 1];
    }
    if (_coverCopyCount == _coverCopies.size()) {
        _coverCopies.emplace_back();
    }
    _coverGrew = false;
    std::vector<std::uint64_t>& copy = _coverCopies[_coverCopyCount++];
    // The same covers as the last frame's draw there, whose copy is taken over rather than made again: its frame's
    // draws still read it through this frame, and its storage lives on with this frame's copies.
    const std::span<const std::uint64_t> then =
        coversAsAt != NO_RANK ? _previous[coversAsAt].coveredAfter : std::span<const std::uint64_t>{};
    if (then.size() == _covered.size()) {
        for (; _lastCopiesSearched < _lastCoverCopies.size(); ++_lastCopiesSearched) {
            if (_lastCoverCopies[_lastCopiesSearched].data() == then.data()) {
                copy.swap(_lastCoverCopies[_lastCopiesSearched]);
                return copy;
            }
        }
    }
    copy.resize(_covered.size());
    const auto rows = static_cast<int>(_rowSettledAt.size());
    for (int row = 0; row < rows; ++row) {
        std::copy_n(coveredRow(row), _coveredWordsPerRow,
                    copy.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * _coveredWordsPerRow));
    }
    return copy;
}

bool ScreenDamage::sameCovers(const Operation& before, const Operation& now) {
    const std::span<const std::uint64_t> then = before.coveredAfter;
    const std::span<const std::uint64_t> covered = now.coveredAfter;
    if (then.size() != covered.size()) {
        return false;
    }
    if (then.empty()) {
        return true;
    }
    if (then.data() != _comparedBefore || covered.data() != _comparedNow) {
        _comparedBefore = then.data();
        _comparedNow = covered.data();
        _comparedSame = std::ranges::equal(then, covered);
    }
    return _comparedSame;
}

void ScreenDamage::findHiddenIn(Operation& operation, const Operation* alike, const Operation* alikeBelow) {
    const std::size_t triangles = operation.indices.size() / 3;
    operation.hiddenCount = 0;
    const Texture* texture = operation.material.texture.get();
    const bool mayCover =
        operation.material.replacesWhereOpaque(_colorMatrixCovers) && (!texture || !texture->isDisposed());
    const Operation::BoxesFound found{.found = true,
                                      .texelsKnown = !texture || texture->opaqueTexels().width() > 0,
                                      .colorMatrixCovers = _colorMatrixCovers};
    if (alike && alike->boxesFound != found) {
        alike = nullptr;
    }
    operation.boxesFound = found;
    const bool sameCorners = alike && operation.sameCornersAsBefore;
    // Made just the same way under just the same covers as in the last frame, it hides and covers what it did then.
    _coversFoundSame =
        _coversFoundSame || (sameCorners && alike->hidden.size() == triangles && sameCovers(*alike, operation));
    if (sameCorners && alike->hidden.size() == triangles && _coversFoundSame) {
        takeUpHidden(operation, *alike, alikeBelow);
        return;
    }
    operation.hiddenTakenFrom = NO_RANK;
    operation.hidden.assign(triangles, false);
    if (sameCorners) {
        operation.opaqueBoxes.assign(alike->opaqueBoxes.begin(), alike->opaqueBoxes.end());
        operation.opaqueArea = alike->opaqueArea;
        operation.opaqueBoxesAsIn = static_cast<std::size_t>(alike - _previous.data());
    } else {
        operation.opaqueBoxes.clear();
        const PixelBox drawable = operation.viewport.intersected(screen());
        for (std::size_t pair = 0; mayCover && pair < triangles / 2; ++pair) {
            // A pair drawn just as in the last frame covers what it covered then: most of a batch stands still.
            const std::optional<PixelBox> box = alike && samePair(*alike, operation, pair * 6)
                                                    ? alike->opaqueBoxOf(pair)
                                                    : opaqueRectangle(operation, pair * 6, drawable, _opaqueRanges);
            if (box && operation.opaqueBoxes.empty()) {
                operation.opaqueBoxes.resize(triangles / 2);
            }
            if (box) {
                operation.opaqueBoxes[pair] = *box;
            }
        }
        noteOwnOpaqueBoxes(operation);
    }
    findWhetherCoversTiles(operation);
    const bool coversTiles = operation.coversTiles;
    // Backwards, so that what a draw hides is known when its turn comes; a quad's two triangles do not overlap. The
    // two halves of an upright rectangle lie in one box, which is looked up once while nothing was covered between.
    bool asked = false;
    PixelBox lastAsked;
    bool lastCovered = false;
    // Kept for the other searches of the frame, which ask for them too.
    const bool keepsBoxes = operation.indicesInRange;
    // Made of the same corners in the same place, its triangles touch the pixels that they did.
    const bool boxesAsBefore = keepsBoxes && sameCorners && alike->triangleBoxes.size() == triangles &&
                               alike->triangleBoxesTight == _tightBoxes && alike->bounds == operation.bounds;
    if (boxesAsBefore) {
        operation.triangleBoxes.assign(alike->triangleBoxes.begin(), alike->triangleBoxes.end());
    } else {
        operation.triangleBoxes.resize(keepsBoxes ? triangles : 0);
    }
    operation.triangleBoxesTight = _tightBoxes;
    for (std::size_t triangle = triangles; triangle-- > 0;) {
        BoxBuilder box;
        bool valid = true;
        for (std::size_t corner = triangle * 3; !boxesAsBefore && corner < triangle * 3 + 3; ++corner) {
            const std::uint32_t index = operation.indices[corner];
            valid = valid && index < operation.vertices.size();
            if (valid) {
                box.add(operation.placedCorners[index]);
            }
        }
        if (valid) {
            const PixelBox pixels =
                boxesAsBefore ? operation.triangleBoxes[triangle] : box.build(operation.bounds, _tightBoxes);
            if (keepsBoxes) {
                operation.triangleBoxes[triangle] = pixels;
            }
            if (!asked || lastAsked != pixels) {
                asked = true;
                lastAsked = pixels;
                lastCovered = isCovered(pixels);
            }
            if (lastCovered) {
                operation.hidden[triangle] = true;
                ++operation.hiddenCount;
            }
        }
        if (coversTiles && triangle % 2 == 0 && triangle / 2 < operation.opaqueBoxes.size() &&
            !operation.opaqueBoxes[triangle / 2].isEmpty()) {
            cover(operation.opaqueBoxes[triangle / 2]);
            asked = false;
        }
    }
    if (operation.hiddenCount > 0) {
        operation.shownIndices.clear();
        for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
            if (!operation.hidden[triangle]) {
                operation.shownIndices.insert(
                    operation.shownIndices.end(), operation.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3),
                    operation.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3 + 3));
            }
        }
    }
    // What each pair may change, as far as the last frame found it, holds again for a draw made just the same way.
    if (sameCorners && alike->pairChangesFound && alike->hidden == operation.hidden) {
        takeUpPairs(operation, *alike);
    }
}

void ScreenDamage::takeUpPairs(Operation& operation, const Operation& alike) {
    // Moved rather than copied: the last frame's draw is not asked again once the frame is compared, and one that is
    // finds its own again, as it is left knowing none.
    operation.pairChanges.swap(alike.pairChanges);
    operation.pairChangesFound = true;
    alike.pairChangesFound = false;
    operation.pairBlocks.swap(alike.pairBlocks);
    alike.pairBlocks.clear();
    if (operation.pairsIndexed || alike.pairsIndexed) {
        std::swap(operation.pairsByPlace, alike.pairsByPlace);
        operation.pairsIndexed = std::exchange(alike.pairsIndexed, false);
        alike.pairsByPlace.forget();
    }
    operation.pairReadings.swap(alike.pairReadings);
    alike.pairReadings.clear();
}

void ScreenDamage::takeUpHidden(Operation& operation, const Operation& alike, const Operation* alikeBelow) {
    // The record holds the draw of the frame before last in its place. Where the last frame's draw took up what that
    // one hid and covered, and nothing wrote over the record since, it holds all of it already, as most of a still
    // screen's do: copied again, each of them would be read and written cold after the sleep between frames.
    const auto place = static_cast<std::size_t>(&operation - _current.data());
    const bool heldHere = alike.hiddenTakenFrom == place && place >= _currentWrittenOver;
    operation.hiddenTakenFrom = static_cast<std::size_t>(&alike - _previous.data());
    operation.hiddenCount = alike.hiddenCount;
    if (!heldHere) {
        operation.opaqueBoxes.assign(alike.opaqueBoxes.begin(), alike.opaqueBoxes.end());
        operation.hidden.assign(alike.hidden.begin(), alike.hidden.end());
        operation.shownIndices.assign(alike.shownIndices.begin(), alike.shownIndices.end());
    }
    operation.opaqueArea = alike.opaqueArea;
    operation.opaqueBoxesAsIn = operation.hiddenTakenFrom;
    findWhetherCoversTiles(operation);
    // Under the covers that it lay under in the last frame, and covering what it covered then, it leaves what the
    // last frame's draw below it lay under. The two shared their copy if it covered nothing more.
    if (alikeBelow && alikeBelow->coveredAfter.size() == _covered.size() &&
        operation.coversTiles == alike.coversTiles) {
        coverAsBefore(alikeBelow->coveredAfter, alikeBelow->coveredAfter.data() != alike.coveredAfter.data());
    } else if (operation.coversTiles) {
        for (const PixelBox& box : operation.opaqueBoxes) {
            if (!box.isEmpty()) {
                cover(box);
            }
        }
    }
    if (alike.pairChangesFound) {
        takeUpPairs(operation, alike);
    }
}

void ScreenDamage::coverAsBefore(std::span<const std::uint64_t> covered, bool grew) {
    // Not copied yet: the draws below that were made as in the last frame take over the copies of its draws, and the
    // next one that changed may come many draws further down, or not at all.
    _coveredAsIn = covered;
    // Every row waits to be taken from the new copy; after some four billion a frame, the count starts again.
    if (++_coveredAsInCount == 0) {
        std::ranges::fill(_rowSettledAt, 0);
        _coveredAsInCount = 1;
    }
    _coverGrew = _coverGrew || grew;
    _anyCovered = true;
}

void ScreenDamage::settleRows(int firstRow, int lastRow) {
    if (_coveredAsIn.empty()) {
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        std::uint32_t& settledAt = _rowSettledAt[static_cast<std::size_t>(row)];
        if (settledAt != _coveredAsInCount) {
            settledAt = _coveredAsInCount;
            const std::size_t at = static_cast<std::size_t>(row) * _coveredWordsPerRow;
            std::copy_n(_coveredAsIn.begin() + static_cast<std::ptrdiff_t>(at), _coveredWordsPerRow,
                        _covered.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

bool ScreenDamage::isCovered(const PixelBox& box) const {
    if (box.isEmpty()) {
        return true;
    }
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    const int firstRow = box.bottom / TILE_PIXELS;
    const int lastRow = (box.top - 1) / TILE_PIXELS;
    const TilesOfWords tiles(firstColumn, lastColumn);
    if (tiles.firstWord() == tiles.lastWord()) {
        // Most triangles lie within a word's tiles: a word a row.
        const std::uint64_t wanted = tiles.of(tiles.firstWord());
        for (int row = firstRow; row <= lastRow; ++row) {
            if ((coveredRow(row)[tiles.firstWord()] & wanted) != wanted) {
                return false;
            }
        }
        return true;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::uint64_t* words = coveredRow(row);
        for (int word = tiles.firstWord(); word <= tiles.lastWord(); ++word) {
            const std::uint64_t wanted = tiles.of(word);
            if ((words[word] & wanted) != wanted) {
                return false;
            }
        }
    }
    return true;
}

void ScreenDamage::cover(const PixelBox& box) {
    // Only tiles that the box covers whole, but a tile that the screen's edge cuts is whole once what shows is.
    const int columns = (_width + TILE_PIXELS - 1) / TILE_PIXELS;
    const int rows = (_height + TILE_PIXELS - 1) / TILE_PIXELS;
    const int firstColumn = (box.left + TILE_PIXELS - 1) / TILE_PIXELS;
    const int lastColumn = box.right >= _width ? columns - 1 : box.right / TILE_PIXELS - 1;
    const int firstRow = (box.bottom + TILE_PIXELS - 1) / TILE_PIXELS;
    const int lastRow = box.top >= _height ? rows - 1 : box.top / TILE_PIXELS - 1;
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return;
    }
    // Rows that it covers from edge to edge come out whole whatever they held, as under a clear: those still to be
    // taken from the last frame's copy are not read, cold as it is, and count as grown.
    std::uint64_t grown = 0;
    if (firstColumn == 0 && lastColumn == columns - 1 && !_coveredAsIn.empty()) {
        for (int row = firstRow; row <= lastRow; ++row) {
            std::uint32_t& settledAt = _rowSettledAt[static_cast<std::size_t>(row)];
            if (settledAt != _coveredAsInCount) {
                settledAt = _coveredAsInCount;
                grown = 1;
            }
        }
    } else {
        settleRows(firstRow, lastRow);
    }
    _anyCovered = true;
    const TilesOfWords covered(firstColumn, lastColumn);
    // Held apart from the members, which the tiles' words could overlap as far as the compiler knows.
    std::uint64_t* const rowsOfWords = _covered.data();
    const std::size_t wordsPerRow = _coveredWordsPerRow;
    if (covered.firstWord() == covered.lastWord()) {
        // Most boxes lie within a word's tiles: a word a row, under one mask.
        const std::uint64_t tiles = covered.of(covered.firstWord());
        std::uint64_t* word = rowsOfWords + static_cast<std::size_t>(firstRow) * wordsPerRow + covered.firstWord();
        for (int row = firstRow; row <= lastRow; ++row, word += wordsPerRow) {
            grown |= tiles & ~*word;
            *word |= tiles;
        }
        _coverGrew = _coverGrew || grown != 0;
        return;
    }
    // Only the first and the last word of a row are covered in part.
    const std::uint64_t firstTiles = covered.of(covered.firstWord());
    const std::uint64_t lastTiles = covered.of(covered.lastWord());
    for (int row = firstRow; row <= lastRow; ++row) {
        std::uint64_t* words = rowsOfWords + static_cast<std::size_t>(row) * wordsPerRow;
        grown |= firstTiles & ~words[covered.firstWord()];
        words[covered.firstWord()] |= firstTiles;
        for (int word = covered.firstWord() + 1; word < covered.lastWord(); ++word) {
            grown |= ~words[word];
            words[word] = ~std::uint64_t{0};
        }
        grown |= lastTiles & ~words[covered.lastWord()];
        words[covered.lastWord()] |= lastTiles;
    }
    _coverGrew = _coverGrew || grown != 0;
}

PixelBox ScreenDamage::shownPart(const Operation& operation, const PixelBox& box) const {
    const PixelBox reached = box.intersected(operation.bounds);
    if (reached.isEmpty() || operation.coveredAfter.size() != _covered.size()) {
        return reached;
    }
    const int firstColumn = reached.left / TILE_PIXELS;
    const int lastColumn = (reached.right - 1) / TILE_PIXELS;
    const int firstRow = reached.bottom / TILE_PIXELS;
    const int lastRow = (reached.top - 1) / TILE_PIXELS;
    const TilesOfWords columns(firstColumn, lastColumn);
    if (columns.firstWord() == columns.lastWord()) {
        return shownInOneWord(operation.coveredAfter.data(), _coveredWordsPerRow, reached, columns.firstWord(),
                              columns.of(columns.firstWord()));
    }
    int shownLeft = std::numeric_limits<int>::max();
    int shownRight = -1;
    // Widens the columns shown across the tiles of a row that show; whether any do.
    const auto spanRow = [&](int row) {
        const std::uint64_t* words = &operation.coveredAfter[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        bool any = false;
        for (int word = columns.firstWord(); word <= columns.lastWord(); ++word) {
            const std::uint64_t shown = ~words[word] & columns.of(word);
            if (shown != 0) {
                shownLeft = std::min(shownLeft, word * WORD_BITS + std::countr_zero(shown));
                shownRight = std::max(shownRight, word * WORD_BITS + WORD_BITS - 1 - std::countl_zero(shown));
                any = true;
            }
        }
        return any;
    };
    int shownBottom = firstRow;
    while (shownBottom <= lastRow && !spanRow(shownBottom)) {
        ++shownBottom;
    }
    if (shownBottom > lastRow) {
        return {};
    }
    int shownTop = lastRow;
    while (shownTop > shownBottom && !spanRow(shownTop)) {
        --shownTop;
    }
    // The rows between can only widen it, and not past the box's own columns.
    for (int row = shownBottom + 1; row < shownTop && (shownLeft > firstColumn || shownRight < lastColumn); ++row) {
        spanRow(row);
    }
    const PixelBox tiles{shownLeft * TILE_PIXELS, shownBottom * TILE_PIXELS, (shownRight + 1) * TILE_PIXELS,
                         (shownTop + 1) * TILE_PIXELS};
    return tiles.intersected(reached);
}

void ScreenDamage::findCoversWithin(const PixelBox& box) {
    // Most pieces of a draw cover nothing, so the boxes walk only those that do.
    if (!_lastFrameCoversGathered) {
        _lastFrameCovers.clear();
        const std::span<const Operation> operations = lastFrame();
        for (std::size_t rank = 0; rank < operations.size(); ++rank) {
            const std::vector<PixelBox>& opaque = operations[rank].opaqueBoxes;
            for (std::size_t pair = 0; pair < opaque.size(); ++pair) {
                if (!opaque[pair].isEmpty()) {
                    _lastFrameCovers.push_back({.rank = static_cast<std::uint32_t>(rank),
                                                .pair = static_cast<std::uint32_t>(pair),
                                                .box = opaque[pair]});
                }
            }
        }
        _lastFrameCoversGathered = true;
        _coversWithinFound = false;
    }
    // A box drawn again from a copy of what lies below it asks twice, for the draws below the copy and above it.
    if (_coversWithinFound && _coversAskedWithin == box) {
        return;
    }
    _coversWithinFound = true;
    _coversAskedWithin = box;
    _coversWithin.clear();
    // Looked through whole: an idle frame holds some 700 covers and asks within a few boxes, and an index of where
    // they lie, made anew in every frame as some of them move, cost more than looking through all of them each time.
    // The box held apart, as the covers gathered could overlap it as far as the compiler knows; most covers miss it.
    const PixelBox within = box;
    for (const Cover& cover : _lastFrameCovers) {
        if (cover.box.intersects(within)) {
            _coversWithin.push_back({.rank = cover.rank, .pair = cover.pair, .box = cover.box.intersected(within)});
        }
    }
}

PixelBox ScreenDamage::largestCoverAfter(std::size_t rank, const PixelBox& part) const {
    // What one opaque pixel paints is all that shows there, whatever lies below; and the last of the draws that paint
    // a pixel so is drawn there, as nothing after it hides it.
    PixelBox largest;
    for (const Cover& cover : _coversWithin) {
        if (cover.rank <= rank) {
            continue;
        }
        if (const PixelBox inside = cover.box.intersected(part); inside.area() > largest.area()) {
            largest = inside;
        }
    }
    return largest;
}

std::size_t ScreenDamage::around(const PixelBox& piece, const PixelBox& hole, std::array<PixelBox, 4>& parts) {
    const PixelBox inside = hole.intersected(piece);
    if (inside.isEmpty()) {
        parts[0] = piece;
        return piece.isEmpty() ? 0 : 1;
    }
    std::size_t count = 0;
    for (const PixelBox& part : {PixelBox{piece.left, piece.bottom, piece.right, inside.bottom},
                                 PixelBox{piece.left, inside.top, piece.right, piece.top},
                                 PixelBox{piece.left, inside.bottom, inside.left, inside.top},
                                 PixelBox{inside.right, inside.bottom, piece.right, inside.top}}) {
        if (!part.isEmpty()) {
            parts.at(count++) = part;
        }
    }
    return count;
}

void ScreenDamage::findStripCovers(Operation& operation, const Operation* alike, std::size_t rank) {
    // A piece whose largest opaque rectangle leaves less than this of what it reaches hides little more in strips.
    constexpr long long LEAST_LEFT_OUT_PIXELS = 4096;
    operation.stripCoversFound = true;
    // Most draws paint nothing opaque, and a draw made just as in the last frame had none then either.
    if (operation.opaqueBoxes.empty()) {
        operation.stripCovers.clear();
        return;
    }
    // The last frame's draw in place counts only if its own frame found its covers, as this one's boxes were found.
    if (alike && (!alike->stripCoversFound || alike->boxesFound != operation.boxesFound)) {
        alike = nullptr;
    }
    const auto takeUpParts = [](Operation::StripCover& cover, const Operation::StripCover& before) {
        cover.partsBegin = before.partsBegin;
        cover.partsEnd = before.partsEnd;
        cover.partsFound = true;
    };
    // A draw made just as in the last frame paints what it painted then, strip by strip: the mountains stand still.
    if (alike && operation.sameCornersAsBefore) {
        operation.stripCovers.assign(alike->stripCovers.begin(), alike->stripCovers.end());
        for (Operation::StripCover& cover : operation.stripCovers) {
            cover.stoodStill = true;
            if (cover.partsFound) {
                takeUpParts(cover, cover);
            }
        }
    } else {
        operation.stripCovers.clear();
        std::size_t alikeCover = 0;
        for (std::size_t pair = 0; operation.material.texture && pair < operation.opaqueBoxes.size(); ++pair) {
            const PixelBox& opaque = operation.opaqueBoxes[pair];
            if (opaque.isEmpty()) {
                continue;
            }
            // It has an opaque box, so each of its corners is one of the draw's.
            BoxBuilder builder;
            for (std::size_t corner = 6 * pair; corner < 6 * pair + 6; ++corner) {
                builder.add(operation.placedCorners[operation.indices[corner]]);
            }
            const PixelBox reached = builder.build(operation.bounds, _tightBoxes);
            if (reached.area() - opaque.area() < LEAST_LEFT_OUT_PIXELS) {
                continue;
            }
            Operation::StripCover& cover = operation.stripCovers.emplace_back();
            cover.pair = pair;
            cover.reached = reached;
            cover.stoodStill = alike && samePair(*alike, operation, pair * 6);
            if (!cover.stoodStill) {
                continue;
            }
            // The pair made just so in the last frame's draw keeps the parts found for it then.
            const std::vector<Operation::StripCover>& before = alike->stripCovers;
            while (alikeCover < before.size() && before[alikeCover].pair < pair) {
                ++alikeCover;
            }
            if (alikeCover < before.size() && before[alikeCover].pair == pair && before[alikeCover].partsFound &&
                before[alikeCover].reached == reached) {
                takeUpParts(cover, before[alikeCover]);
            }
        }
    }
    for (std::size_t index = 0; index < operation.stripCovers.size(); ++index) {
        _stripCovers.push_back(
            {.rank = rank, .operation = &operation, .index = index, .cover = operation.stripCovers[index]});
    }
}

PixelBox ScreenDamage::shownPastStrips(const Operation& operation, const PixelBox& box) {
    if (box.area() < LEAST_STRIPS_CUT_PIXELS) {
        return box;
    }
    if (_stripsAskedOf == &operation && _stripsAskedWithin == box) {
        return _stripsAnswer;
    }
    const bool thisFrame = isOneOf(operations(), operation);
    const std::span<const Operation> operations =
        thisFrame ? std::span<const Operation>(_current.data(), _currentCount) : lastFrame();
    const auto rank = static_cast<std::size_t>(&operation - operations.data());
    const std::vector<PixelBox>& parts = _stripParts;
    // From the frame's last draw down to the one after this one. The box shrinks only by an edge painted all along,
    // and the two edges through a corner pixel that shows both stay: so it stays whole where two corners across from
    // each other show, as for most changes under pieces opaque in places.
    const std::array<std::pair<int, int>, 4> corners{
        {{box.left, box.bottom}, {box.right - 1, box.top - 1}, {box.left, box.top - 1}, {box.right - 1, box.bottom}}};
    unsigned painted = 0;
    _stripsMet.clear();
    for (StripCoverAt& at : thisFrame ? _stripCovers : _lastStripCovers) {
        if (at.rank <= rank) {
            break;
        }
        Operation::StripCover& cover = at.cover;
        if (!cover.reached.intersects(box) || (!cover.partsFound && !cover.stoodStill)) {
            continue;
        }
        if (!cover.partsFound) {
            findStrips(*at.operation, cover, _stripParts);
            at.operation->stripCovers[at.index] = cover;
        }
        if (cover.partsBegin == cover.partsEnd) {
            continue;
        }
        _stripsMet.push_back(&at);
        for (std::size_t part = cover.partsBegin; part < cover.partsEnd; ++part) {
            const PixelBox& held = parts[part];
            for (std::size_t corner = 0; corner < corners.size(); ++corner) {
                const auto [x, y] = corners.at(corner);
                if (held.left <= x && x < held.right && held.bottom <= y && y < held.top) {
                    painted |= 1U << corner;
                }
            }
        }
    }
    PixelBox shown = box;
    if ((painted & 0b0011U) != 0 && (painted & 0b1100U) != 0) {
        _stripsInside.clear();
        for (const StripCoverAt* met : _stripsMet) {
            for (std::size_t part = met->cover.partsBegin; part < met->cover.partsEnd; ++part) {
                if (const PixelBox inside = parts[part].intersected(box); !inside.isEmpty()) {
                    _stripsInside.push_back(inside);
                }
            }
        }
        shown = outsideStripParts(box);
    }
    _stripsAskedOf = &operation;
    _stripsAskedWithin = box;
    _stripsAnswer = shown;
    return shown;
}

PixelBox ScreenDamage::outsideStripParts(const PixelBox& box) {
    const std::vector<PixelBox>& parts = _stripsInside;
    // Which parts hold a column changes only at a part's side, so the columns between two sides next to each other
    // show alike: from the first row that no part holds going up to the last going down.
    _stripEdges.clear();
    _stripEdges.push_back(box.left);
    _stripEdges.push_back(box.right);
    for (const PixelBox& part : parts) {
        _stripEdges.push_back(part.left);
        _stripEdges.push_back(part.right);
    }
    std::ranges::sort(_stripEdges);
    _stripEdges.erase(std::unique(_stripEdges.begin(), _stripEdges.end()), _stripEdges.end());
    std::ranges::sort(_stripsInside, {}, &PixelBox::left);
    PixelBox shown{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::min()};
    bool anyShown = false;
    std::size_t begun = 0;
    _stripsAcross.clear();
    for (std::size_t edge = 0; edge + 1 < _stripEdges.size(); ++edge) {
        const int from = _stripEdges[edge];
        const int to = _stripEdges[edge + 1];
        // The parts across these columns: those begun, less those ended.
        std::erase_if(_stripsAcross, [from](const PixelBox& part) { return part.right <= from; });
        for (; begun < parts.size() && parts[begun].left <= from; ++begun) {
            if (parts[begun].right > from) {
                _stripsAcross.push_back(parts[begun]);
            }
        }
        int lowest = box.bottom;
        for (bool grew = true; grew && lowest < box.top;) {
            grew = false;
            for (const PixelBox& part : _stripsAcross) {
                if (part.bottom <= lowest && part.top > lowest) {
                    lowest = part.top;
                    grew = true;
                }
            }
        }
        if (lowest >= box.top) {
            continue;
        }
        int highest = box.top;
        for (bool grew = true; grew;) {
            grew = false;
            for (const PixelBox& part : _stripsAcross) {
                if (part.top >= highest && part.bottom < highest) {
                    highest = part.bottom;
                    grew = true;
                }
            }
        }
        anyShown = true;
        shown = {std::min(shown.left, from), std::min(shown.bottom, lowest), std::max(shown.right, to),
                 std::max(shown.top, highest)};
    }
    return anyShown ? shown : PixelBox{};
}

void ScreenDamage::letGoOfStripParts() {
    _spareStripParts.clear();
    _stripPartsMoved.clear();
    // Each cover of the last frame's draws whose parts were found; a frame's covers hold parts of their own, or those
    // of the cover that they were taken up from, which its frame moves first.
    for (std::size_t rank = 0; rank < _previousCount; ++rank) {
        for (Operation::StripCover& cover : _previous[rank].stripCovers) {
            if (!cover.partsFound || cover.partsBegin >= cover.partsEnd || cover.partsEnd > _stripParts.size()) {
                cover.partsBegin = 0;
                cover.partsEnd = 0;
                continue;
            }
            const std::size_t length = cover.partsEnd - cover.partsBegin;
            const auto moved =
                std::ranges::find(_stripPartsMoved, cover.partsBegin, &std::pair<std::size_t, std::size_t>::first);
            std::size_t begin = 0;
            if (moved != _stripPartsMoved.end()) {
                begin = moved->second;
            } else {
                begin = _spareStripParts.size();
                const auto from = _stripParts.begin() + static_cast<std::ptrdiff_t>(cover.partsBegin);
                _spareStripParts.insert(_spareStripParts.end(), from, from + static_cast<std::ptrdiff_t>(length));
                _stripPartsMoved.emplace_back(cover.partsBegin, begin);
            }
            cover.partsBegin = begin;
            cover.partsEnd = begin + length;
        }
    }
    for (StripCoverAt& at : _lastStripCovers) {
        if (at.index < at.operation->stripCovers.size()) {
            at.cover = at.operation->stripCovers[at.index];
        }
    }
    std::swap(_stripParts, _spareStripParts);
    _stripPartsHeld = _stripParts.size();
}

void ScreenDamage::findStrips(const Operation& operation, Operation::StripCover& cover, std::vector<PixelBox>& parts) {
    // The pieces of a picture this many pixels wide on the screen are looked at in strips this wide.
    constexpr float STRIP_PIXELS = 4;
    constexpr int MOST_STRIPS = 64;
    // A strip of fewer texels than this leaves little that its bilinear samples read alone.
    constexpr int LEAST_STRIP_TEXELS = 4;
    cover.partsFound = true;
    cover.partsBegin = parts.size();
    cover.partsEnd = parts.size();
    const Texture* texture = operation.material.texture.get();
    // A picture given new pixels since the draw was made no longer tells which texels it read then.
    if (!texture || texture->isDisposed() || texture->revision() != operation.textureRevision) {
        return;
    }
    const std::optional<UprightQuad> quad = uprightQuadOf(operation, cover.pair * 6);
    if (!quad || !quad->picturesUpright()) {
        return;
    }
    const TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    const int strips = std::clamp(std::min(static_cast<int>((quad->right - quad->left) / STRIP_PIXELS),
                                           (read.right - read.left + 1) / LEAST_STRIP_TEXELS),
                                  1, MOST_STRIPS);
    const PixelBox drawable = operation.viewport.intersected(screen());
    const PixelBox& largest = operation.opaqueBoxes[cover.pair];
    parts.push_back(largest);
    long long beyondLargest = 0;
    for (const TexelRange& range : _opaqueRanges.findInStrips(texture->opaqueTexels(), read, strips)) {
        const std::optional<PixelBox> part = quad->pixelsReadingOnly(*texture, range, drawable);
        if (!part) {
            continue;
        }
        beyondLargest += part->area() - part->intersected(largest).area();
        // Strips side by side as tall as each other are one part, as where a piece is opaque in a rectangle.
        PixelBox& last = parts.back();
        if (parts.size() > cover.partsBegin + 1 && last.bottom == part->bottom && last.top == part->top &&
            part->left <= last.right) {
            last.right = std::max(last.right, part->right);
        } else {
            parts.push_back(*part);
        }
    }
    // What the largest rectangle alone paints is in the covered tiles already; strips that add little beyond it are
    // not worth asking about.
    constexpr long long LEAST_BEYOND_LARGEST_PIXELS = 2048;
    if (beyondLargest < LEAST_BEYOND_LARGEST_PIXELS) {
        parts.resize(cover.partsBegin);
    }
    cover.partsEnd = parts.size();
}

} // namespace duzeva::host
