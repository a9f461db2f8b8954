#pragma once

#include "core/context/IApplicationContext.h"
#include "core/context/IConfig.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace duzeva::core {

/// The context as its owner sees it: map the first services, add the configurations, `initialize`, and in the end
/// `destroy`. It shares itself as `IApplicationContext` and its dispatcher as `IDispatcher`, and so lives until then.
class ApplicationContext : public IApplicationContext {
public:
    ApplicationContext();
    ~ApplicationContext() override;

    /// Creates an `IConfig`, injects what has been shared so far, and lets it configure.
    ApplicationContext& addConfiguration(const Class& configClass);

    template <std::derived_from<IConfig> Config>
    ApplicationContext& addConfiguration() {
        return addConfiguration(classOf<Config>());
    }

    /// Injects the shared objects into each other.
    virtual void initialize();

    /// Forgets all listeners and commands, and ends the services that are not borrowed: their pre-destroy methods run,
    /// once for each key, their callbacks go dead, and their injected members are cleared at the end of the frame.
    virtual void destroy();

    /// The object shared under the class `Key`, or null.
    template <class Key>
    Ref<Key> getService() const {
        return cast<Key>(_sharedMap.get(classOf<Key>()));
    }

    using IApplicationContext::executeAsyncCommandPayload;
    using IApplicationContext::executeCommandPayload;
    using IApplicationContext::mapBorrowed;
    using IApplicationContext::mapCommand;
    using IApplicationContext::mapService;

    Ref<Dispatcher> dispatcher() const override;
    void dispatch(DispatcherEvent* event) override;
    /// How many events the application contexts of this process have dispatched, and commands they have run, so far.
    /// A model tells of each change through its context, and commands make the changes, so a frame in which this grows
    /// is one in which something changed.
    static std::uint64_t dispatchedCount();
    void mapCommand(std::string_view eventType, const Class& eventClass, const Class& commandClass) override;
    void mapService(const InjectionKey& key, Object* object, bool inject = false) override;
    void mapBorrowed(const InjectionKey& key, Object* object, bool inject = false) override;
    void injectInto(Object* target) override;
    void executeCommandPayload(const Class& commandClass, const Payload& payload = {}) override;
    void executeAsyncCommandPayload(const Class& commandClass, const Callback<bool>& completeHandler,
                                    const Payload& payload = {}) override;
    IApplicationContext& detain(Object* object) override;
    IApplicationContext& release(Object* object) override;
    bool isDestroyed() const override;

private:
    struct CommandMapper {
        const Class* eventClass;
        const Class* commandClass;
    };

    void onDispatch(DispatcherEvent* event);
    void invoke(ICommand* command, const Payload& payload);
    void injectShared();
    void destroyShared();

    Ref<Dispatcher> _dispatcher;
    std::map<std::string, std::vector<CommandMapper>> _commandsMap;
    InjectionMap _sharedMap;
    std::vector<Weak<Object>> _borrowed;
    std::vector<Ref<Object>> _pin;
    bool _isDestroyed = false;
};

} // namespace duzeva::core
