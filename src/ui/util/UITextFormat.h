#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// How a text control draws its text. Changing a format notifies nobody.
class UITextFormat : public virtual Object {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* CENTER = "center";
    static constexpr const char* DEFAULT_FONT_FACE = "DejaVuSans Bold";

    static void describe(ClassBuilder<UITextFormat>& c);

    int size = 12;
    std::string font = DEFAULT_FONT_FACE;
    int color = 0xFFFFFF;
    bool bold = false;
    double alpha = 1;
    std::string align = LEFT;
};

} // namespace duzeva::ui
