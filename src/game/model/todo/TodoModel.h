#pragma once

#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class TodoTaskDefinition;

/// A record that the to-do pool hands out again after `reset`.
class ITodoPoolable : public virtual Object {
public:
    virtual void reset() = 0;
    /// The class under which the pool keeps it.
    virtual const Class& reflection() const = 0;
};

/// One reward of a to-do task.
class TodoTaskReward final : public ITodoPoolable {
public:
    static void describe(ClassBuilder<TodoTaskReward>& c);

    void reset() override;
    const Class& reflection() const override { return classOf<TodoTaskReward>(); }

    /// "xp", "material" or another object type.
    std::string objType;
    std::string defId;
    double amount = 0;
    /// The icon's material: "xp", the material's id, or empty for other kinds.
    std::string materialId;
};

/// One task of the to-do list that the server sets the player.
class TodoTask final : public ITodoPoolable {
public:
    static void describe(ClassBuilder<TodoTask>& c);

    void reset() override;
    const Class& reflection() const override { return classOf<TodoTask>(); }
    bool isComplete() const { return amount <= progress; }

    int id = 0;
    /// Empty for a task without a group.
    std::string groupId;
    unsigned questLevel = 0;
    bool hardMode = false;
    double amount = 0;
    int progress = 0;
    std::vector<Ref<TodoTaskReward>> rewards;
    std::vector<Value> rewardMaterials;
    std::string locaTitle;
    std::string locaDesc;
    bool canThrowAwayTasks = false;
    /// A collect is under way.
    bool isCollected = false;
    bool isThrowable = false;
};

/// Keeps the to-do records for reuse, one free list for each class.
class TodoPool final : public virtual Object {
public:
    /// The one pool, with the task and reward classes registered.
    static TodoPool& pool();
    static Ref<Object> createInstance(const Class& clazz);
    static void returnInstance(ITodoPoolable* instance);

    void registerClass(const Class& clazz, int preCacheCount = 0);
    /// Null for a class that is not registered.
    Ref<Object> getObjectByClass(const Class& clazz);
    void returnObject(ITodoPoolable* obj);
    /// How many objects of that class wait to be reused.
    std::size_t freeCount(const Class& clazz) const;

private:
    std::map<const Class*, std::vector<Ref<Object>>> _items;
};

/// The player's to-do list, kept as the server reports it.
class TodoModel final : public virtual Object {
public:
    static void describe(ClassBuilder<TodoModel>& c);

    bool isAnyTaskComplete() const { return _isAnyTaskComplete; }
    /// By id, sorted again only after a change; the live list.
    const std::vector<Ref<TodoTask>>& currentTasks();
    /// Once, with the "todo_list" section; null gives an empty list.
    void initialize(const Value& initialData);
    void setIsAnyTaskComplete(bool value) { _isAnyTaskComplete = value; }
    void setTasks(std::vector<Ref<TodoTask>> tasks, unsigned taskCount, bool atLeastOneTaskComplete);
    /// Null when no task has that id.
    Ref<TodoTask> getTask(int id) const;
    TodoTask* removeTask(TodoTask* task);
    void dispatchChanged();

    /// Fills the task from a task object of the server; rewards it had go back to the pool.
    static TodoTask* initTaskFromJsonData(TodoTask* task, const Value& jsonData, const IDefinitionsDatabase& db);
    /// The first definition of that group and level; an empty group matches only an empty group.
    static Ref<TodoTaskDefinition> getTodoTaskDefinition(const std::string& groupId, unsigned questLevel,
                                                         const IDefinitionsDatabase& db);
    static int sortTasksById(const Ref<TodoTask>& a, const Ref<TodoTask>& b);

    /// At least one task was there at the last change.
    bool isTaskAvailable = false;

private:
    Ref<core::IApplicationContext> _context;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    std::vector<Ref<TodoTask>> _tasks;
    bool _tasksChanged = false;
    bool _isAnyTaskComplete = false;
};

} // namespace duzeva::game
