#pragma once

#include "ui/control/button/Button.h"

namespace duzeva::ui {

/// A button whose icon grows while the pointer is over it.
class ScaleOverButton : public Button {
public:
    explicit ScaleOverButton(UIFactory* factory);

    static void describe(ClassBuilder<ScaleOverButton>& c);

    double iconOverScaleX() const { return _iconOverScaleX; }
    void setIconOverScaleX(double scale);
    double iconOverScaleY() const { return _iconOverScaleY; }
    void setIconOverScaleY(double scale);

private:
    void onScale();
    void onScaleRestored();
    void updateScale();

    /// The icon that was there when the pointer entered; null while the pointer is away.
    Ref<Image> _grownIcon;
    double _defaultWidth = 0;
    double _defaultHeight = 0;
    double _iconOverScaleX = 1.15;
    double _iconOverScaleY = 1.15;
};

} // namespace duzeva::ui
