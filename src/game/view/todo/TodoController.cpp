/*
 * Shows the to-do model's current tasks as a list, or a separate view state when there are none.
 * Both init and the model's change event lead to setTaskData, which replaces the whole list. A
 * press on a row's collect button comes back through onCollect and leaves as an event, so this
 * screen never alters a task itself.
 */
#include "game/view/todo/TodoController.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/todo/TodoEvent.h"
#include "game/model/todo/TodoModel.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/todo/TodoRendererViewController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

void TodoController::describe(ClassBuilder<TodoController>& c) {
    c.base<BaseViewController>()
        .inject(&TodoController::todoModel)
        .view(&TodoController::_view, "toDoListView_xml")
        .component(&TodoController::btnClose, "btnClose")
        .component(&TodoController::listToDo, "listToDo");
}

void TodoController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &TodoController::onBtnCloseTriggered));
    addContextListener(TodoEvent::CHANGED, bound(this, &TodoController::onTodoChanged));
    // The rows hold the screen as their ITodoRendererViewDelegate and report the collect button
    // through it.
    listToDo->setRendererContext(Value(static_cast<const Object*>(this)));
    listToDo->setControlClass(&classOf<TodoRendererViewController>());
}

void TodoController::init() {
    BaseViewController::init();
    setTaskData(todoModel->currentTasks());
}

void TodoController::setTaskData(const std::vector<Ref<TodoTask>>& tasks) {
    if (tasks.empty()) {
        // The list is hidden in this state, so the rows that it keeps are never seen.
        _view->setCurrentState(EMPTY_STATE);
        return;
    }
    _view->setCurrentState(DEFAULT_STATE);
    std::vector<Value> rows;
    rows.reserve(tasks.size());
    for (const Ref<TodoTask>& task : tasks) {
        rows.emplace_back(static_cast<const Object*>(task.get()));
    }
    // The provider is built anew on every change; no attempt is made to find which task differs.
    listToDo->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
}

void TodoController::onTodoChanged(core::DispatcherEvent*) {
    setTaskData(todoModel->currentTasks());
}

void TodoController::onCollect(int id) {
    // Only a request: the rows are refreshed when the model's CHANGED event arrives, not here.
    dispatch(make<TodoEvent>(TodoEvent::COLLECT, id));
}

void TodoController::onBtnCloseTriggered() {
    // Without a responder there is nothing that could close the screen, and the press has no
    // effect.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void registerTodoViews(ControllerTables& tables) {
    tables.screens->mapClass<TodoController>(ScreenName::TODO);
}

} // namespace duzeva::game
