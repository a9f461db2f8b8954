#pragma once

#include "display/Affine.h"
#include "host/GraphicsDevice.h"

#include <vector>

namespace duzeva::display {

class PixelData;

/// One frame's drawing of a display tree: it batches quads that share a texture and its filtering into one draw call,
/// and clips through the viewport.
struct DrawContext {
    /// A screen of that many pixels, drawn with the top-left projection.
    DrawContext(int screenWidth, int screenHeight, host::Texture* whitePixel);

    /// The region of the picture stretched over `box`, which is in the space that `world` takes to the stage.
    void drawPicture(const PixelData& picture, const Bounds& box, const Affine& world, const host::Color& color,
                     bool smoothing);
    /// A rectangle of one colour.
    void drawRect(const Bounds& box, const Affine& world, const host::Color& color);

    /// Clips what follows to a rectangle in stage pixels, within the clip already in force, until `popClip`.
    void pushClip(const Bounds& stageRect);
    void popClip();
    /// The clip in force, in whole stage pixels; the screen when none was pushed.
    const Bounds& clip() const { return _clips.back(); }

    /// Draws what is batched.
    void flush();
    int drawCalls() const { return _drawCalls; }

private:
    void addQuad(host::Texture* texture, host::TextureFilter filter, const Bounds& box, const Affine& world,
                 const Bounds& uv, const host::Color& color);
    void applyClip();

    int _screenHeight;
    Ref<host::Texture> _whitePixel;
    std::vector<Bounds> _clips;
    std::vector<host::Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    host::Material _material;
    host::TextureFilter _filter = host::TextureFilter::Bilinear;
    int _drawCalls = 0;
};

} // namespace duzeva::display
