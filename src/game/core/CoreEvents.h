#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

/// The application begins or ends.
class ApplicationEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* START = "ApplicationEvent.START";
    static constexpr const char* EXIT = "ApplicationEvent.EXIT";

    using DispatcherEvent::DispatcherEvent;
};

/// Something has changed about the window. `IApplicationStage` tells how it is now.
class ApplicationStageEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* ACTIVATE_CHANGE = "ApplicationStageEvent.ACTIVATE_CHANGE";
    static constexpr const char* RESIZE = "ApplicationStageEvent.RESIZE";

    using DispatcherEvent::DispatcherEvent;
};

/// The start-up has moved on.
class CoreModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CORE_INITIALIZED = "CoreModelEvent.CORE_INITIALIZED";
    static constexpr const char* UPDATE_LOADING_PROGRESS = "CoreModelEvent.UPDATE_LOADING_PROGRESS";
    static constexpr const char* HIDE_CORE_STATUS = "CoreModelEvent.HIDE_CORE_STATUS";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
