#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

class Scroller;
class ScrollerDragging;

/// What a scroller asks of its drag handler: the settings that it forwards, the size of the drag zone, and the end.
/// `ScrollerDragging` implements it, so that the scroller knows no more of its handler than these calls.
class IScrollerDragControl : public virtual Object {
public:
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual double dragTolerance() const = 0;
    virtual void setDragTolerance(double tolerance) = 0;
    virtual bool elastic() const = 0;
    virtual void setElastic(bool elastic) = 0;
    virtual bool snapToPage() const = 0;
    virtual void setSnapToPage(bool snap) = 0;
    virtual int snapPosition() const = 0;
    virtual void setSnapPosition(int step) = 0;

    virtual void setWidth(double width) = 0;
    virtual void setHeight(double height) = 0;
    virtual void dispose() = 0;
};

/// The drag handler of a new scroller, defined beside the handler, which in turn knows its scroller whole.
Ref<ScrollerDragging> makeScrollerDragging(Scroller* scroller);

} // namespace duzeva::ui
