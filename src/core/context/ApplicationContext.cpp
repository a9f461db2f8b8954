/*
 * Holds the shared objects of an application, injects them into each other, and runs commands in
 * answer to events. An event goes to the dispatcher, comes back to `onDispatch` if commands are
 * mapped to its type, and each command is created anew, injected and executed. Services and
 * commands draw on the same shared map, so what is mapped later reaches earlier services only
 * through another injection pass.
 */
#include "core/context/ApplicationContext.h"

#include "core/context/AsyncCommand.h"
#include "core/context/Injector.h"
#include "core/context/Invoker.h"
#include "core/util/ArrayUtils.h"

namespace duzeva::core {
namespace {

void callDestroy(Object* target) {
    for (const auto& method : target->getClass().preDestroyMethods()) {
        method(target);
    }
}

} // namespace

ApplicationContext::ApplicationContext() : _dispatcher(make<Dispatcher>()) {
    _sharedMap.with<IApplicationContext>(this).with<IDispatcher>(_dispatcher);
}

ApplicationContext::~ApplicationContext() = default;

ApplicationContext& ApplicationContext::addConfiguration(const Class& configClass) {
    // Injection comes before `configure`, so a configuration can use only the services mapped
    // ahead of it.
    const Ref<IConfig> config = cast<IConfig>(configClass.create());
    injectInto(config);
    config->configure();
    return *this;
}

void ApplicationContext::initialize() {
    injectShared();
}

void ApplicationContext::destroy() {
    // Set first, so that a running `onDispatch` stops before its next command. Detained objects
    // are let go last, after the services have ended.
    _isDestroyed = true;
    _dispatcher->destroy();
    _commandsMap.clear();
    destroyShared();
    _pin.clear();
}

Ref<Dispatcher> ApplicationContext::dispatcher() const {
    return _dispatcher;
}

namespace {

std::uint64_t dispatched = 0;

} // namespace

void ApplicationContext::dispatch(DispatcherEvent* event) {
    ++dispatched;
    _dispatcher->dispatch(event);
}

std::uint64_t ApplicationContext::dispatchedCount() {
    return dispatched;
}

void ApplicationContext::mapCommand(std::string_view eventType, const Class& eventClass, const Class& commandClass) {
    // Only the addresses of the classes are kept, so both must outlive the mapping. Commands of
    // one type run in the order they were mapped.
    _commandsMap[std::string(eventType)].push_back({&eventClass, &commandClass});
    _dispatcher->addEventListener(eventType, bound(this, &ApplicationContext::onDispatch));
}

void ApplicationContext::mapService(const InjectionKey& key, Object* object, bool inject) {
    _sharedMap.set(key, object);
    if (inject) {
        // Injects all shared objects again, not just the new one, so that services mapped earlier
        // can receive it.
        injectShared();
    }
}

void ApplicationContext::mapBorrowed(const InjectionKey& key, Object* object, bool inject) {
    // Borrowing belongs to the object, not the key: if it is also mapped through `mapService`
    // under another key, `destroyShared` spares it under both.
    _borrowed.emplace_back(object);
    mapService(key, object, inject);
}

void ApplicationContext::injectInto(Object* target) {
    Injector(_sharedMap).injectInto(target);
}

void ApplicationContext::executeCommandPayload(const Class& commandClass, const Payload& payload) {
    invoke(cast<ICommand>(commandClass.create()), payload);
}

void ApplicationContext::executeAsyncCommandPayload(const Class& commandClass, const Callback<bool>& completeHandler,
                                                    const Payload& payload) {
    const Ref<AsyncCommand> command = cast<AsyncCommand>(commandClass.create());
    // Registered before the command runs, because it may complete inside `invoke`.
    command->registerCompleteCallback(completeHandler);
    invoke(command, payload);
}

IApplicationContext& ApplicationContext::detain(Object* object) {
    // A strong reference that lasts until `release` or `destroy`, for instance for a command that
    // must outlive the call that started it.
    _pin.emplace_back(object);
    return *this;
}

IApplicationContext& ApplicationContext::release(Object* object) {
    ArrayUtils::removeItem(_pin, object);
    return *this;
}

bool ApplicationContext::isDestroyed() const {
    return _isDestroyed;
}

void ApplicationContext::onDispatch(DispatcherEvent* event) {
    // A copy, because a command may map further commands or destroy the context.
    const std::vector<CommandMapper> mappers = _commandsMap[event->type];
    for (const CommandMapper& mapper : mappers) {
        // If the first of two commands destroys the context, the second does not run.
        if (_isDestroyed) {
            return;
        }
        // The event is offered under the class it was mapped with, so the command must ask for
        // exactly that class.
        executeCommandPayload(*mapper.commandClass, Payload().set(*mapper.eventClass, event));
    }
}

void ApplicationContext::invoke(ICommand* command, const Payload& payload) {
    // Commands count beside events: one event passed to `dispatch` that runs two commands adds 3
    // to `dispatchedCount`.
    ++dispatched;
    const Invoker invoker(command);
    invoker.map(_sharedMap);
    invoker.map(payload);
    invoker.executeCommand();
}

void ApplicationContext::injectShared() {
    for (const auto& [key, object] : _sharedMap.entries()) {
        // The context shares itself too, but is not a target of its own injection.
        if (object && !sameObject(object, this)) {
            injectInto(object);
        }
    }
}

void ApplicationContext::destroyShared() {
    std::vector<Ref<Object>> owned;
    // Walks a copy, because every pass removes a key from the map itself.
    for (const auto& [key, object] : std::vector(_sharedMap.entries())) {
        // The key goes before the pre-destroy methods run, so they no longer find this service
        // under it, while the keys still to come can be looked up.
        _sharedMap.remove(key);
        if (object && !ArrayUtils::contains(_borrowed, object.get())) {
            // Keeps the object alive for the second loop, now that the map has dropped it. An
            // object shared under two keys is listed twice.
            owned.push_back(object);
            callDestroy(object);
        }
    }
    // Only now, because one service's pre-destroy method may still need another's callbacks.
    for (const Ref<Object>& object : owned) {
        object->unbindAll();
        object->clearMembersLater();
    }
}

} // namespace duzeva::core
