#pragma once

#include "ui/layout/UILayout.h"

namespace duzeva::ui {

/// Lines the children up, `gap` apart. The weight along the line aligns the line as a whole, and the other weight
/// aligns each child across it, unless that child has layout data.
class LinearLayout : public UILayout {
protected:
    LinearLayout(UIFramework* framework, const Axis& along, const Axis& across, const char* cycleMessage);

    void arrange() override;

private:
    const Axis& _along;
    const Axis& _across;
    const char* _cycleMessage;
};

/// A row, which starts at the left unless told otherwise.
class HorizontalLayout final : public LinearLayout {
public:
    explicit HorizontalLayout(UIFramework* framework);
};

/// A column, which starts at the top unless told otherwise.
class VerticalLayout final : public LinearLayout {
public:
    explicit VerticalLayout(UIFramework* framework);
};

} // namespace duzeva::ui
