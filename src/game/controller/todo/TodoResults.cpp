#include "game/controller/todo/TodoResults.h"

#include "core/context/ICommand.h"
#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/todo/TodoModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// The server counted progress on a task.
class ResponseTodoListUpdateCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseTodoListUpdateCommand>& c) {
        c.path("duzeva.game.controller.response.todo.ResponseTodoListUpdateCommand")
            .inject(&ResponseTodoListUpdateCommand::_response)
            .inject(&ResponseTodoListUpdateCommand::_todoModel);
    }

    void execute() override {
        const int taskId = core::ReflectUtil::getIntField(_response->data(), "task_id");
        if (const Ref<TodoTask> task = _todoModel->getTask(taskId)) {
            task->progress = core::ReflectUtil::getIntField(_response->data(), "progress");
            // This only raises the flag. It is lowered in the collect handler, which looks at all
            // remaining tasks again.
            if (task->isComplete()) {
                _todoModel->setIsAnyTaskComplete(true);
            }
        } else {
            core::Logger::getLogger(getClass())->warn("Unknown task update received, taskid: {0}", {taskId});
        }
        _todoModel->dispatchChanged();
    }

private:
    Ref<ResponseData> _response;
    Ref<TodoModel> _todoModel;
};

/// The server took a collected task and sent the one that takes its place.
class ResponseTodoListCollectCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseTodoListCollectCommand>& c) {
        c.path("duzeva.game.controller.response.todo.ResponseTodoListCollectCommand")
            .inject(&ResponseTodoListCollectCommand::_response)
            .inject(&ResponseTodoListCollectCommand::_todoModel)
            .inject(&ResponseTodoListCollectCommand::_definitionsDatabase)
            .inject(&ResponseTodoListCollectCommand::_materialsModel)
            .inject(&ResponseTodoListCollectCommand::_playerModel);
    }

    void execute() override {
        const int taskId = core::ReflectUtil::getIntField(_response->data(), "task_id");
        const Ref<TodoTask> task = _todoModel->getTask(taskId);
        // An unknown id stops here with no rewards and no change announced, unlike in the update
        // handler, which announces a change in either case.
        if (!task) {
            core::Logger::getLogger(getClass())->warn("Unknown task collect received, taskid: {0}", {taskId});
            return;
        }
        // The rewards must be counted before the next line, which writes the new task into the
        // same object. After it, the rewards read here would no longer be those of the collected
        // task.
        grantRewards(*task);
        TodoModel::initTaskFromJsonData(task, _response->data(), *_definitionsDatabase);
        task->isCollected = false;
        // Both conditions must hold after the refill for the row to go: an empty group with quest
        // level 2 stays in the list.
        if (task->groupId.empty() && task->questLevel == 0) {
            _todoModel->removeTask(task);
        }
        const auto& tasks = _todoModel->currentTasks();
        // The flag is worked out afresh, after the removal, so a dropped row no longer counts. It
        // starts at false and one complete task is enough to raise it; with no tasks left it stays
        // false.
        _todoModel->setIsAnyTaskComplete(false);
        _todoModel->isTaskAvailable = !tasks.empty();
        for (const Ref<TodoTask>& current : tasks) {
            if (current->isComplete()) {
                _todoModel->setIsAnyTaskComplete(true);
            }
        }
        _todoModel->dispatchChanged();
    }

private:
    /// The server has paid the task that the player collected, and tells the client nothing more of it: the gold and
    /// experience that the row showed are counted here, as they would otherwise show only after the next login.
    void grantRewards(const TodoTask& task) const {
        // Rewards that are neither material nor experience are passed over. A material reward of
        // 200 and an experience reward of 50 add 200 to the player's materials and 50 to the
        // experience.
        for (const Ref<TodoTaskReward>& reward : task.rewards) {
            if (reward->objType == ObjectType::MATERIAL) {
                _materialsModel->addMaterial(ObjectType::PLAYER, reward->defId, reward->amount);
            } else if (reward->objType == ObjectType::XP) {
                _playerModel->incrementExperience(reward->amount);
            }
        }
    }

    Ref<ResponseData> _response;
    Ref<TodoModel> _todoModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IPlayerModel> _playerModel;
};

} // namespace

void registerTodoResults(ResultRoutes& routes) {
    routes.add<ResponseTodoListUpdateCommand>(ModuleName::TODO_LIST, "quest_update")
        .add<ResponseTodoListCollectCommand>(ModuleName::TODO_LIST, "finish");
}

} // namespace duzeva::game
