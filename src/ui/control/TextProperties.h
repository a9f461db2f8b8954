#pragma once

#include "ui/base/ControlInterfaces.h"

namespace duzeva::ui {

/// Lets view descriptions set the properties of `IHaveText` on a control of class `T`.
template <class T>
void describeText(ClassBuilder<T>& c) {
    c.property("text", &T::text, &T::setText)
        .property("textFormat", &T::textFormat, &T::setTextFormat)
        .property("wordWrap", &T::wordWrap, &T::setWordWrap)
        .property("textColor", &T::textColor, &T::setTextColor)
        .property("maxMeasuredWidth", &T::maxMeasuredWidth, &T::setMaxMeasuredWidth);
}

} // namespace duzeva::ui
