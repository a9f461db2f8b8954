#include "game/model/todo/TodoModel.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/TodoGroupDefinition.h"
#include "game/definitions/TodoTaskDefinition.h"
#include "game/model/todo/TodoEvent.h"
#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::game {
namespace {

constexpr const char* NO_GROUP = "null";

void returnRewards(TodoTask& task) {
    while (!task.rewards.empty()) {
        // The local reference keeps the reward alive between leaving the task's list and entering
        // the pool's. Taking it off the list first means the task no longer holds a record that
        // the pool may hand out again.
        const Ref<TodoTaskReward> reward = task.rewards.back();
        task.rewards.pop_back();
        TodoPool::returnInstance(reward);
    }
    task.rewardMaterials.clear();
}

} // namespace

void TodoTaskReward::describe(ClassBuilder<TodoTaskReward>& c) {
    c.path("duzeva.game.model.todo.TodoTaskReward");
}

void TodoTaskReward::reset() {
    objType.clear();
    defId.clear();
    materialId.clear();
    amount = 0;
}

void TodoTask::describe(ClassBuilder<TodoTask>& c) {
    c.path("duzeva.game.model.todo.TodoTask");
}

void TodoTask::reset() {
    id = 0;
    groupId.clear();
    questLevel = 0;
    hardMode = false;
    amount = 0;
    progress = 0;
    isCollected = false;
    isThrowable = false;
    locaTitle.clear();
    locaDesc.clear();
    // Returning a task to the pool thus returns its rewards as well, each to the free list of its
    // own class.
    returnRewards(*this);
}

TodoPool& TodoPool::pool() {
    // Created on the first call. Both classes are registered before anyone can ask for a record,
    // since getObjectByClass gives null for an unknown class.
    static const Ref<TodoPool> instance = [] {
        const auto created = make<TodoPool>();
        created->registerClass(classOf<TodoTask>());
        created->registerClass(classOf<TodoTaskReward>());
        return created;
    }();
    return *instance;
}

Ref<Object> TodoPool::createInstance(const Class& clazz) {
    return pool().getObjectByClass(clazz);
}

void TodoPool::returnInstance(ITodoPoolable* instance) {
    pool().returnObject(instance);
}

void TodoPool::registerClass(const Class& clazz, int preCacheCount) {
    if (_items.contains(&clazz)) {
        return;
    }
    // The entry itself marks the class as registered, so it is created even when no objects are
    // made in advance.
    auto& items = _items[&clazz];
    for (int index = 0; index < preCacheCount; ++index) {
        items.push_back(clazz.create());
    }
}

Ref<Object> TodoPool::getObjectByClass(const Class& clazz) {
    const auto found = _items.find(&clazz);
    if (found == _items.end()) {
        return nullptr;
    }
    auto& items = found->second;
    // An empty free list is no failure: a new object is made, and the list grows only when objects
    // come back. Otherwise the one returned last is reused first.
    if (items.empty()) {
        return clazz.create();
    }
    Ref<Object> object = items.back();
    items.pop_back();
    return object;
}

void TodoPool::returnObject(ITodoPoolable* obj) {
    // Cleared on return rather than on reuse, so a waiting task does not hold on to rewards. An
    // object must be returned only once, or two later callers would receive the same one.
    obj->reset();
    _items[&obj->reflection()].emplace_back(obj);
}

std::size_t TodoPool::freeCount(const Class& clazz) const {
    const auto found = _items.find(&clazz);
    return found == _items.end() ? 0 : found->second.size();
}

void TodoModel::describe(ClassBuilder<TodoModel>& c) {
    c.path("duzeva.game.model.todo.TodoModel").inject(&TodoModel::_context).inject(&TodoModel::_definitionsDatabase);
}

const std::vector<Ref<TodoTask>>& TodoModel::currentTasks() {
    if (_tasksChanged) {
        // Several changes between two reads cost one sort. It is stable, so tasks with equal ids
        // keep their order.
        stableSort(_tasks, &TodoModel::sortTasksById);
        _tasksChanged = false;
    }
    return _tasks;
}

void TodoModel::initialize(const Value& initialData) {
    std::vector<Ref<TodoTask>> tasks;
    bool anyComplete = false;
    if (!initialData.isNull()) {
        for (const std::string& name : core::ReflectUtil::getFields(initialData)) {
            const auto task = cast<TodoTask>(TodoPool::createInstance(classOf<TodoTask>()));
            initTaskFromJsonData(task, core::ReflectUtil::getField(initialData, name), *_definitionsDatabase);
            tasks.push_back(task);
            anyComplete = anyComplete || task->isComplete();
        }
    }
    // Counted beforehand because the vector is moved in the next call, and the order in which
    // arguments are evaluated is not fixed.
    const auto count = static_cast<unsigned>(tasks.size());
    setTasks(std::move(tasks), count, anyComplete);
}

void TodoModel::setTasks(std::vector<Ref<TodoTask>> tasks, unsigned taskCount, bool atLeastOneTaskComplete) {
    _tasksChanged = true;
    _tasks = std::move(tasks);
    isTaskAvailable = taskCount != 0;
    setIsAnyTaskComplete(atLeastOneTaskComplete);
}

Ref<TodoTask> TodoModel::getTask(int id) const {
    const auto found = std::ranges::find_if(_tasks, [id](const Ref<TodoTask>& task) { return task->id == id; });
    return found == _tasks.end() ? nullptr : *found;
}

TodoTask* TodoModel::removeTask(TodoTask* task) {
    // Matches the object itself, not its id. The erased entry may hold the last reference, so a
    // caller that goes on using the returned pointer needs a Ref of its own.
    const auto found = std::ranges::find_if(_tasks, [task](const Ref<TodoTask>& item) { return item.get() == task; });
    if (found != _tasks.end()) {
        _tasks.erase(found);
        _tasksChanged = true;
    }
    return task;
}

void TodoModel::dispatchChanged() {
    _context->dispatch(make<TodoEvent>(TodoEvent::CHANGED));
}

TodoTask* TodoModel::initTaskFromJsonData(TodoTask* task, const Value& jsonData, const IDefinitionsDatabase& db) {
    using namespace core::ReflectUtil;
    task->id = getIntField(jsonData, "task_id");
    task->groupId = getTextField(jsonData, "group_id");
    if (task->groupId == NO_GROUP) {
        task->groupId.clear();
    }
    // Clamped before the conversion, as -1 would otherwise turn into a huge unsigned level.
    task->questLevel = static_cast<unsigned>(std::max(0, getIntField(jsonData, "quest_level")));
    task->hardMode = getBoolField(jsonData, "hardmode");
    task->amount = getFloatField(jsonData, "amount");
    task->progress = getIntField(jsonData, "progress");
    // Without a matching definition the texts stay as they were, which is empty for a record fresh
    // from the pool.
    if (const auto definition = getTodoTaskDefinition(task->groupId, task->questLevel, db)) {
        task->locaTitle = definition->locaTitle();
        task->locaDesc = definition->locaDesc();
    }
    if (!task->groupId.empty()) {
        if (const auto group = db.get<TodoGroupDefinition>(task->groupId)) {
            task->isThrowable = group->isThrowable();
        }
    }
    // Filling the same task a second time must replace its rewards, not add to them.
    returnRewards(*task);
    const Value rewards = getArrayField(jsonData, "reward");
    for (const std::string& name : getFields(rewards)) {
        const Value entry = getField(rewards, name);
        const auto reward = cast<TodoTaskReward>(TodoPool::createInstance(classOf<TodoTaskReward>()));
        reward->objType = getTextField(entry, "object_def_type");
        reward->defId = getTextField(entry, "object_def_id");
        reward->amount = getFloatField(entry, "amount");
        // Experience uses a fixed material id whatever defId says. For other kinds materialId
        // stays empty, because the pool hands out cleared records.
        if (reward->objType == ObjectType::XP) {
            reward->materialId = MaterialId::_XP;
        } else if (reward->objType == ObjectType::MATERIAL) {
            reward->materialId = reward->defId;
        }
        task->rewards.push_back(reward);
    }
    return task;
}

Ref<TodoTaskDefinition> TodoModel::getTodoTaskDefinition(const std::string& groupId, unsigned questLevel,
                                                         const IDefinitionsDatabase& db) {
    for (const auto& definition : db.getAll<TodoTaskDefinition>()) {
        if (definition->groupId() == groupId && definition->level() == questLevel) {
            return definition;
        }
    }
    return nullptr;
}

int TodoModel::sortTasksById(const Ref<TodoTask>& a, const Ref<TodoTask>& b) {
    // Comparing instead of subtracting keeps the sign right for ids so far apart that their
    // difference would overflow.
    if (a->id > b->id) {
        return 1;
    }
    return a->id < b->id ? -1 : 0;
}

} // namespace duzeva::game
