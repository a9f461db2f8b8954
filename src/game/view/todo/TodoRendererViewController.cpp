/*
 * Draws one task into a row and passes the press on its collect button to the list's screen. View,
 * context and task come through three separate setters, and whichever completes the set triggers
 * draw, so their order does not matter. After that, new data or a new context draws the row again
 * in full.
 */
#include "game/view/todo/TodoRendererViewController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/todo/TodoModel.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/todo/ITodoRendererViewDelegate.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/ProgressBar.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void TodoRendererViewController::describe(ClassBuilder<TodoRendererViewController>& c) {
    c.base<ui::BaseListController>()
        .component(&TodoRendererViewController::btnRemove, "btnRemove")
        .component(&TodoRendererViewController::lblText, "lblText")
        .component(&TodoRendererViewController::pbarToDo, "pbarToDo")
        .component(&TodoRendererViewController::lblToDoProgressNumbers, "lblToDoProgressNumbers")
        .component(&TodoRendererViewController::imgReward1, "imgReward1")
        .component(&TodoRendererViewController::imgReward2, "imgReward2")
        .component(&TodoRendererViewController::lblReward1, "lblReward1")
        .component(&TodoRendererViewController::lblReward2, "lblReward2")
        .component(&TodoRendererViewController::btnCollect, "btnCollect");
}

void TodoRendererViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    // Held weakly, so a row does not keep its screen alive; each use therefore asks whether the
    // delegate still exists.
    _listContext = as<ITodoRendererViewDelegate>(context.asObject());
    // The list may hand over a task before its context.
    if (_currentTask && view()) {
        draw();
    }
}

void TodoRendererViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // Both buttons stay hidden until draw has a task by which to decide.
    btnRemove->setVisible(false);
    btnCollect->setVisible(false);
    btnCollect->onTriggered().add(bound(this, &TodoRendererViewController::onBtnCollect));
    if (_currentTask && _listContext.get()) {
        draw();
    }
}

void TodoRendererViewController::setData(const Value& data) {
    BaseListController::setData(data);
    _currentTask = as<TodoTask>(data.asObject());
    if (_currentTask && view() && _listContext.get()) {
        draw();
    }
}

void TodoRendererViewController::draw() {
    const TodoTask& task = *_currentTask;
    // A collected task is drawn as any other first, so that a reused row never shows another task's title or rewards.
    view()->setCurrentState(DEFAULT);
    const auto localization = StaticContext::getLocalization();
    // Without a localization the title's key is shown as it is.
    lblText->setText(localization ? localization->getString(task.locaTitle) : task.locaTitle);
    // Two separate conditions must hold: the player may throw tasks away, and this task is one
    // that can be thrown away.
    btnRemove->setVisible(task.canThrowAwayTasks && task.isThrowable);
    btnCollect->setVisible(task.isComplete());
    // The number shown is capped at the goal: a progress of 12 with an amount of 10 is written
    // with 10 and 10. The bar below gets the progress uncapped.
    view()->updateLocalizedProperty(
        lblToDoProgressNumbers.get(), "text",
        {Value(core::NumberFormatUtil::toInteger(std::min<double>(task.progress, task.amount))),
         Value(core::NumberFormatUtil::toInteger(task.amount))});
    pbarToDo->setMin(0);
    pbarToDo->setMax(task.amount);
    pbarToDo->setValue(task.progress);
    // The row has two places for rewards; a third or later reward is not shown.
    drawReward(0, imgReward1, lblReward1);
    drawReward(1, imgReward2, lblReward2);
    if (task.isCollected) {
        view()->setCurrentState(LOADING);
    }
}

void TodoRendererViewController::drawReward(std::size_t index, ui::IHaveSkin* icon, ui::IHaveText* amount) {
    const auto& rewards = _currentTask->rewards;
    const bool shown = index < rewards.size();
    icon->setVisible(shown);
    amount->setVisible(shown);
    if (!shown) {
        // A reused row may still hold the icon of its last task, so an empty place releases the
        // skin as well as hiding it.
        releaseSkinOf(icon);
        return;
    }
    const TodoTaskReward& reward = *rewards[index];
    // A reward that is neither experience nor a material has no icon, and shows its amount alone.
    MaterialIcons::show(icon, _listContext.get()->uiFactory(), reward.materialId, true);
    amount->setText(core::NumberFormatUtil::toInteger(reward.amount));
}

void TodoRendererViewController::onBtnCollect() {
    if (!_currentTask) {
        return;
    }
    // The row changes at once, without waiting for an answer. The next draw sets it back to the
    // default state unless the task is marked as collected by then.
    view()->setCurrentState(LOADING);
    if (const auto delegate = _listContext.get()) {
        delegate->onCollect(_currentTask->id);
    }
}

void TodoRendererViewController::releaseSkins() {
    releaseSkinOf(imgReward1.get());
    releaseSkinOf(imgReward2.get());
}

void TodoRendererViewController::destroy() {
    // The button is null if the row was never given a view; otherwise this takes back the listener
    // that setView added.
    if (btnCollect) {
        btnCollect->onTriggered().remove(bound(this, &TodoRendererViewController::onBtnCollect));
    }
    releaseSkins();
    BaseListController::destroy();
}

} // namespace duzeva::game
