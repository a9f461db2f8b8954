#pragma once

#include "core/log/ILogger.h"
#include "core/net/IConnection.h"
#include "core/signals/Signal.h"

namespace duzeva::core {
class IStorage;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::game {

/// Fetches what the client needs before a login: the first file list, the configuration file and the root UI package.
/// A step that fails ends the run; it is for the owner to start another.
class InitializeService final : public virtual Object {
public:
    InitializeService(const std::string& apiUrl, core::IStorage* storage);

    /// Starts a run. From the third on, each waits a little longer first.
    void initalize();

    bool initialized() const { return _initialized; }

    /// After a run, every listed file can be loaded through it.
    const Ref<core::IStorage>& storage() const { return _storage; }

    core::Signal1<InitializeService*> onInitComplete;

    /// The server did not answer, and will be asked again.
    core::Signal0 onReconnect;
    core::Signal1<Value> onError;

private:
    using HandleListener = Callback<core::ResourceHandle*>;

    void onConnectionMessageResend() { onReconnect.dispatch(); }
    void downloadInitFilelist();
    void onInitFilelistResponse(core::IMessageResponder* responder);
    void processErrorResponse(const core::IMessageResponder* responder);
    bool processFilelist(const Value& data);

    /// The listener releases the handle.
    void load(const char* resourceId, const char* dataType, const HandleListener& onLoaded);
    void onConfigurationFileLoaded(core::ResourceHandle* handle);
    void onRootUIComplete(core::ResourceHandle* handle);

    Ref<core::ILogger> _logger;
    Ref<core::IConnection> _connection;
    Ref<core::IStorage> _storage;
    Ref<core::ResourceHandle> _resourceHandle;
    bool _initialized = false;
    int _initCount = 0;
};

} // namespace duzeva::game
