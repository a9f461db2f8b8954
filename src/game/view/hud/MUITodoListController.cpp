#include "game/view/hud/MUITodoListController.h"

#include "game/model/hud/HudEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/todo/TodoEvent.h"
#include "game/model/todo/TodoModel.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUITodoListController::describe(ClassBuilder<MUITodoListController>& c) {
    c.base<BaseViewController>()
        .inject(&MUITodoListController::stationModel)
        .inject(&MUITodoListController::todoModel)
        .component(&MUITodoListController::btnToDo, "btnToDo")
        .component(&MUITodoListController::imgToDoFinished, "imgToDoFinished");
}

MUITodoListController::MUITodoListController(ui::View* hostView) : _hostView(hostView) {}

void MUITodoListController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    btnToDo->onTriggered().add(bound(this, &MUITodoListController::onBtnTodoTriggered));
    addContextListener(TodoEvent::CHANGED, bound(this, &MUITodoListController::onTodoChanged));
    addContextListener(StationModelEvent::STATION_CHANGED, bound(this, &MUITodoListController::onStationChanged));
}

void MUITodoListController::setVisibility(bool value) {
    _visibility = value;
    redrawTodo();
}

void MUITodoListController::setTodoChanged(bool taskAvailable, bool anyTaskComplete) {
    _todoTaskAvailable = taskAvailable;
    _todoTaskComplete = anyTaskComplete;
    redrawTodo();
}

// The two task flags are independent: the mark can show without the button when a task is complete
// but none is available. With the switch off both are hidden, and the flags are kept for when it
// is on again.
void MUITodoListController::redrawTodo() {
    btnToDo->setVisible(_visibility && _todoTaskAvailable);
    imgToDoFinished->setVisible(_visibility && _todoTaskComplete);
}

void MUITodoListController::onBtnTodoTriggered() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_TODO));
}

void MUITodoListController::onStationChanged(core::DispatcherEvent* event) {
    // The tasks are read again in the same way as after a change of the list; the event is not
    // used there, so null will do.
    onTodoChanged(nullptr);
}

void MUITodoListController::onTodoChanged(core::DispatcherEvent* event) {
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    // Without a station, or at one that is not the player's, the last flags stay and nothing is
    // redrawn. Hiding the controls there is up to setVisibility.
    if (!station || station->stationType() != StationType::PLAYER) {
        return;
    }
    setTodoChanged(todoModel->isTaskAvailable, todoModel->isAnyTaskComplete());
}

} // namespace duzeva::game
