/*
 * Delivers each event to the listeners registered under its type. A type's list is created by the
 * first add and stays in the map, even when empty, until `destroy`. Removal blanks an entry at
 * once, but the list is compacted only when no dispatch is walking it.
 */
#include "core/context/Dispatcher.h"

#include "core/util/ArrayUtils.h"

namespace duzeva::core {

/// The listeners of one type. During a dispatch a removed one leaves a gap, so that the others keep their positions.
class Dispatcher::Listeners final : public virtual Object {
public:
    void add(const EventListener& listener) {
        closeGaps();
        // A listener that is already present keeps its old position.
        if (listener && !ArrayUtils::contains(_items, listener)) {
            _items.push_back(listener);
        }
    }

    void remove(const EventListener& listener) {
        std::replace(_items.begin(), _items.end(), listener, EventListener());
        closeGaps();
    }

    void removeAll() { std::fill(_items.begin(), _items.end(), EventListener()); }

    void execute(DispatcherEvent* event) {
        const Walk walk(*this);
        // With three listeners the walk starts at position 2, so one added meanwhile lands at 3
        // and is not reached.
        for (std::size_t position = _items.size(); position-- > 0;) {
            if (_items[position]) {
                _items[position](event);
            }
        }
    }

private:
    /// Marks a dispatch as under way, however it ends.
    class Walk {
    public:
        explicit Walk(Listeners& listeners) : _listeners(listeners) { ++_listeners._walks; }
        ~Walk() {
            // A listener may dispatch the same type again. The inner walk then lowers the count
            // from 2 to 1, and the gaps stay until the outer one ends.
            --_listeners._walks;
            _listeners.closeGaps();
        }

    private:
        Listeners& _listeners;
    };

    void closeGaps() {
        // Erasing during a walk would shift positions: if C, the last of A, B and C, removed A, C
        // would move to position 1 and be called again.
        if (_walks == 0) {
            std::erase_if(_items, [](const EventListener& listener) { return !listener; });
        }
    }

    std::vector<EventListener> _items;
    int _walks = 0;
};

void Dispatcher::addEventListener(std::string_view type, const EventListener& listener) {
    Ref<Listeners>& listeners = _eventListeners[std::string(type)];
    if (!listeners) {
        listeners = make<Listeners>();
    }
    listeners->add(listener);
}

void Dispatcher::removeEventListener(std::string_view type, const EventListener& listener) {
    if (const auto found = _eventListeners.find(type); found != _eventListeners.end()) {
        found->second->remove(listener);
    }
}

void Dispatcher::dispatch(DispatcherEvent* event) {
    // Holds the event until the dispatch ends, even if the caller kept no reference.
    const Ref<DispatcherEvent> delivered = event;
    if (const auto found = _eventListeners.find(delivered->type); found != _eventListeners.end()) {
        delivered->dispatcher = this;
        found->second->execute(delivered);
    }
}

void Dispatcher::destroy() {
    for (const auto& [type, listeners] : _eventListeners) {
        listeners->removeAll();
    }
    _eventListeners.clear();
}

} // namespace duzeva::core
