#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/todo/ITodoRendererViewDelegate.h"

#include <vector>

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class TodoModel;
class TodoTask;

/// The to-do list: one row for each of the player's tasks, with its progress, its rewards and, once it is done, a
/// button that collects it. It follows the to-do model while it is shown.
class TodoController final : public BaseViewController, public ITodoRendererViewDelegate {
public:
    static constexpr const char* DEFAULT_STATE = "default";
    static constexpr const char* EMPTY_STATE = "EMPTY";

    static void describe(ClassBuilder<TodoController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    void onCollect(int id) override;

    /// Shows these tasks in their order, or the sentence that there are none.
    void setTaskData(const std::vector<Ref<TodoTask>>& tasks);

    // The controls, by the names that the view gives them.
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listToDo;

private:
    void onTodoChanged(core::DispatcherEvent* event);
    void onBtnCloseTriggered();

    Ref<TodoModel> todoModel;
};

/// Maps the to-do list screen.
void registerTodoViews(ControllerTables& tables);

} // namespace duzeva::game
