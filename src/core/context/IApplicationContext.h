#pragma once

#include "core/context/Dispatcher.h"
#include "core/context/ICommand.h"
#include "core/context/InjectionMap.h"

namespace duzeva::core {

class AsyncCommand;

/// The spine of one game: it holds the models and services, injects them into whatever asks for them, and turns
/// events into commands.
///
/// The operations that take classes have typed forms, which the compiler checks. Prefer those.
class IApplicationContext : public virtual Object {
public:
    virtual Ref<Dispatcher> dispatcher() const = 0;
    virtual void dispatch(DispatcherEvent* event) = 0;

    /// From now on each dispatch of `eventType` runs a new `commandClass`, which is given the event as an `eventClass`.
    /// The commands of a type run in the order of their mapping, after the listeners that were added since the first.
    virtual void mapCommand(std::string_view eventType, const Class& eventClass, const Class& commandClass) = 0;

    /// Shares an object that ends with the context. With `inject`, all shared objects are then injected again, which is
    /// how a late service reaches the earlier ones.
    virtual void mapService(const InjectionKey& key, Object* object, bool inject = false) = 0;
    /// Shares an object that outlives the context, and that its end leaves alone.
    virtual void mapBorrowed(const InjectionKey& key, Object* object, bool inject = false) = 0;

    /// Fills the target's `inject` members from the shared objects.
    virtual void injectInto(Object* target) = 0;

    /// Creates a command, injects it from the shared objects and then from the payload, and executes it.
    virtual void executeCommandPayload(const Class& commandClass, const Payload& payload = {}) = 0;
    /// The same for an `AsyncCommand`, whose success or failure goes to `completeHandler`.
    virtual void executeAsyncCommandPayload(const Class& commandClass, const Callback<bool>& completeHandler,
                                            const Payload& payload = {}) = 0;

    /// Keeps an object alive until it has been released as often as detained, or the context ends.
    virtual IApplicationContext& detain(Object* object) = 0;
    virtual IApplicationContext& release(Object* object) = 0;

    virtual bool isDestroyed() const = 0;

    template <std::derived_from<DispatcherEvent> Event, std::derived_from<ICommand> Command>
    void mapCommand(std::string_view eventType) {
        mapCommand(eventType, classOf<Event>(), classOf<Command>());
    }

    template <class Key>
    void mapService(std::type_identity_t<Key>* object, bool inject = false) {
        mapService(classOf<Key>(), object, inject);
    }

    template <class Key>
    void mapBorrowed(std::type_identity_t<Key>* object, bool inject = false) {
        mapBorrowed(classOf<Key>(), object, inject);
    }

    template <std::derived_from<ICommand> Command>
    void executeCommandPayload(const Payload& payload = {}) {
        executeCommandPayload(classOf<Command>(), payload);
    }

    template <std::derived_from<AsyncCommand> Command>
    void executeAsyncCommandPayload(const Callback<bool>& completeHandler, const Payload& payload = {}) {
        executeAsyncCommandPayload(classOf<Command>(), completeHandler, payload);
    }
};

} // namespace duzeva::core
