#include "host/ScreenDamage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace duzeva::host {

namespace {

/// A triangle's pixels are those whose centres it covers, so a box around its corners, grown by a pixel, holds them
/// all whatever the rounding.
constexpr int MARGIN_PIXELS = 1;
/// How far outside a triangle's box a pixel's centre may lie and still be drawn by it, with `setTightBoxes`: the
/// renderer places its corners a small fraction of a pixel from where this finds them at most, by its own rounding
/// and its grid of places within a pixel.
constexpr float CENTRE_SLACK_PIXELS = 0.125F;

/// Where the device puts a vertex, in pixels from the screen's bottom left.
Vector2 placed(const Vertex& vertex, const Matrix4& projection, const PixelBox& viewport) {
    const float clipX = projection[0] * vertex.x + projection[4] * vertex.y + projection[12];
    const float clipY = projection[1] * vertex.x + projection[5] * vertex.y + projection[13];
    const auto width = static_cast<float>(viewport.right - viewport.left);
    const auto height = static_cast<float>(viewport.top - viewport.bottom);
    return {static_cast<float>(viewport.left) + (clipX + 1) * 0.5F * width,
            static_cast<float>(viewport.bottom) + (clipY + 1) * 0.5F * height};
}

/// A box grown to whole pixels around points, clipped to `limit`; empty for none, or for one that is not finite.
class BoxBuilder {
public:
    void add(Vector2 point) {
        _left = std::min(_left, point.x);
        _right = std::max(_right, point.x);
        _bottom = std::min(_bottom, point.y);
        _top = std::max(_top, point.y);
    }

    /// With `tight`, only the pixels whose centres lie within the box or close to its edges.
    PixelBox build(const PixelBox& limit, bool tight = false) const {
        if (!(_left <= _right && _bottom <= _top)) {
            return {};
        }
        const auto snapped = [](float value, int margin) {
            constexpr float FAR = 1e8F;
            return static_cast<int>(std::clamp(value, -FAR, FAR)) + margin;
        };
        if (tight) {
            // Pixel i's centre lies at i + 0.5.
            const auto first = [&](float edge) { return snapped(std::ceil(edge - 0.5F - CENTRE_SLACK_PIXELS), 0); };
            const auto last = [&](float edge) { return snapped(std::floor(edge - 0.5F + CENTRE_SLACK_PIXELS), 0); };
            const PixelBox box{first(_left), first(_bottom), last(_right) + 1, last(_top) + 1};
            return box.intersected(limit);
        }
        const PixelBox box{snapped(std::floor(_left), -MARGIN_PIXELS), snapped(std::floor(_bottom), -MARGIN_PIXELS),
                           snapped(std::ceil(_right), MARGIN_PIXELS), snapped(std::ceil(_top), MARGIN_PIXELS)};
        return box.intersected(limit);
    }

private:
    float _left = std::numeric_limits<float>::infinity();
    float _bottom = std::numeric_limits<float>::infinity();
    float _right = -std::numeric_limits<float>::infinity();
    float _top = -std::numeric_limits<float>::infinity();
};

/// The side of the square tiles in which the screen's opaque cover is kept.
constexpr int TILE_PIXELS = 4;
constexpr int WORD_BITS = 64;
/// How far a vertex may lie from a rectangle's corner and still be taken as on it, in pixels.
constexpr float CORNER_SLACK = 1e-3F;
/// Farther than any pixel or texel, in either.
constexpr double FAR = 1e8;
/// How far inside a rectangle a pixel's centre must lie to be surely drawn, whatever the rounding.
constexpr float INSIDE_SLACK = 0.01F;

/// The texels that a sample between `low` and `high` may read, bilinear or not, of `size` texels; empty when it
/// would wrap around.
std::pair<int, int> texelsRead(float low, float high, int size, TextureWrap wrap) {
    const auto scaled = [size](float value) { return static_cast<double>(value) * size - 0.5; };
    const int first = static_cast<int>(std::floor(scaled(low)));
    const int last = static_cast<int>(std::floor(scaled(high))) + 1;
    if (wrap == TextureWrap::Clamp) {
        return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
    }
    return first < 0 || last >= size ? std::pair{1, 0} : std::pair{first, last};
}

/// The bits of word `word` of a row of tiles that stand for the columns `first` to `last`, both included.
std::uint64_t tilesOfWord(int word, int first, int last) {
    const int low = std::max(first - word * WORD_BITS, 0);
    const int high = std::min(last - word * WORD_BITS, WORD_BITS - 1);
    const std::uint64_t upToHigh = high == WORD_BITS - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
    return upToHigh & ~((std::uint64_t{1} << low) - 1);
}

/// Two triangles that make an upright rectangle on the screen, from its left and bottom edges to its right and top
/// ones, with their corners at its left bottom, right bottom, left top and right top.
struct UprightQuad {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    std::array<Vertex, 4> corners{};

    /// The pixels whose centres lie inside both the rectangle and the part of the screen given, and inside
    /// `drawable`.
    std::optional<PixelBox> pixelsInside(float fromX, float fromY, float toX, float toY,
                                         const PixelBox& drawable) const {
        const auto firstInside = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5F + INSIDE_SLACK)); };
        const auto lastInside = [](float edge) { return static_cast<int>(std::floor(edge - 0.5F - INSIDE_SLACK)); };
        const PixelBox inside{firstInside(std::max(fromX, left)), firstInside(std::max(fromY, bottom)),
                              lastInside(std::min(toX, right)) + 1, lastInside(std::min(toY, top)) + 1};
        const PixelBox box = inside.intersected(drawable);
        return box.isEmpty() ? std::nullopt : std::optional(box);
    }

    /// Whether the picture lies upright in it, u along x and v along y, either way.
    bool picturesUpright() const {
        const auto& [leftBottom, rightBottom, leftTop, rightTop] = corners;
        return leftBottom.u == leftTop.u && rightBottom.u == rightTop.u && leftBottom.v == rightBottom.v &&
               leftTop.v == rightTop.v && leftBottom.u != rightBottom.u && leftBottom.v != leftTop.v;
    }

    /// For a picture opaque in only a part of the texels that the rectangle reads, as a strip of ground with grass
    /// along its top or a piece of an atlas with clear texels around it: the pixels whose every sample reads the
    /// largest opaque range of them alone. Only for a picture that lies upright, u along x and v along y.
    std::optional<PixelBox> opaquePart(const Texture& texture, const TexelRange& read, const PixelBox& drawable,
                                       OpaqueRangeFinder& finder) const {
        const Vertex& leftBottom = corners[0];
        const Vertex& rightBottom = corners[1];
        const Vertex& leftTop = corners[2];
        if (!picturesUpright()) {
            return std::nullopt;
        }
        const TexelRange part = finder.find(texture.opaqueTexels(), read);
        // A bilinear sample reads two texels each way.
        if (part.right <= part.left || part.top <= part.bottom) {
            return std::nullopt;
        }
        const auto [fromX, toX] =
            sampledWithin(part.left, part.right, texture.width(), leftBottom.u, rightBottom.u, left, right);
        const auto [fromY, toY] =
            sampledWithin(part.bottom, part.top, texture.height(), leftBottom.v, leftTop.v, bottom, top);
        return pixelsInside(fromX, fromY, toX, toY, drawable);
    }

    /// Where a sample reads only texels `first` to `last` of `size`, bilinear or not, on the screen between `from`
    /// and `to` as the coordinate runs from `atFrom` to `atTo` there: its low and high edges.
    static std::pair<float, float> sampledWithin(int first, int last, int size, float atFrom, float atTo, float from,
                                                 float to) {
        // A sample at t texels from the first one's centre reads texels floor(t) and floor(t) + 1. The slack takes
        // in the rounding of where each pixel samples.
        constexpr double TEXEL_SLACK = 0.05;
        const double low = (first + 0.5 + TEXEL_SLACK) / size;
        const double high = (last + 0.5 - TEXEL_SLACK) / size;
        const auto onScreen = [&](double coordinate) {
            return static_cast<float>(from + (coordinate - atFrom) / (atTo - atFrom) * (to - from));
        };
        const float a = onScreen(low);
        const float b = onScreen(high);
        return {std::min(a, b), std::max(a, b)};
    }
};

bool sameMaterial(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    const Material& left = a.material;
    const Material& right = b.material;
    return left.shader == right.shader && left.texture == right.texture && left.sourceBlend == right.sourceBlend &&
           left.destinationBlend == right.destinationBlend &&
           (left.shader != Shader::ColorMatrix || left.colorMatrix == right.colorMatrix) &&
           a.textureRevision == b.textureRevision && a.wrap == b.wrap && a.filter == b.filter;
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

bool sameState(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    if (a.isClear || b.isClear) {
        return a.isClear == b.isClear && a.clearColor == b.clearColor;
    }
    return sameMaterial(a, b) && a.projection == b.projection && a.viewport == b.viewport;
}

/// The upright rectangle that two triangles, from `first` in the draw's indices, make together, with its corners;
/// none when they make no such rectangle, or one of less than a pixel across.
std::optional<UprightQuad> uprightQuadOf(const ScreenDamage::Operation& operation, std::size_t first) {
    const std::span<const std::uint32_t> indices(operation.indices.data() + first, 6);
    for (const std::uint32_t index : indices) {
        if (index >= operation.vertices.size()) {
            return std::nullopt;
        }
    }
    const auto distinct = [](std::span<const std::uint32_t> triangle) {
        return triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[0] != triangle[2];
    };
    if (!distinct(indices.first(3)) || !distinct(indices.last(3))) {
        return std::nullopt;
    }
    // The second triangle shares two corners with the first, and adds the fourth.
    std::array<std::uint32_t, 4> corners{indices[0], indices[1], indices[2], 0};
    std::array<std::uint32_t, 2> diagonal{};
    std::size_t shared = 0;
    std::size_t added = 0;
    for (const std::uint32_t index : indices.last(3)) {
        if (std::ranges::find(indices.first(3), index) != indices.first(3).end()) {
            diagonal.at(std::min<std::size_t>(shared++, 1)) = index;
        } else {
            corners[3] = index;
            ++added;
        }
    }
    if (shared != 2 || added != 1) {
        return std::nullopt;
    }
    std::array<Vector2, 4> points{};
    for (std::size_t i = 0; i < 4; ++i) {
        points.at(i) = placed(operation.vertices[corners.at(i)], operation.projection, operation.viewport);
    }
    float left = points[0].x;
    float right = left;
    float bottom = points[0].y;
    float top = bottom;
    for (const Vector2& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    if (!(right - left > 1 && top - bottom > 1)) {
        return std::nullopt;
    }
    // Each corner on a corner of the rectangle, all four of them, and the shared two across from each other.
    const auto cornerOf = [&](Vector2 point) -> int {
        const bool atLeft = std::abs(point.x - left) <= CORNER_SLACK;
        const bool atRight = std::abs(point.x - right) <= CORNER_SLACK;
        const bool atBottom = std::abs(point.y - bottom) <= CORNER_SLACK;
        const bool atTop = std::abs(point.y - top) <= CORNER_SLACK;
        return (atLeft || atRight) && (atBottom || atTop) ? (atRight ? 1 : 0) + (atTop ? 2 : 0) : -1;
    };
    int seen = 0;
    UprightQuad quad{.left = left, .bottom = bottom, .right = right, .top = top};
    for (std::size_t i = 0; i < 4; ++i) {
        const int corner = cornerOf(points.at(i));
        if (corner < 0) {
            return std::nullopt;
        }
        seen |= 1 << corner;
        quad.corners.at(static_cast<std::size_t>(corner)) = operation.vertices[corners.at(i)];
    }
    const auto placedAt = [&](std::uint32_t index) {
        return cornerOf(placed(operation.vertices[index], operation.projection, operation.viewport));
    };
    if (seen != 0b1111 || (placedAt(diagonal[0]) ^ placedAt(diagonal[1])) != 0b11) {
        return std::nullopt;
    }
    return quad;
}

/// The texels of the picture that a rectangle may read; empty when a sample there would wrap around.
TexelRange texelsReadBy(const UprightQuad& quad, const Texture& texture, TextureWrap wrap) {
    float lowU = std::numeric_limits<float>::infinity();
    float highU = -lowU;
    float lowV = lowU;
    float highV = -lowU;
    for (const Vertex& corner : quad.corners) {
        lowU = std::min(lowU, corner.u);
        highU = std::max(highU, corner.u);
        lowV = std::min(lowV, corner.v);
        highV = std::max(highV, corner.v);
    }
    const auto [firstColumn, lastColumn] = texelsRead(lowU, highU, texture.width(), wrap);
    const auto [firstRow, lastRow] = texelsRead(lowV, highV, texture.height(), wrap);
    return {firstColumn, firstRow, lastColumn, lastRow};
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
    if (texture->opaqueTexels().covers(read)) {
        return quad->pixelsInside(quad->left, quad->bottom, quad->right, quad->top, drawable);
    }
    return quad->opaquePart(*texture, read, drawable, finder);
}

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

/// The pixels that two triangles, from `first` in the draw's indices, may change, drawn under a blend that changes
/// nothing where the picture is wholly clear: those whose samples may read a texel that is not. None when that is
/// not known to be less than all of their pixels; an empty box when they change none. With `part`, only the
/// texels that the pixels of that part may read are looked at, and the box is inside it: wide pieces that are clear
/// but for a few lines, as wires across a picture, change only near those lines in a small part of them.
std::optional<PixelBox> visibleRectangle(const ScreenDamage::Operation& operation, std::size_t first,
                                         const PixelBox* part = nullptr) {
    const Texture* texture = operation.material.texture.get();
    const std::optional<UprightQuad> quad = texture ? uprightQuadOf(operation, first) : std::nullopt;
    if (!quad) {
        return std::nullopt;
    }
    if (!quad->picturesUpright()) {
        return std::nullopt;
    }
    const Vertex& leftBottom = quad->corners[0];
    const Vertex& rightBottom = quad->corners[1];
    const Vertex& leftTop = quad->corners[2];
    TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    if (read.isEmpty()) {
        return std::nullopt;
    }
    if (part) {
        const auto [left, right] = texelsReadWithin(part->left, part->right, {read.left, read.right}, texture->width(),
                                                    leftBottom.u, rightBottom.u, quad->left, quad->right);
        const auto [bottom, top] = texelsReadWithin(part->bottom, part->top, {read.bottom, read.top}, texture->height(),
                                                    leftBottom.v, leftTop.v, quad->bottom, quad->top);
        read = {left, bottom, right, top};
        if (read.isEmpty()) {
            return std::nullopt;
        }
    }
    const TexelRange visible = texture->opaqueTexels().visibleWithin(read);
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
        within(visible.left, visible.right, texture->width(), leftBottom.u, rightBottom.u, quad->left, quad->right);
    const auto [fromY, toY] =
        within(visible.bottom, visible.top, texture->height(), leftBottom.v, leftTop.v, quad->bottom, quad->top);
    const auto pixel = [](double value) { return static_cast<int>(std::clamp(value, -FAR, FAR)); };
    const PixelBox changing{pixel(std::floor(fromX)) - MARGIN_PIXELS, pixel(std::floor(fromY)) - MARGIN_PIXELS,
                            pixel(std::ceil(toX)) + MARGIN_PIXELS, pixel(std::ceil(toY)) + MARGIN_PIXELS};
    return part ? changing.intersected(*part) : changing;
}

} // namespace

PixelBox PixelBox::united(const PixelBox& other) const {
    if (isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return *this;
    }
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

PixelBox PixelBox::intersected(const PixelBox& other) const {
    const PixelBox box{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                       std::min(top, other.top)};
    return box.isEmpty() ? PixelBox{} : box;
}

void ScreenDamage::beginFrame(int width, int height) {
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        _forgotten = true;
    }
    _currentCount = 0;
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
    operation.clearColor = color;
    operation.material = {};
    operation.vertices.clear();
    operation.indices.clear();
    operation.hiddenCount = 0;
    operation.boxesFound = {};
    operation.clearHidden = false;
    operation.coveredAfter = {};
    operation.bounds = screen();
}

void ScreenDamage::recordDraw(const Material& material, const Matrix4& projection, const PixelBox& viewport,
                              std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    Operation& operation = nextOperation();
    operation.isClear = false;
    operation.clearHidden = false;
    operation.coveredAfter = {};
    operation.material = material;
    const Texture* texture = material.texture.get();
    operation.textureRevision = texture ? texture->revision() : 0;
    operation.wrap = texture ? texture->wrap() : TextureWrap::Clamp;
    operation.filter = texture ? texture->filter() : TextureFilter::Bilinear;
    operation.projection = projection;
    operation.viewport = viewport;
    operation.vertices.assign(vertices.begin(), vertices.end());
    operation.indices.assign(indices.begin(), indices.end());
    operation.hiddenCount = 0;
    operation.boxesFound = {};
    operation.pairChangesFound = false;
    BoxBuilder box;
    for (const Vertex& vertex : vertices) {
        box.add(placed(vertex, projection, viewport));
    }
    // A disposed texture draws nothing, but it still differs from what was drawn in its place.
    operation.bounds = box.build(viewport.intersected(screen()), _tightBoxes);
}

bool ScreenDamage::shows(const Texture* texture) const {
    return std::ranges::any_of(operations(),
                               [texture](const Operation& operation) { return operation.material.texture == texture; });
}

std::span<const PixelBox> ScreenDamage::finishFrame() {
    _boxes.clear();
    findSameCorners();
    if (_findsHidden) {
        findHidden();
    }
    if (std::exchange(_forgotten, false)) {
        add(screen());
    } else {
        const std::size_t count = std::max(_currentCount, _previousCount);
        for (std::size_t i = 0; i < count; ++i) {
            if (i >= _previousCount) {
                addShown(_current[i]);
            } else if (i >= _currentCount) {
                addShown(_previous[i]);
            } else {
                compare(_previous[i], _current[i]);
            }
        }
    }
    std::swap(_current, _previous);
    std::swap(_coverCopies, _lastCoverCopies);
    _lastFrameCoversGathered = false;
    _previousCount = std::exchange(_currentCount, 0);
    // The frame before last is done with, and its records wait for reuse. They let go of their pictures now: one
    // beyond the draws of every later frame would hold its picture as long as the device lives, across games.
    for (Operation& stale : _current) {
        stale.material.texture = nullptr;
    }
    return _boxes;
}

void ScreenDamage::findSameCorners() {
    for (std::size_t i = 0; i < _currentCount; ++i) {
        Operation& operation = _current[i];
        const Operation* before = i < _previousCount ? &_previous[i] : nullptr;
        operation.sameStateAsBefore = before && sameState(*before, operation);
        operation.sameCornersAsBefore = operation.sameStateAsBefore && !operation.isClear &&
                                        before->vertices == operation.vertices && before->indices == operation.indices;
        // The same indices into as many corners as before name corners as they did.
        operation.indicesInRange = operation.sameCornersAsBefore
                                       ? before->indicesInRange
                                       : std::ranges::all_of(operation.indices, [&operation](std::uint32_t index) {
                                             return index < operation.vertices.size();
                                         });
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
    // Triangles in the same place of both draws, made of the same corners, cover the same pixels the same way.
    const std::size_t common = std::min(before.indices.size(), now.indices.size()) / 3 * 3;
    for (std::size_t first = 0; first < common; first += 3) {
        bool same = true;
        for (std::size_t corner = first; corner < first + 3 && same; ++corner) {
            const std::uint32_t old = before.indices[corner];
            const std::uint32_t fresh = now.indices[corner];
            same = old < before.vertices.size() && fresh < now.vertices.size() &&
                   before.vertices[old] == now.vertices[fresh];
        }
        if (!same) {
            addTriangle(before, first);
            addTriangle(now, first);
        }
    }
    for (std::size_t first = common; first + 3 <= before.indices.size(); first += 3) {
        addTriangle(before, first);
    }
    for (std::size_t first = common; first + 3 <= now.indices.size(); first += 3) {
        addTriangle(now, first);
    }
}

void ScreenDamage::addShown(const Operation& operation) {
    if (operation.clearHidden) {
        return;
    }
    if (operation.hiddenCount == 0) {
        add(operation.bounds);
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

void ScreenDamage::findHidden() {
    const std::size_t columns = (static_cast<std::size_t>(_width) + TILE_PIXELS - 1) / TILE_PIXELS;
    const std::size_t rows = (static_cast<std::size_t>(_height) + TILE_PIXELS - 1) / TILE_PIXELS;
    _coveredWordsPerRow = (columns + WORD_BITS - 1) / WORD_BITS;
    _covered.assign(_coveredWordsPerRow * rows, 0);
    _anyCovered = false;
    _coverGrew = false;
    _coverCopyCount = 0;
    _comparedBefore = nullptr;
    _comparedNow = nullptr;
    for (std::size_t i = _currentCount; i-- > 0;) {
        Operation& operation = _current[i];
        operation.coveredAfter = _anyCovered ? coverCopy() : std::span<const std::uint64_t>{};
        if (operation.isClear) {
            operation.clearHidden = isCovered(screen());
            cover(screen());
            continue;
        }
        findHiddenIn(operation, operation.sameStateAsBefore ? &_previous[i] : nullptr);
    }
}

std::span<const std::uint64_t> ScreenDamage::coverCopy() {
    if (_coverGrew || _coverCopyCount == 0) {
        if (_coverCopyCount == _coverCopies.size()) {
            _coverCopies.emplace_back();
        }
        _coverCopies[_coverCopyCount++].assign(_covered.begin(), _covered.end());
        _coverGrew = false;
    }
    return _coverCopies[_coverCopyCount - 1];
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

void ScreenDamage::findHiddenIn(Operation& operation, const Operation* alike) {
    const std::size_t triangles = operation.indices.size() / 3;
    operation.hidden.assign(triangles, false);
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
    if (sameCorners && alike->hidden.size() == triangles && sameCovers(*alike, operation)) {
        takeUpHidden(operation, *alike);
        return;
    }
    if (sameCorners) {
        operation.opaqueBoxes.assign(alike->opaqueBoxes.begin(), alike->opaqueBoxes.end());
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
    }
    // Backwards, so that what a draw hides is known when its turn comes; a quad's two triangles do not overlap.
    for (std::size_t triangle = triangles; triangle-- > 0;) {
        BoxBuilder box;
        bool valid = true;
        for (std::size_t corner = triangle * 3; corner < triangle * 3 + 3; ++corner) {
            const std::uint32_t index = operation.indices[corner];
            valid = valid && index < operation.vertices.size();
            if (valid) {
                box.add(placed(operation.vertices[index], operation.projection, operation.viewport));
            }
        }
        if (valid && isCovered(box.build(operation.bounds, _tightBoxes))) {
            operation.hidden[triangle] = true;
            ++operation.hiddenCount;
        }
        if (triangle % 2 == 0 && triangle / 2 < operation.opaqueBoxes.size() &&
            !operation.opaqueBoxes[triangle / 2].isEmpty()) {
            cover(operation.opaqueBoxes[triangle / 2]);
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
        operation.pairChanges.assign(alike->pairChanges.begin(), alike->pairChanges.end());
        operation.pairChangesFound = true;
    }
}

void ScreenDamage::takeUpHidden(Operation& operation, const Operation& alike) {
    operation.opaqueBoxes.assign(alike.opaqueBoxes.begin(), alike.opaqueBoxes.end());
    operation.hidden.assign(alike.hidden.begin(), alike.hidden.end());
    operation.hiddenCount = alike.hiddenCount;
    operation.shownIndices.assign(alike.shownIndices.begin(), alike.shownIndices.end());
    for (const PixelBox& box : operation.opaqueBoxes) {
        if (!box.isEmpty()) {
            cover(box);
        }
    }
    if (alike.pairChangesFound) {
        operation.pairChanges.assign(alike.pairChanges.begin(), alike.pairChanges.end());
        operation.pairChangesFound = true;
    }
}

bool ScreenDamage::isCovered(const PixelBox& box) const {
    if (box.isEmpty()) {
        return true;
    }
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    for (int row = box.bottom / TILE_PIXELS; row <= (box.top - 1) / TILE_PIXELS; ++row) {
        const std::uint64_t* words = &_covered[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        for (int word = firstColumn / WORD_BITS; word <= lastColumn / WORD_BITS; ++word) {
            const std::uint64_t wanted = tilesOfWord(word, firstColumn, lastColumn);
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
    _anyCovered = true;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::uint64_t* words = &_covered[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        for (int word = firstColumn / WORD_BITS; word <= lastColumn / WORD_BITS; ++word) {
            const std::uint64_t tiles = tilesOfWord(word, firstColumn, lastColumn);
            _coverGrew = _coverGrew || (words[word] & tiles) != tiles;
            words[word] |= tiles;
        }
    }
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
    int shownLeft = std::numeric_limits<int>::max();
    int shownRight = -1;
    // Widens the columns shown across the tiles of a row that show; whether any do.
    const auto spanRow = [&](int row) {
        const std::uint64_t* words = &operation.coveredAfter[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        bool any = false;
        for (int word = firstColumn / WORD_BITS; word <= lastColumn / WORD_BITS; ++word) {
            const std::uint64_t shown = ~words[word] & tilesOfWord(word, firstColumn, lastColumn);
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

std::vector<ScreenDamage::Operation::PairChange>& ScreenDamage::pairsOf(const Operation& operation) const {
    const std::size_t triangles = operation.indices.size() / 3;
    const auto triangleBox = [&](std::size_t triangle) {
        if (operation.hiddenCount > 0 && operation.hidden[triangle]) {
            return PixelBox{};
        }
        BoxBuilder builder;
        for (std::size_t corner = triangle * 3; corner < triangle * 3 + 3; ++corner) {
            const std::uint32_t index = operation.indices[corner];
            if (index >= operation.vertices.size()) {
                return operation.bounds;
            }
            builder.add(placed(operation.vertices[index], operation.projection, operation.viewport));
        }
        return builder.build(operation.bounds, _tightBoxes);
    };
    // What each pair reaches is found once a frame, and what its clear texels take from that only when a box asks.
    std::vector<Operation::PairChange>& pairs = operation.pairChanges;
    if (!operation.pairChangesFound) {
        pairs.clear();
        for (std::size_t first = 0; first < triangles; first += 2) {
            const PixelBox reached =
                first + 1 < triangles ? triangleBox(first).united(triangleBox(first + 1)) : triangleBox(first);
            pairs.push_back({.reached = reached, .cut = first + 1 >= triangles});
        }
        operation.pairChangesFound = true;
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
    std::size_t reaching = 0;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        reaching += pairs[pair].reached.intersects(part) ? shownOf(pair) : 0;
    }
    if (reaching == 0) {
        return;
    }
    // The first others that reach the screen make up the number.
    std::size_t others = atLeast > reaching ? atLeast - reaching : 0;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        const bool reaches = pairs[pair].reached.intersects(part);
        if (!reaches && (others == 0 || pairs[pair].reached.isEmpty())) {
            continue;
        }
        if (!reaches) {
            others -= std::min(others, shownOf(pair));
        }
        for (std::size_t triangle = 2 * pair; triangle < std::min(2 * pair + 2, triangles); ++triangle) {
            if (operation.hiddenCount > 0 && operation.hidden[triangle]) {
                continue;
            }
            const auto first = operation.indices.begin() + static_cast<std::ptrdiff_t>(3 * triangle);
            into.insert(into.end(), first, first + 3);
        }
    }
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
    PixelBox changing;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        PixelBox part = pairs[pair].reached.intersected(box);
        if (part.isEmpty() || changing.united(part) == changing) {
            continue;
        }
        if (!pairs[pair].cut) {
            if (const std::optional<PixelBox> visible = visibleRectangle(operation, pair * 6)) {
                pairs[pair].reached = pairs[pair].reached.intersected(*visible);
                pairs[pair].visibleKnown = true;
                part = pairs[pair].reached.intersected(box);
            }
            pairs[pair].cut = true;
        }
        // Cut further, a piece only takes less, so one that adds nothing as it is is not looked at.
        if (part.isEmpty() || changing.united(part) == changing) {
            continue;
        }
        if (_cutsEachPiece && pairs[pair].visibleKnown && part != pairs[pair].reached) {
            if (const std::optional<PixelBox> visible = visibleRectangle(operation, pair * 6, &part)) {
                part = *visible;
            }
        }
        if (_cutsEachPiece && onlyShown && !part.isEmpty()) {
            part = shownPart(operation, part);
        }
        if (part.isEmpty() || changing.united(part) == changing) {
            continue;
        }
        changing = changing.united(part);
        if (changing == box) {
            break;
        }
    }
    return changing;
}

void ScreenDamage::findCoversWithin(const PixelBox& box) {
    // Most pieces of a draw cover nothing, so the boxes walk only those that do.
    if (!_lastFrameCoversGathered) {
        _lastFrameCovers.clear();
        const std::span<const Operation> operations = lastFrame();
        for (std::size_t rank = 0; rank < operations.size(); ++rank) {
            for (const PixelBox& opaque : operations[rank].opaqueBoxes) {
                if (!opaque.isEmpty()) {
                    _lastFrameCovers.push_back({.rank = rank, .box = opaque});
                }
            }
        }
        _lastFrameCoversGathered = true;
    }
    _coversWithin.clear();
    for (const Cover& cover : _lastFrameCovers) {
        if (const PixelBox inside = cover.box.intersected(box); !inside.isEmpty()) {
            _coversWithin.push_back({.rank = cover.rank, .box = inside});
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

void ScreenDamage::addTriangle(const Operation& operation, std::size_t firstIndex) {
    if (operation.hiddenCount > 0 && operation.hidden[firstIndex / 3]) {
        return;
    }
    BoxBuilder box;
    for (std::size_t corner = firstIndex; corner < firstIndex + 3; ++corner) {
        const std::uint32_t index = operation.indices[corner];
        if (index >= operation.vertices.size()) {
            add(operation.bounds);
            return;
        }
        box.add(placed(operation.vertices[index], operation.projection, operation.viewport));
    }
    add(box.build(operation.bounds, _tightBoxes));
}

void ScreenDamage::add(const PixelBox& box) {
    if (box.isEmpty()) {
        return;
    }
    // Only the parts that no box holds yet are added, so that no two overlap and no pixel is drawn twice; joining
    // overlapping boxes into one around both would draw again much that did not change.
    _pieces.clear();
    _pieces.push_back(box);
    for (const PixelBox& held : _boxes) {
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
    _boxes.insert(_boxes.end(), _pieces.begin(), _pieces.end());
    while (_boxes.size() > MOST_BOXES) {
        joinClosestPair();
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

void ScreenDamage::joinClosestPair() {
    std::size_t first = 0;
    std::size_t second = 1;
    long long leastGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < _boxes.size(); ++j) {
            const long long growth = _boxes[i].united(_boxes[j]).area() - _boxes[i].area() - _boxes[j].area();
            if (growth < leastGrowth) {
                leastGrowth = growth;
                first = i;
                second = j;
            }
        }
    }
    PixelBox joined = _boxes[first].united(_boxes[second]);
    _boxes[second] = _boxes.back();
    _boxes.pop_back();
    _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(first));
    // The box around both may reach others, which it takes in, so that the boxes get fewer.
    for (std::size_t i = 0; i < _boxes.size();) {
        if (_boxes[i].intersects(joined)) {
            joined = joined.united(_boxes[i]);
            _boxes[i] = _boxes.back();
            _boxes.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    _boxes.push_back(joined);
}

} // namespace duzeva::host
