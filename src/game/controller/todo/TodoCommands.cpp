#include "game/controller/todo/TodoCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/context/ICommand.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/todo/TodoEvent.h"
#include "game/model/todo/TodoModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// Asks the server for a finished task's rewards, and for the task that takes its place.
class TodoCollectTask final : public core::ITask {
public:
    explicit TodoCollectTask(int taskId) : _taskId(taskId) {}

    std::string module() const override { return ModuleName::TODO_LIST; }
    std::string action() const override { return "finish"; }
    Value params() const override { return Value::map({{"task_id", _taskId}}); }

private:
    int _taskId;
};

/// Marks a task collected until the server's answer replaces it. The rewards come with that answer, not before.
class TodoCollectCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TodoCollectCommand>& c) {
        c.path("duzeva.game.controller.todo.TodoCollectCommand")
            .inject(&TodoCollectCommand::_todoModel)
            .inject(&TodoCollectCommand::_connectionService)
            .inject(&TodoCollectCommand::_event);
    }

    void execute() override {
        const Ref<TodoTask> task = _todoModel->getTask(_event->taskId);
        if (!task) {
            core::Logger::getLogger(getClass())->warn("Collect of an unknown task, taskid: {0}", {_event->taskId});
            return;
        }
        task->isCollected = true;
        _connectionService->addTask(make<TodoCollectTask>(task->id));
    }

private:
    Ref<TodoModel> _todoModel;
    Ref<IConnectionService> _connectionService;
    Ref<TodoEvent> _event;
};

} // namespace

void registerTodo(core::IApplicationContext& context) {
    context.mapCommand<TodoEvent, TodoCollectCommand>(TodoEvent::COLLECT);
}

} // namespace duzeva::game
