#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// One slot of a list's page, relative to the list's viewport. An image's cut-out is given in the same form.
class Position final : public virtual Object {
public:
    /// Marks a value as unset: the slot then follows the previous one, or keeps its view's own size.
    static constexpr double DEFAULT_VALUE = -999999999;

    static void describe(ClassBuilder<Position>& c);

    /// A slot with all four values 0.
    static Ref<Position> getDefault();
    /// The same slot on the second page.
    Ref<Position> cloneOffset() const;

    /// How many pages further along the slot lies.
    double offset() const { return _offset; }
    void setPercent(bool percent) { percentX = percentY = percent; }

    double x = DEFAULT_VALUE;
    double y = DEFAULT_VALUE;
    /// In a list, these two are always percentages.
    double width = DEFAULT_VALUE;
    double height = DEFAULT_VALUE;
    bool percentX = true;
    bool percentY = true;

private:
    double _offset = 0;
};

} // namespace duzeva::ui
