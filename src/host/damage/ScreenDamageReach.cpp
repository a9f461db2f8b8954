#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"
#include "host/damage/ScreenDamageUprightQuads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace duzeva::host {

namespace {

/// The texels that the pixels of `part` may read of those in `read`, bilinear or not, where a sample at `from` to
/// `to` on the screen lies at `atFrom` to `atTo` in the picture of `size` texels, along one of its sides: the lowest
/// and the highest.
std::pair<int, int> texelsReadWithin(int partFrom, int partTo, const std::pair<int, int>& read, int size, float atFrom,
                                     float atTo, float from, float to) {
    // A sample at t texels from the picture's edge reads texels floor(t - 0.5) and the one after; the slack takes in
    // the rounding of where each pixel samples.
    constexpr double TEXEL_SLACK = 0.1;
    const auto texelAt = [&](double pixelCentre) {
        return (atFrom + (pixelCentre - from) / (to - from) * (atTo - atFrom)) * size - 0.5;
    };
    const double a = texelAt(partFrom + 0.5);
    const double b = texelAt(partTo - 0.5);
    const auto texel = [](double value) { return static_cast<int>(std::floor(std::clamp(value, -FAR, FAR))); };
    const int low = texel(std::min(a, b) - TEXEL_SLACK);
    const int high = texel(std::max(a, b) + TEXEL_SLACK) + 1;
    return {std::max(low, read.first), std::min(high, read.second)};
}

/// What `visibleRectangle` needs of two triangles, from `first` in the draw's indices, that make an upright rectangle
/// of an upright part of its picture; none for others, or where a sample would wrap around.
std::optional<ScreenDamage::Operation::PairReading> readingOf(const ScreenDamage::Operation& operation,
                                                              std::size_t first) {
    const Texture* texture = operation.material.texture.get();
    const std::optional<UprightQuad> quad = texture ? uprightQuadOf(operation, first) : std::nullopt;
    if (!quad || !quad->picturesUpright()) {
        return std::nullopt;
    }
    // Where the coordinates are not finite, or lie too far apart for a float, no pixel's sample can be placed.
    const auto& [leftBottom, rightBottom, leftTop, rightTop] = quad->corners;
    if (!std::isfinite(rightBottom.u - leftBottom.u) || !std::isfinite(leftTop.v - leftBottom.v)) {
        return std::nullopt;
    }
    const TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    if (read.isEmpty()) {
        return std::nullopt;
    }
    return ScreenDamage::Operation::PairReading{.left = quad->left,
                                                .bottom = quad->bottom,
                                                .right = quad->right,
                                                .top = quad->top,
                                                .leftU = quad->corners[0].u,
                                                .rightU = quad->corners[1].u,
                                                .bottomV = quad->corners[0].v,
                                                .topV = quad->corners[2].v,
                                                .read = read,
                                                .known = true};
}

/// The pixels that two triangles, read as `piece` tells, may change, drawn under a blend that changes nothing where
/// the picture is wholly clear: those whose samples may read a texel that is not. None when that is not known to be
/// less than all of their pixels; an empty box when they change none. With `part`, only the texels that the pixels
/// of that part may read are looked at, and the box is inside it: wide pieces that are clear but for a few lines, as
/// wires across a picture, change only near those lines in a small part of them.
std::optional<PixelBox> visibleRectangle(const ScreenDamage::Operation& operation,
                                         const ScreenDamage::Operation::PairReading& piece,
                                         VisibleRangeFinder& visibleRanges, const PixelBox* part = nullptr) {
    const Texture* texture = operation.material.texture.get();
    TexelRange read = piece.read;
    if (part) {
        const auto [left, right] = texelsReadWithin(part->left, part->right, {read.left, read.right}, texture->width(),
                                                    piece.leftU, piece.rightU, piece.left, piece.right);
        const auto [bottom, top] = texelsReadWithin(part->bottom, part->top, {read.bottom, read.top}, texture->height(),
                                                    piece.bottomV, piece.topV, piece.bottom, piece.top);
        read = {left, bottom, right, top};
        if (read.isEmpty()) {
            return std::nullopt;
        }
    }
    const TexelRange visible = visibleRanges.find(texture->opaqueTexels(), read);
    if (visible == read) {
        return std::nullopt;
    }
    if (visible.isEmpty()) {
        return PixelBox{};
    }
    // A bilinear sample at t texels from the picture's edge reads texels floor(t - 0.5) and the one after, so it may
    // read texels `first` to `last` for t from first - 0.5 to last + 1.5; past the picture's edge, it reads the edge.
    constexpr double TEXEL_SLACK = 0.05;
    const auto within = [&](int firstTexel, int lastTexel, int size, float atFrom, float atTo, float from,
                            float to) -> std::pair<double, double> {
        const double low = firstTexel == 0 ? -FAR : (firstTexel - 0.5 - TEXEL_SLACK) / size;
        const double high = lastTexel == size - 1 ? FAR : (lastTexel + 1.5 + TEXEL_SLACK) / size;
        const auto onScreen = [&](double coordinate) {
            return std::clamp(from + (coordinate - atFrom) / (atTo - atFrom) * (to - from), -FAR, FAR);
        };
        const double a = onScreen(low);
        const double b = onScreen(high);
        return {std::min(a, b), std::max(a, b)};
    };
    const auto [fromX, toX] =
        within(visible.left, visible.right, texture->width(), piece.leftU, piece.rightU, piece.left, piece.right);
    const auto [fromY, toY] =
        within(visible.bottom, visible.top, texture->height(), piece.bottomV, piece.topV, piece.bottom, piece.top);
    const auto pixel = [](double value) { return static_cast<int>(std::clamp(value, -FAR, FAR)); };
    const PixelBox changing{pixel(std::floor(fromX)) - MARGIN_PIXELS, pixel(std::floor(fromY)) - MARGIN_PIXELS,
                            pixel(std::ceil(toX)) + MARGIN_PIXELS, pixel(std::ceil(toY)) + MARGIN_PIXELS};
    return part ? changing.intersected(*part) : changing;
}

/// Whether a part reaches across the screen's corner both ways, where an empty box lies: the boxes of pairs are
/// asked whether they meet a part as they stand, empty or not, which an index of where they lie cannot tell.
bool reachesAcrossTheCorner(const PixelBox& part) {
    return part.left < 0 && part.right > 0 && part.bottom < 0 && part.top > 0;
}

/// Whether a box of `ScreenDamage::PAIRS_A_BLOCK` around boxes that are each empty or not may hold one that meets
/// `part`: an empty box at the screen's corner meets one that reaches across that corner both ways.
bool mayMeet(const PixelBox& block, const PixelBox& part) {
    return block.intersects(part) || reachesAcrossTheCorner(part);
}

/// Sets `blocks` to the boxes around each run of `ScreenDamage::PAIRS_A_BLOCK` of those that `boxOf` gives for
/// `count` items.
template <typename BoxOf>
void findBlocks(std::vector<PixelBox>& blocks, std::size_t count, BoxOf boxOf) {
    blocks.assign((count + ScreenDamage::PAIRS_A_BLOCK - 1) / ScreenDamage::PAIRS_A_BLOCK, PixelBox{});
    for (std::size_t i = 0; i < count; ++i) {
        PixelBox& block = blocks[i / ScreenDamage::PAIRS_A_BLOCK];
        block = block.united(boxOf(i));
    }
}

} // namespace

bool ScreenDamage::keptTriangleBoxes(const Operation& operation) const {
    return !operation.isClear && operation.triangleBoxes.size() == operation.indices.size() / 3 &&
           operation.triangleBoxesTight == _tightBoxes;
}

std::vector<ScreenDamage::Operation::PairChange>& ScreenDamage::pairsOf(const Operation& operation) const {
    const std::size_t triangles = operation.indices.size() / 3;
    const auto reachOf = [&](std::size_t triangle) {
        if (operation.hiddenCount > 0 && operation.hidden[triangle]) {
            return PixelBox{};
        }
        return triangleBox(operation, 3 * triangle).value_or(operation.bounds);
    };
    // What each pair reaches is found once a frame, and what its clear texels take from that only when a box asks.
    std::vector<Operation::PairChange>& pairs = operation.pairChanges;
    if (!operation.pairChangesFound) {
        pairs.clear();
        for (std::size_t first = 0; first < triangles; first += 2) {
            const PixelBox reached = first + 1 < triangles ? reachOf(first).united(reachOf(first + 1)) : reachOf(first);
            pairs.push_back({.reached = reached, .cut = first + 1 >= triangles});
        }
        operation.pairChangesFound = true;
        operation.pairBlocks.clear();
        operation.pairsByPlace.forget();
        operation.pairsIndexed = false;
    }
    // Cut since, a pair only reaches less, so the boxes around them still hold what they reach, and the squares of
    // the screen that it was found in.
    if (operation.pairBlocks.empty() && !pairs.empty()) {
        findBlocks(operation.pairBlocks, pairs.size(), [&pairs](std::size_t pair) { return pairs[pair].reached; });
    }
    if (!operation.pairsIndexed && pairs.size() >= LEAST_PAIRS_BY_PLACE) {
        operation.pairsByPlace.index(pairs.size(), [&pairs](std::size_t pair) { return pairs[pair].reached; });
        operation.pairsIndexed = true;
    }
    return pairs;
}

void ScreenDamage::reachingTriangles(const Operation& operation, const PixelBox& part, std::size_t atLeast,
                                     std::vector<std::uint32_t>& into) const {
    into.clear();
    const std::vector<Operation::PairChange>& pairs = pairsOf(operation);
    const std::size_t triangles = operation.indices.size() / 3;
    const auto shownOf = [&](std::size_t pair) {
        std::size_t shown = 0;
        for (std::size_t triangle = 2 * pair; triangle < std::min(2 * pair + 2, triangles); ++triangle) {
            shown += operation.hiddenCount > 0 && operation.hidden[triangle] ? 0 : 1;
        }
        return shown;
    };
    const std::vector<PixelBox>& blocks = operation.pairBlocks;
    // The first pair of the next run of pairs from `pair` that may meet the part, or `pair` itself inside a run.
    const auto nextMeeting = [&](std::size_t pair) {
        while (pair < pairs.size() && pair % PAIRS_A_BLOCK == 0 && !mayMeet(blocks[pair / PAIRS_A_BLOCK], part)) {
            pair += PAIRS_A_BLOCK;
        }
        return pair;
    };
    const auto addShownOf = [&](std::size_t pair) {
        for (std::size_t triangle = 2 * pair; triangle < std::min(2 * pair + 2, triangles); ++triangle) {
            if (operation.hiddenCount > 0 && operation.hidden[triangle]) {
                continue;
            }
            const std::uint32_t* corners = operation.indices.data() + 3 * triangle;
            into.push_back(corners[0]);
            into.push_back(corners[1]);
            into.push_back(corners[2]);
        }
    };
    // With nothing to make up, the pairs that reach are all there is to give: one walk finds them. A part of no
    // pixels lies in no square, yet the pairs' boxes across its line are asked whether they meet it as they stand.
    if (atLeast == 0 && operation.pairsIndexed && !part.isEmpty() && !reachesAcrossTheCorner(part)) {
        operation.pairsByPlace.eachMeeting(part, _meeting, [&](std::size_t pair) {
            if (pairs[pair].reached.intersects(part)) {
                addShownOf(pair);
            }
        });
        return;
    }
    if (atLeast == 0) {
        for (std::size_t pair = nextMeeting(0); pair < pairs.size(); pair = nextMeeting(pair + 1)) {
            if (pairs[pair].reached.intersects(part)) {
                addShownOf(pair);
            }
        }
        return;
    }
    std::size_t reaching = 0;
    for (std::size_t pair = nextMeeting(0); pair < pairs.size(); pair = nextMeeting(pair + 1)) {
        reaching += pairs[pair].reached.intersects(part) ? shownOf(pair) : 0;
    }
    if (reaching == 0) {
        return;
    }
    // The first others that reach the screen make up the number.
    std::size_t others = atLeast > reaching ? atLeast - reaching : 0;
    for (std::size_t pair = others == 0 ? nextMeeting(0) : 0; pair < pairs.size();
         pair = others == 0 ? nextMeeting(pair + 1) : pair + 1) {
        const bool reaches = pairs[pair].reached.intersects(part);
        if (!reaches && (others == 0 || pairs[pair].reached.isEmpty())) {
            continue;
        }
        if (!reaches) {
            others -= std::min(others, shownOf(pair));
        }
        addShownOf(pair);
    }
}

std::optional<ScreenDamage::UprightPiece> ScreenDamage::uprightPieceOf(const Operation& operation, std::size_t first,
                                                                       const Texture& picture) {
    const std::optional<UprightQuad> quad = uprightQuadOf(operation, first);
    if (!quad || !quad->picturesUpright()) {
        return std::nullopt;
    }
    const Color& tint = quad->corners[0].color;
    for (const Vertex& corner : quad->corners) {
        if (!(corner.color == tint)) {
            return std::nullopt;
        }
    }
    return UprightPiece{.read = texelsReadBy(*quad, picture, operation.wrap),
                        .tint = tint,
                        .pixels = static_cast<double>(quad->right - quad->left) * (quad->top - quad->bottom)};
}

std::optional<PixelBox> ScreenDamage::pixelsReadingOnly(const Operation& operation, std::size_t first,
                                                        const Texture& picture, const TexelRange& part,
                                                        const PixelBox& drawable) {
    const std::optional<UprightQuad> quad = uprightQuadOf(operation, first);
    if (!quad || !quad->picturesUpright()) {
        return std::nullopt;
    }
    return quad->pixelsReadingOnly(picture, part, drawable);
}

PixelBox ScreenDamage::changingPart(const Operation& operation, const PixelBox& box, bool onlyShown) const {
    using enum BlendFactor;
    const Material& material = operation.material;
    // Under this blend a texel whose alpha is 0, through the plain shader or a matrix that keeps the alpha, leaves
    // the pixel as it was.
    if (!_cutsClear || operation.isClear || box.isEmpty() || !material.texture || material.sourceBlend != SrcAlpha ||
        material.destinationBlend != OneMinusSrcAlpha || !(material.shader == Shader::Unlit || material.keepsAlpha())) {
        return box;
    }
    std::vector<Operation::PairChange>& pairs = pairsOf(operation);
    std::vector<Operation::PairReading>& readings = operation.pairReadings;
    if (readings.size() != pairs.size()) {
        readings.assign(pairs.size(), {});
    }
    PixelBox changing;
    // Widens `changing` by what the pair changes within the box; whether that is all of the box.
    const auto addPair = [&](std::size_t pair) {
        PixelBox part = pairs[pair].reached.intersected(box);
        if (part.isEmpty() || changing.united(part) == changing) {
            return false;
        }
        if (!pairs[pair].cut) {
            const std::optional<Operation::PairReading> reading = readingOf(operation, pair * 6);
            const std::optional<PixelBox> visible =
                reading ? visibleRectangle(operation, *reading, _visibleRanges) : std::optional<PixelBox>();
            if (visible) {
                pairs[pair].reached = pairs[pair].reached.intersected(*visible);
                pairs[pair].visibleKnown = true;
                part = pairs[pair].reached.intersected(box);
                readings[pair] = *reading;
            }
            pairs[pair].cut = true;
        }
        // Cut further, a piece only takes less, so one that adds nothing as it is is not looked at.
        if (part.isEmpty() || changing.united(part) == changing) {
            return false;
        }
        if (_cutsEachPiece && pairs[pair].visibleKnown && part != pairs[pair].reached) {
            // Cut in an earlier frame, a pair drawn just the same way reads as it did, found once a frame.
            if (!readings[pair].known) {
                readings[pair] = readingOf(operation, pair * 6).value_or(Operation::PairReading{});
            }
            const std::optional<PixelBox> visible =
                readings[pair].known ? visibleRectangle(operation, readings[pair], _visibleRanges, &part)
                                     : std::optional<PixelBox>();
            if (visible) {
                part = *visible;
            }
        }
        if (_cutsEachPiece && onlyShown && !part.isEmpty()) {
            part = shownPart(operation, part);
        }
        if (part.isEmpty() || changing.united(part) == changing) {
            return false;
        }
        changing = changing.united(part);
        return changing == box;
    };
    // Most pairs asked of lie beside the box, which is told here, not in a call.
    if (operation.pairsIndexed) {
        bool whole = false;
        operation.pairsByPlace.eachMeeting(box, _meeting, [&](std::size_t pair) {
            whole = whole || (pairs[pair].reached.intersects(box) && addPair(pair));
        });
        return changing;
    }
    const std::vector<PixelBox>& blocks = operation.pairBlocks;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        // A run of pairs whose box adds nothing within the box holds no pair that does.
        if (pair % PAIRS_A_BLOCK == 0) {
            const PixelBox within = blocks[pair / PAIRS_A_BLOCK].intersected(box);
            if (within.isEmpty() || changing.united(within) == changing) {
                pair += PAIRS_A_BLOCK - 1;
                continue;
            }
        }
        if (pairs[pair].reached.intersects(box) && addPair(pair)) {
            break;
        }
    }
    return changing;
}

} // namespace duzeva::host
