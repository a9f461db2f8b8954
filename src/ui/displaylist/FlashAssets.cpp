/*
 * Wraps one bitmap font for the framework: the outline width comes from the name, the face and
 * size from the font.
 */
#include "ui/displaylist/FlashAssets.h"

#include "display/BitmapFont.h"
#include "ui/util/FontChoice.h"

namespace duzeva::ui {

FlashFont::FlashFont(display::BitmapFont* font, const std::string& name)
    : _font(font), _outlineSize(LabelText::outlineFromName(name)) {}

const std::string& FlashFont::face() const {
    return _font->face();
}

int FlashFont::size() const {
    return _font->size();
}

} // namespace duzeva::ui
