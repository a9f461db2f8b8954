/*
 * Registers the format's fields under their own names as pointers to members, so that they can be
 * reached by name.
 */
#include "ui/util/UITextFormat.h"

namespace duzeva::ui {

void UITextFormat::describe(ClassBuilder<UITextFormat>& c) {
    c.property("align", &UITextFormat::align)
        .property("alpha", &UITextFormat::alpha)
        .property("bold", &UITextFormat::bold)
        .property("font", &UITextFormat::font)
        .property("color", &UITextFormat::color)
        .property("size", &UITextFormat::size);
}

} // namespace duzeva::ui
