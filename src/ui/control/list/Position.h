#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// One slot of a list's page, relative to the list. Images use it as the rectangle of a cut-out.
class Position final : public virtual Object {
public:
    /// An unset x or y follows the previous slot; an unset width or height leaves the view its own.
    static constexpr double DEFAULT_VALUE = -999999999;

    static void describe(ClassBuilder<Position>& c);

    /// An empty slot at the top left.
    static Ref<Position> getDefault();

    /// The same slot on the second page.
    Ref<Position> cloneOffset() const;
    /// How many pages further along the list the slot lies.
    double offset() const { return _offset; }
    void setPercent(bool percent);

    double x = DEFAULT_VALUE;
    double y = DEFAULT_VALUE;
    /// A slot's size is in percent of the list's, whatever the flags say.
    double width = DEFAULT_VALUE;
    double height = DEFAULT_VALUE;
    bool percentX = true;
    bool percentY = true;

private:
    double _offset = 0;
};

} // namespace duzeva::ui
