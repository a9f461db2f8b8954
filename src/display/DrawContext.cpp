/*
 * Draws quads in batches: quads with the same texture and filter gather in the vertex and index
 * lists until `flush` hands them to the device as one draw call. A change of texture, filter or
 * clip flushes first, because a batch is drawn with the material, viewport and projection in force
 * at that moment. Clips form a stack on which each entry already lies within the one below. The
 * caller ends with `flush`, since nothing else draws the last batch.
 */
#include "display/DrawContext.h"

#include "display/PixelData.h"
#include "runtime/Number.h"

namespace duzeva::display {

namespace {

/// A viewport has whole pixels, as the engine's masks snap theirs.
Bounds snappedToPixels(const Bounds& rect) {
    // Edges are rounded, not the size, so rectangles that share an edge still meet. With x 0.4 and
    // width 10.2 the edges are 0 and 11, so the width is 11.
    const double left = roundHalfUp(rect.x);
    const double top = roundHalfUp(rect.y);
    return {left, top, roundHalfUp(rect.right()) - left, roundHalfUp(rect.bottom()) - top};
}

} // namespace

DrawContext::DrawContext(int screenWidth, int screenHeight, host::Texture* whitePixel)
    : _screenHeight(screenHeight), _whitePixel(whitePixel) {
    // The screen stays at the bottom of the stack, so `clip` has an entry to return.
    _clips.push_back({0, 0, double(screenWidth), double(screenHeight)});
    applyClip();
}

void DrawContext::drawPicture(const PixelData& picture, const Bounds& box, const Affine& world,
                              const host::Color& color, bool smoothing) {
    const Ref<host::Texture>& texture = picture.texture();
    // A piece made by `subData` can still hold a texture that its owner has disposed, so both null
    // and disposed are tested.
    if (!texture || texture->isDisposed() || picture.region().isEmpty() || box.isEmpty()) {
        return;
    }
    // The trimmed region takes its share of the box, where it lies in the untrimmed picture.
    const Bounds area = picture.trimmedArea();
    // A 10 by 5 region at (2, 3) in a 20 by 10 picture, drawn into a 40 by 20 box at the origin,
    // stretches by 2 and covers 20 by 10 from (4, 6).
    const double stretchX = box.width / picture.width();
    const double stretchY = box.height / picture.height();
    const Bounds shown{box.x + area.x * stretchX, box.y + area.y * stretchY, area.width * stretchX,
                       area.height * stretchY};
    const double textureWidth = texture->width();
    const double textureHeight = texture->height();
    const Bounds& region = picture.region();
    const Bounds uv{region.x / textureWidth, region.y / textureHeight, region.width / textureWidth,
                    region.height / textureHeight};
    addQuad(texture.get(), smoothing ? host::TextureFilter::Bilinear : host::TextureFilter::Point, shown, world, uv,
            color);
}

void DrawContext::drawRect(const Bounds& box, const Affine& world, const host::Color& color) {
    if (!box.isEmpty()) {
        addQuad(_whitePixel.get(), host::TextureFilter::Point, box, world, {0, 0, 1, 1}, color);
    }
}

// The corners, and their texture coordinates, come in the order of the engine's batcher, so that a picture drawn by
// either lands on the same pixels.
void DrawContext::addQuad(host::Texture* texture, host::TextureFilter filter, const Bounds& box, const Affine& world,
                          const Bounds& uv, const host::Color& color) {
    if (_material.texture.get() != texture || _filter != filter) {
        // The old batch must go out before the texture and filter are replaced, since `flush`
        // reads both.
        flush();
        _material.texture = texture;
        _filter = filter;
    }
    const auto corner = [&](double x, double y, double u, double v) {
        const Point at = world.apply(Point{x, y});
        // Regions count v from the top, vertices from the bottom, so 0 becomes 1.
        _vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(u),
                             static_cast<float>(1 - v), color});
    };
    // Taken before the corners are added: a second quad starts at 4 and is indexed 4, 5, 6, 4, 6,
    // 7.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    corner(box.x, box.y, uv.x, uv.y);
    corner(box.x, box.bottom(), uv.x, uv.bottom());
    corner(box.right(), box.bottom(), uv.right(), uv.bottom());
    corner(box.right(), box.y, uv.right(), uv.y);
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void DrawContext::flush() {
    if (_vertices.empty()) {
        return;
    }
    _material.texture->setFilter(_filter);
    host::graphics().draw(_material, _vertices, _indices);
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void DrawContext::pushClip(const Bounds& stageRect) {
    flush();
    _clips.push_back(snappedToPixels(stageRect).intersection(_clips.back()));
    applyClip();
}

void DrawContext::popClip() {
    flush();
    // A pop too many leaves the screen's clip in place.
    if (_clips.size() > 1) {
        _clips.pop_back();
    }
    applyClip();
}

// The viewport clips; the projection covers it alone, so that stage pixels stay where they are.
void DrawContext::applyClip() {
    const Bounds& clip = _clips.back();
    // An empty clip would divide by zero below; the viewport still gets its true size.
    const double width = std::max(clip.width, 1.0);
    const double height = std::max(clip.height, 1.0);
    host::Matrix4 projection = host::topLeftProjection(static_cast<float>(width), static_cast<float>(height));
    // With clip.x 100 and width 200 the entry is -2, so stage x 100 lands on -1, the viewport's
    // left edge.
    projection[12] = static_cast<float>(-1 - 2 * clip.x / width);
    projection[13] = static_cast<float>(1 + 2 * clip.y / height);
    host::graphics().setProjection(projection);
    // The viewport is measured from the bottom: on a screen 600 high, a clip from 100 to 300
    // starts at 300.
    host::graphics().setViewport({static_cast<float>(clip.x), static_cast<float>(_screenHeight - clip.bottom()),
                                  static_cast<float>(clip.width), static_cast<float>(clip.height)});
}

} // namespace duzeva::display
