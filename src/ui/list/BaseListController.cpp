/*
 * Shows or hides a row's view and starts or stops its controller to match, marking it started
 * before `start` and stopped after `stop`.
 */
#include "ui/list/BaseListController.h"

#include "ui/base/IBaseControl.h"
#include "ui/view/IView.h"

namespace duzeva::ui {

void BaseListController::setViewVisible(bool visible) {
    if (const Ref root = view() ? view()->root() : nullptr) {
        root->setVisible(visible);
    }
    if (visible == isStarted()) {
        return;
    }
    if (visible) {
        setStarted(true);
        start();
    } else {
        stop();
        setStarted(false);
    }
}

} // namespace duzeva::ui
