#pragma once

#include "core/context/IDispatcher.h"

#include <string>
#include <vector>

namespace duzeva::core {

/// Remembers the listeners that a controller adds to a dispatcher, so that it can switch them all off while it is
/// hidden and remove them all when it is destroyed.
class EventsMap final : public virtual Object {
public:
    explicit EventsMap(IDispatcher* dispatcher);

    /// Registers the listener at once, even while the map is suspended.
    void mapListener(std::string_view type, const EventListener& listener);
    /// Leaves the dispatcher alone unless this map recorded the listener.
    void unmapListener(std::string_view type, const EventListener& listener);
    void unmapListeners();

    void suspend();
    /// The listeners come back as the newest of their types, and so are called first.
    void resume();

private:
    struct Mapping {
        std::string type;
        EventListener listener;

        bool operator==(const Mapping&) const = default;
    };

    void removeFromDispatcher();

    Ref<IDispatcher> _dispatcher;
    std::vector<Mapping> _eventListeners;
    bool _isSuspend = false;
};

} // namespace duzeva::core
