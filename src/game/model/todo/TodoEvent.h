#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// The player collects a task of the to-do list, or the list has changed.
class TodoEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* COLLECT = "TodoEvent.COLLECT";
    static constexpr const char* CHANGED = "TodoEvent.CHANGED";

    explicit TodoEvent(std::string_view type, int taskId = -1) : DispatcherEvent(type), taskId(taskId) {}

    int taskId;
};

} // namespace duzeva::game
