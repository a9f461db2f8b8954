#include "host/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duzeva::host {

namespace {

/// A triangle's pixels are those whose centres it covers, so a box around its corners, grown by a pixel, holds them
/// all whatever the rounding.
constexpr int MARGIN_PIXELS = 1;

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

    PixelBox build(const PixelBox& limit) const {
        if (!(_left <= _right && _bottom <= _top)) {
            return {};
        }
        const auto snapped = [](float value, int margin) {
            constexpr float FAR = 1e8F;
            return static_cast<int>(std::clamp(value, -FAR, FAR)) + margin;
        };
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

bool sameMaterial(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    const Material& left = a.material;
    const Material& right = b.material;
    return left.shader == right.shader && left.texture == right.texture && left.sourceBlend == right.sourceBlend &&
           left.destinationBlend == right.destinationBlend &&
           (left.shader != Shader::ColorMatrix || left.colorMatrix == right.colorMatrix) &&
           a.textureRevision == b.textureRevision && a.wrap == b.wrap && a.filter == b.filter;
}

bool sameState(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    if (a.isClear || b.isClear) {
        return a.isClear == b.isClear && a.clearColor == b.clearColor;
    }
    return sameMaterial(a, b) && a.projection == b.projection && a.viewport == b.viewport;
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
    operation.bounds = screen();
}

void ScreenDamage::recordDraw(const Material& material, const Matrix4& projection, const PixelBox& viewport,
                              std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    Operation& operation = nextOperation();
    operation.isClear = false;
    operation.material = material;
    const Texture* texture = material.texture.get();
    operation.textureRevision = texture ? texture->revision() : 0;
    operation.wrap = texture ? texture->wrap() : TextureWrap::Clamp;
    operation.filter = texture ? texture->filter() : TextureFilter::Bilinear;
    operation.projection = projection;
    operation.viewport = viewport;
    operation.vertices.assign(vertices.begin(), vertices.end());
    operation.indices.assign(indices.begin(), indices.end());
    BoxBuilder box;
    for (const Vertex& vertex : vertices) {
        box.add(placed(vertex, projection, viewport));
    }
    // A disposed texture draws nothing, but it still differs from what was drawn in its place.
    operation.bounds = box.build(viewport.intersected(screen()));
}

bool ScreenDamage::shows(const Texture* texture) const {
    return std::ranges::any_of(operations(),
                               [texture](const Operation& operation) { return operation.material.texture == texture; });
}

std::span<const PixelBox> ScreenDamage::finishFrame() {
    _boxes.clear();
    if (std::exchange(_forgotten, false)) {
        add(screen());
    } else {
        const std::size_t count = std::max(_currentCount, _previousCount);
        for (std::size_t i = 0; i < count; ++i) {
            if (i >= _previousCount) {
                add(_current[i].bounds);
            } else if (i >= _currentCount) {
                add(_previous[i].bounds);
            } else {
                compare(_previous[i], _current[i]);
            }
        }
    }
    std::swap(_current, _previous);
    _previousCount = std::exchange(_currentCount, 0);
    return _boxes;
}

void ScreenDamage::compare(const Operation& before, const Operation& now) {
    if (!sameState(before, now)) {
        add(before.bounds);
        add(now.bounds);
        return;
    }
    if (now.isClear) {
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

void ScreenDamage::addTriangle(const Operation& operation, std::size_t firstIndex) {
    BoxBuilder box;
    for (std::size_t corner = firstIndex; corner < firstIndex + 3; ++corner) {
        const std::uint32_t index = operation.indices[corner];
        if (index >= operation.vertices.size()) {
            add(operation.bounds);
            return;
        }
        box.add(placed(operation.vertices[index], operation.projection, operation.viewport));
    }
    add(box.build(operation.bounds));
}

void ScreenDamage::add(const PixelBox& box) {
    if (box.isEmpty()) {
        return;
    }
    // Boxes that overlap are joined, and so on, so that none of them overlaps another; none is drawn twice.
    PixelBox grown = box;
    for (std::size_t i = 0; i < _boxes.size();) {
        if (_boxes[i].intersects(grown)) {
            grown = grown.united(_boxes[i]);
            _boxes[i] = _boxes.back();
            _boxes.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    _boxes.push_back(grown);
    if (_boxes.size() > MOST_BOXES) {
        joinClosestPair();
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
    const PixelBox joined = _boxes[first].united(_boxes[second]);
    _boxes[second] = _boxes.back();
    _boxes.pop_back();
    _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(first));
    add(joined);
}

} // namespace duzeva::host
