#pragma once

#include "zentile2d/text/GTextureTextRenderer.h"

namespace duzeva::zentile {

/// One pass of laying a renderer's text out in its font: it fills the slots, measures the text and aligns its lines.
class GTextLayout {
public:
    /// The renderer must have a font.
    explicit GTextLayout(GTextureTextRenderer& renderer);

    void run();

private:
    GTextureTextRenderer& _renderer;
};

} // namespace duzeva::zentile
