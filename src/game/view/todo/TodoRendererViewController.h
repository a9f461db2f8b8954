#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ProgressBar;
} // namespace duzeva::ui

namespace duzeva::game {

class ITodoRendererViewDelegate;
class TodoTask;

/// One row of the to-do list: the task's title, its progress as a bar and in numbers, its first two rewards and the
/// collect button of a finished task. While a task is being collected the row says that its reward is on its way.
/// Rows are reused, so each task is drawn from scratch.
class TodoRendererViewController final : public ui::BaseListController {
public:
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* LOADING = "LOADING";

    static void describe(ClassBuilder<TodoRendererViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<TodoTask>& currentTask() const { return _currentTask; }

    // The controls, by the names that the row's view gives them.
    Ref<ui::IHaveInteraction> btnRemove;
    Ref<ui::IHaveText> lblText;
    Ref<ui::ProgressBar> pbarToDo;
    Ref<ui::IHaveText> lblToDoProgressNumbers;
    Ref<ui::IHaveSkin> imgReward1;
    Ref<ui::IHaveSkin> imgReward2;
    Ref<ui::IHaveText> lblReward1;
    Ref<ui::IHaveText> lblReward2;
    Ref<ui::IHaveInteraction> btnCollect;

private:
    void draw();
    void drawReward(std::size_t index, ui::IHaveSkin* icon, ui::IHaveText* amount);
    void onBtnCollect();
    void releaseSkins();

    Weak<ITodoRendererViewDelegate> _listContext;
    Ref<TodoTask> _currentTask;
};

} // namespace duzeva::game
