/*
 * Arranges rows and columns with one algorithm, which reaches sizes, weights and setters through
 * the member pointers of two `Axis` objects. The line is measured first, then the target sizes are
 * set, and the children are placed last.
 */
#include "ui/layout/LinearLayout.h"

#include "ui/base/UIControl.h"

namespace duzeva::ui {

LinearLayout::LinearLayout(UIFramework* framework, const Axis& along, const Axis& across, const char* cycleMessage)
    : UILayout(framework), _along(along), _across(across), _cycleMessage(cycleMessage) {}

void LinearLayout::arrange() {
    double length = 0;
    double thickness = 0;
    const auto measureLine = [&] {
        length = 0;
        for (const Ref<UIControl>& child : includedChildren()) {
            length += (*child.*_along.size)() + gap();
            thickness = std::max(thickness, (*child.*_across.size)());
        }
        // Each child added a gap after itself, so one is surplus: sizes 30 and 50 with a gap of 10
        // sum to 100 and make 90.
        if (length > 0) {
            length -= gap();
        }
        return length;
    };
    settleTarget(_along, measureLine, _cycleMessage);
    (this->*_across.setTargetSize)(padded(_across, thickness));

    // A target of 200, a padded length of 90 and a weight of 0.5 start the line at 55. After a
    // first child of 30 and a gap of 10, the next stands at 95.
    double position = ((this->*_along.targetSize)() - padded(_along, length)) * (this->*_along.weight)();
    const double room = (this->*_across.targetSize)() - padded(_across, 0);
    for (const Ref<UIControl>& child : includedChildren()) {
        (*child.*_along.setLayoutPosition)(position);
        position += (*child.*_along.size)() + gap();
        // A child with layout data still takes its place along the line.
        if (!child->layoutData()) {
            (*child.*_across.setLayoutPosition)((room - (*child.*_across.size)()) * (this->*_across.weight)());
        }
    }
}

HorizontalLayout::HorizontalLayout(UIFramework* framework)
    : LinearLayout(framework, HORIZONTAL, VERTICAL, "Horizontal layout cycle detected!") {
    setHorizontalWeight(0);
}

VerticalLayout::VerticalLayout(UIFramework* framework)
    : LinearLayout(framework, VERTICAL, HORIZONTAL, "Vertical layout cycle detected!") {
    setVerticalWeight(0);
}

} // namespace duzeva::ui
