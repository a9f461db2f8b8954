/*
 * Makes a composite control react to the pointer by creating one interaction object for its
 * container and returning that object's signals from each accessor.
 */
#include "ui/control/InteractiveControl.h"

#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"

namespace duzeva::ui {

InteractiveControl::InteractiveControl(UIFactory* factory) : GroupUIControl(factory) {
    // The base constructor has already made the container, which the interaction needs. Subclasses
    // can therefore connect to the signals in their own constructors.
    _interaction = _framework->createInteraction(_container);
}

UISignal0& InteractiveControl::onTriggered() {
    return _interaction->onTriggered();
}

UISignal0& InteractiveControl::onMouseDown() {
    return _interaction->onMouseDown();
}

UISignal0& InteractiveControl::onMouseUp() {
    return _interaction->onMouseUp();
}

UISignal0& InteractiveControl::onMouseOver() {
    return _interaction->onMouseOver();
}

UISignal0& InteractiveControl::onMouseOut() {
    return _interaction->onMouseOut();
}

UISignal1<int>& InteractiveControl::onMouseWheel() {
    return _interaction->onMouseWheel();
}

} // namespace duzeva::ui
