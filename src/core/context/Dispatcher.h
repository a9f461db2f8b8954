#pragma once

#include "core/context/IDispatcher.h"

#include <map>
#include <string>

namespace duzeva::core {

/// A plain registry from event type to listeners, without priorities or bubbling.
class Dispatcher final : public IDispatcher {
public:
    void addEventListener(std::string_view type, const EventListener& listener) override;
    void removeEventListener(std::string_view type, const EventListener& listener) override;

    /// Calls the listeners of the event's type, newest first. Those added meanwhile wait for the next dispatch. A
    /// listener's exception ends the dispatch and reaches the caller.
    void dispatch(DispatcherEvent* event);

    /// Forgets every listener of every type.
    void destroy();

private:
    class Listeners;

    std::map<std::string, Ref<Listeners>, std::less<>> _eventListeners;
};

} // namespace duzeva::core
