#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class IStationModel;
class TodoModel;

/// The button of the to-do list, shown at the player's station while there are tasks, with a mark while one is done.
class MUITodoListController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUITodoListController>& c);

    explicit MUITodoListController(ui::View* hostView);

    void created() override;

    void setVisibility(bool value);
    void setTodoChanged(bool taskAvailable, bool anyTaskComplete);
    void redrawTodo();

private:
    void onBtnTodoTriggered();
    void onStationChanged(core::DispatcherEvent* event);
    void onTodoChanged(core::DispatcherEvent* event);

    Ref<IStationModel> stationModel;
    Ref<TodoModel> todoModel;
    Ref<ui::Button> btnToDo;
    Ref<ui::IHaveSkin> imgToDoFinished;
    bool _visibility = false;
    bool _todoTaskAvailable = false;
    bool _todoTaskComplete = false;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
