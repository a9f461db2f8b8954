#pragma once

#include "runtime/Callback.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace duzeva::ui {

/// One listener's place in one signal, for whoever must take it out later. It may outlive the signal.
struct UIConnection {
    std::weak_ptr<void> listeners;
    CallbackBase listener;
    std::function<void()> disconnect;

    bool operator==(const UIConnection& other) const {
        return listener == other.listener && listeners.lock() == other.listeners.lock();
    }
};

/// The UI framework's listener list. Keep it as a plain member: it allocates nothing before its first listener.
///
/// Listeners run in the order in which they were first added. One added during a dispatch first runs in the next. One
/// removed during a dispatch stays until that dispatch ends and then goes, even if it was added again meanwhile.
template <class... Args>
class UISignal {
public:
    using Listener = Callback<Args...>;

    UISignal() = default;
    UISignal(const UISignal&) = delete;
    UISignal& operator=(const UISignal&) = delete;

    /// A null listener is ignored, and one that is already held keeps its place and its mode.
    void add(const Listener& listener) { registerListener(listener, false); }
    void addOnce(const Listener& listener) { registerListener(listener, true); }

    void remove(const Listener& listener) {
        if (_listeners) {
            _listeners->remove(listener);
        }
    }

    void removeAll() {
        if (_listeners) {
            _listeners->entries.clear();
        }
    }

    bool has(const Listener& listener) const { return getHandlerIndex(listener) >= 0; }
    int getHandlerIndex(const Listener& listener) const { return _listeners ? _listeners->indexOf(listener) : -1; }

    /// The number of listeners that are still alive.
    int numListeners() const {
        if (!_listeners) {
            return 0;
        }
        const auto isAlive = [](const Entry& entry) { return !entry.listener.isDead(); };
        return static_cast<int>(std::count_if(_listeners->entries.begin(), _listeners->entries.end(), isAlive));
    }

    /// A record through which `listener` can be removed later. It does not add the listener.
    UIConnection connection(const Listener& listener) {
        const std::weak_ptr<Listeners> observed = ensureListeners();
        return {observed, listener, [observed, listener] {
                    if (const auto listeners = observed.lock()) {
                        listeners->remove(listener);
                    }
                }};
    }

    void dispatch(detail::In<Args>... values) {
        if (!_listeners) {
            return;
        }
        const Dispatch running(_listeners);
        std::vector<Entry>& entries = running.listeners->entries;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            if (entries[i].isSpent) {
                continue;
            }
            entries[i].isSpent = entries[i].isOnce;
            const Listener listener = entries[i].listener;
            listener(values...);
        }
    }

private:
    struct Entry {
        Listener listener;
        bool isOnce = false;
        bool isSpent = false;
    };

    struct Listeners {
        std::vector<Entry> entries;
        std::vector<Listener> pendingRemove;
        int runningDispatches = 0;

        int indexOf(const Listener& listener) const {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].listener == listener) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        }

        void remove(const Listener& listener) {
            const int index = indexOf(listener);
            if (index < 0) {
                return;
            }
            if (runningDispatches > 0) {
                pendingRemove.push_back(listener);
            } else {
                entries.erase(entries.begin() + index);
            }
        }

        void sweep() {
            if (runningDispatches > 0) {
                return;
            }
            for (const Listener& listener : pendingRemove) {
                remove(listener);
            }
            pendingRemove.clear();
            std::erase_if(entries, [](const Entry& entry) { return entry.isSpent || entry.listener.isDead(); });
        }
    };

    /// Puts removals off for as long as it lives, also when a listener throws or ends the signal itself.
    struct Dispatch {
        explicit Dispatch(std::shared_ptr<Listeners> walked) : listeners(std::move(walked)) {
            ++listeners->runningDispatches;
        }
        ~Dispatch() {
            --listeners->runningDispatches;
            listeners->sweep();
        }

        std::shared_ptr<Listeners> listeners;
    };

    const std::shared_ptr<Listeners>& ensureListeners() {
        if (!_listeners) {
            _listeners = std::make_shared<Listeners>();
        }
        return _listeners;
    }

    void registerListener(const Listener& listener, bool once) {
        if (listener && !has(listener)) {
            ensureListeners()->sweep();
            _listeners->entries.push_back({listener, once});
        }
    }

    std::shared_ptr<Listeners> _listeners;
};

using UISignal0 = UISignal<>;
template <class A>
using UISignal1 = UISignal<A>;
template <class A, class B>
using UISignal2 = UISignal<A, B>;
template <class A, class B, class C>
using UISignal3 = UISignal<A, B, C>;

} // namespace duzeva::ui
