/*
 * Wraps a texture font in a skin and records the face, size and outline by which a font is chosen.
 * The skin's text renderer is set up once, here.
 */
#include "ui/zentile/ZentileBitmapFont.h"

#include "ui/util/FontChoice.h"
#include "ui/util/UITextFormat.h"
#include "zentile2d/text/GTextureFont.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"

#include <fmt/core.h>

namespace duzeva::ui {

ZentileBitmapFont::ZentileBitmapFont(zentile::GTextureFont* font, std::string face, int size, const std::string& name)
    : _skin(make<zentile::GUIFontSkin>("", font)), _textFormat(make<UITextFormat>()) {
    zentile::GTextureTextRenderer& renderer = *_skin->textRenderer();
    renderer.setAutoSize(false);
    renderer.setVAlign(zentile::GVAlignType::TOP);
    renderer.autoScroll = false;

    // The outline comes from the name, while the face and size come from the description:
    // "Arial-2" gives an outline of 2.
    _outlineSize = LabelText::outlineFromName(name);
    _textFormat->font = std::move(face);
    _textFormat->size = size;
}

const std::string& ZentileBitmapFont::fontFace() const {
    return _textFormat->font;
}

int ZentileBitmapFont::size() const {
    return _textFormat->size;
}

std::string ZentileBitmapFont::toString() const {
    return fmt::format("{}; {}; {}", fontFace(), size(), _outlineSize);
}

void ZentileBitmapFont::dispose() {
    // The texture font given to the constructor is reached through the skin, which holds it.
    _skin->textRenderer()->textureFont()->dispose();
}

} // namespace duzeva::ui
