#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace duzeva::host {

void ScreenDamage::addTriangle(const Operation& operation, std::size_t firstIndex) {
    if (operation.hiddenCount > 0 && operation.hidden[firstIndex / 3]) {
        return;
    }
    if (const std::optional<PixelBox> box = triangleBox(operation, firstIndex)) {
        addChange(&operation, *box, firstIndex);
    } else {
        addChange(nullptr, operation.bounds);
    }
}

std::optional<PixelBox> ScreenDamage::triangleBox(const Operation& operation, std::size_t firstIndex) const {
    if (keptTriangleBoxes(operation)) {
        return operation.triangleBoxes[firstIndex / 3];
    }
    BoxBuilder box;
    for (std::size_t corner = firstIndex; corner < firstIndex + 3; ++corner) {
        const std::uint32_t index = operation.indices[corner];
        if (index >= operation.vertices.size()) {
            return std::nullopt;
        }
        box.add(operation.placedCorners[index]);
    }
    return box.build(operation.bounds, _tightBoxes);
}

void ScreenDamage::addOnce(const PixelBox& box) {
    // The boxes only grow as they are added to and joined, so a box added again adds nothing: the two halves of an
    // upright rectangle come one after the other, in each of the two frames compared.
    if (std::ranges::find(_lastChangesAdded, box) == _lastChangesAdded.end()) {
        add(box);
        _lastChangesAdded[_nextChangeKept] = box;
        _nextChangeKept = (_nextChangeKept + 1) % _lastChangesAdded.size();
    }
}

void ScreenDamage::addChange(const Operation* triangleOf, const PixelBox& box, std::size_t firstIndex) {
    if (_boxesChangesLater) {
        _changesBound = _changesBound.united(box);
    } else {
        addOnce(box);
    }
    if (!_cutsChanges) {
        return;
    }
    // A triangle's box of the same draw is cut as it was, to a part that the first one added: the two halves of an
    // upright rectangle come one after the other, or between the halves of the other frame's.
    const Change change{.triangleOf = triangleOf, .box = box, .first = static_cast<std::uint32_t>(firstIndex)};
    if (_cutsChangesOnce && triangleOf) {
        if (std::ranges::find(_lastChangesCut, change) != _lastChangesCut.end()) {
            return;
        }
        _lastChangesCut[_nextChangeCut] = change;
        _nextChangeCut = (_nextChangeCut + 1) % _lastChangesCut.size();
    }
    _changes.push_back(change);
}

void ScreenDamage::cutChanges() {
    _boxes.clear();
    for (Change& change : _changes) {
        if (change.triangleOf) {
            change.box = cutChange(*change.triangleOf, change.box);
        }
        add(change.box);
    }
    _changesWereCut = true;
}

PixelBox ScreenDamage::reachedOnlyBy(const ChangedPair& pair, PixelBox hole) const {
    if (!_changesWereCut) {
        return {};
    }
    // Cut down, the part only gets smaller, so one pass over the changes takes out every one that reaches it.
    for (const Change& change : _changes) {
        if (hole.isEmpty()) {
            break;
        }
        const bool own = (change.triangleOf == pair.before || change.triangleOf == pair.now) &&
                         change.first >= pair.first && change.first < pair.first + 6;
        if (own || !change.box.intersects(hole)) {
            continue;
        }
        std::array<PixelBox, 4> parts{};
        const std::size_t count = around(hole, change.box, parts);
        PixelBox largest;
        for (std::size_t part = 0; part < count; ++part) {
            if (parts.at(part).area() > largest.area()) {
                largest = parts.at(part);
            }
        }
        hole = largest;
    }
    return hole;
}

ScreenDamage::Operation::CutsUnder ScreenDamage::cutsUnder(const Operation& operation) const {
    const auto bit = [](bool on, int place) { return static_cast<std::uint8_t>(on ? 1U << place : 0U); };
    Operation::CutsUnder under{.savings = static_cast<std::uint8_t>(bit(_findsHidden, 0) | bit(_cutsClear, 1) |
                                                                    bit(_cutsEachPiece, 2) | bit(_coversInStrips, 3) |
                                                                    bit(_tightBoxes, 4))};
    if (const Texture* texture = operation.material.texture.get()) {
        const OpaqueTexels& texels = texture->opaqueTexels();
        under.revision = texture->revision();
        under.texelsId = texels.id();
        under.textureWidth = texture->width();
        under.textureHeight = texture->height();
        under.texelsWidth = texels.width();
        under.allOpaque = texels.all();
        under.knowsClear = texels.knowsClear();
    }
    return under;
}

PixelBox ScreenDamage::cutChange(const Operation& operation, const PixelBox& box) {
    // A draw of the last frame whose changes were cut in its own frame asks again of boxes cut then, mostly in the
    // same order: its frame's draws, covers and strips are as they were, so only its picture and the savings can
    // change the answer.
    const bool thisFrame = isOneOf(operations(), operation);
    const Operation::CutsUnder under = cutsUnder(operation);
    if (!thisFrame && !operation.changesCut.empty() && operation.changesCutUnder == under) {
        const std::vector<Operation::ChangeCut>& cuts = operation.changesCut;
        const std::size_t end = std::min(cuts.size(), operation.nextChangeCut + MOST_CUTS_LOOKED_AT);
        for (std::size_t i = operation.nextChangeCut; i < end; ++i) {
            if (cuts[i].box == box) {
                operation.nextChangeCut = i + 1;
                return cuts[i].cut;
            }
        }
    }
    // A draw of this frame that reads all that its pair of the last frame read, under the same covers, is cut as that
    // one was, bar the strips, which are this frame's.
    std::optional<PixelBox> asBefore;
    if (const Operation* before = thisFrame ? cutsAsIn(operation, under) : nullptr) {
        const std::vector<Operation::ChangeCut>& cuts = before->changesCut;
        const std::size_t end = std::min(cuts.size(), operation.nextCutAsBefore + MOST_CUTS_LOOKED_AT);
        for (std::size_t i = operation.nextCutAsBefore; i < end; ++i) {
            if (cuts[i].box == box) {
                operation.nextCutAsBefore = i + 1;
                asBefore = cuts[i].changing;
                break;
            }
        }
    }
    // What the draws after it paint opaque in its own frame shows nothing of it there, in that frame; where it reads
    // only wholly clear texels it leaves each pixel as it was. So a pixel outside both frames' parts comes out as it
    // was, unless another draw changed there, which counts that pixel itself.
    // A picture given new pixels since the draw was made no longer tells which texels it read then.
    const auto changingOf = [&] {
        const PixelBox shown = _findsHidden ? shownPart(operation, box) : box;
        const Texture* texture = operation.material.texture.get();
        const bool texelsAsDrawn = !texture || texture->revision() == operation.textureRevision;
        return texelsAsDrawn ? changingPart(operation, shown, _findsHidden) : shown;
    };
    const PixelBox changing = asBefore ? *asBefore : changingOf();
    const PixelBox cut = _coversInStrips && _findsHidden ? shownPastStrips(operation, changing) : changing;
    if (thisFrame) {
        operation.holdsSeldom = true;
        if (operation.changesCut.empty()) {
            operation.changesCutUnder = under;
        }
        operation.changesCut.push_back({.box = box, .cut = cut, .changing = changing});
    }
    return cut;
}

const ScreenDamage::Operation* ScreenDamage::cutsAsIn(const Operation& operation,
                                                      const Operation::CutsUnder& under) const {
    // Compared with its pair as it was recorded, its corners and indices the same to the bit and placed alike, it
    // reaches the same pixels with the same triangles and pieces.
    const std::size_t rank = operation.rankBefore;
    if (!_cutsChangesAsBefore || rank == NO_RANK || rank != operation.cornersComparedWith ||
        !operation.cornersSameThere || !operation.placedAsThere || rank >= _previousCount) {
        return nullptr;
    }
    const Operation& before = _previous[rank];
    if (before.isClear || before.changesCut.empty() || !(before.changesCutUnder == under)) {
        return nullptr;
    }
    // What a cut reads of it beside its corners: where it shows under the tiles that the draws after it cover, one
    // copy of them taken over from the last frame for both, and what it reads of its picture.
    const Material& now = operation.material;
    const Material& then = before.material;
    const bool readsAlike = now.texture == then.texture && operation.textureRevision == before.textureRevision &&
                            now.shader == then.shader && now.sourceBlend == then.sourceBlend &&
                            now.destinationBlend == then.destinationBlend && now.keepsAlpha() == then.keepsAlpha() &&
                            operation.wrap == before.wrap && operation.filter == before.filter;
    const bool coveredAlike = operation.coveredAfter.data() == before.coveredAfter.data() &&
                              operation.coveredAfter.size() == before.coveredAfter.size() &&
                              operation.hiddenCount == before.hiddenCount;
    return readsAlike && coveredAlike ? &before : nullptr;
}

void ScreenDamage::addTo(std::vector<PixelBox>& boxes, const PixelBox& box) {
    if (box.isEmpty()) {
        return;
    }
    // A box that one of them holds whole adds nothing, as most triangles' boxes under a pan do once the boxes have
    // grown; unless they are too many, which the loop below joins.
    const auto holds = [&box](const PixelBox& held) {
        return held.left <= box.left && held.bottom <= box.bottom && box.right <= held.right && box.top <= held.top;
    };
    if (boxes.size() <= _mostBoxes && std::ranges::any_of(boxes, holds)) {
        return;
    }
    // Only the parts that no box holds yet are added, so that no two overlap and no pixel is drawn twice; joining
    // overlapping boxes into one around both would draw again much that did not change.
    _pieces.clear();
    _pieces.push_back(box);
    for (const PixelBox& held : boxes) {
        for (std::size_t i = 0; i < _pieces.size();) {
            if (!_pieces[i].intersects(held)) {
                ++i;
                continue;
            }
            const PixelBox piece = _pieces[i];
            _pieces[i] = _pieces.back();
            _pieces.pop_back();
            addOutside(piece, held);
        }
    }
    boxes.insert(boxes.end(), _pieces.begin(), _pieces.end());
    while (boxes.size() > _mostBoxes) {
        joinClosestPair(boxes);
    }
}

void ScreenDamage::addOutside(const PixelBox& piece, const PixelBox& held) {
    if (held.bottom > piece.bottom) {
        _pieces.push_back({piece.left, piece.bottom, piece.right, held.bottom});
    }
    if (held.top < piece.top) {
        _pieces.push_back({piece.left, held.top, piece.right, piece.top});
    }
    const int bottom = std::max(piece.bottom, held.bottom);
    const int top = std::min(piece.top, held.top);
    if (held.left > piece.left) {
        _pieces.push_back({piece.left, bottom, held.left, top});
    }
    if (held.right < piece.right) {
        _pieces.push_back({held.right, bottom, piece.right, top});
    }
}

void ScreenDamage::joinClosestPair(std::vector<PixelBox>& boxes) {
    _areas.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        _areas[i] = boxes[i].area();
    }
    std::size_t first = 0;
    std::size_t second = 1;
    long long leastGrowth = std::numeric_limits<long long>::max();
    // No box added is empty, so the box around two is that of their edges farthest out, with no test for either
    // being empty: this is the inner loop of the planning of the boxes. Nor do two overlap, so none grows by less
    // than nothing, and the first pair that makes a rectangle of its own two is the one.
    for (std::size_t i = 0; i < boxes.size() && leastGrowth > 0; ++i) {
        const PixelBox box = boxes[i];
        const long long area = _areas[i];
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const PixelBox& other = boxes[j];
            const long long width = std::max(box.right, other.right) - std::min(box.left, other.left);
            const long long height = std::max(box.top, other.top) - std::min(box.bottom, other.bottom);
            const long long growth = width * height - area - _areas[j];
            if (growth < leastGrowth) {
                leastGrowth = growth;
                first = i;
                second = j;
                if (growth <= 0) {
                    break;
                }
            }
        }
    }
    PixelBox joined = boxes[first].united(boxes[second]);
    boxes[second] = boxes.back();
    boxes.pop_back();
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(first));
    // The box around both may reach others, which it takes in, so that the boxes get fewer.
    for (std::size_t i = 0; i < boxes.size();) {
        if (boxes[i].intersects(joined)) {
            joined = joined.united(boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(joined);
}

} // namespace duzeva::host
