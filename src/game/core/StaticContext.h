#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IApplicationStage;
class IContentResourceService;
class ICoreConfig;
class IDefinitionsDatabase;
class IGameSettingsDefinitions;
class ILocalization;
class ILoginContext;
class IStaticDataDatabase;
class InitSequenceContext;

/// The shared services, for code that no context injects: views, records and static helpers.
///
/// Each slot is null until its owner fills it during start-up, and outlives a game until the next one replaces it.
class StaticContext {
public:
    /// Set before the first text is shown, and kept across restarts.
    static Ref<ILocalization> getLocalization() { return _localization; }
    static void setLocalization(Ref<ILocalization> value) { _localization = std::move(value); }

    /// Null between the end of one game and the start of the next.
    static Ref<IDefinitionsDatabase> getDefinitions() { return _definitions; }
    static void setDefinitions(Ref<IDefinitionsDatabase> value) { _definitions = std::move(value); }

    static Ref<IStaticDataDatabase> getStaticDataDatabase() { return _staticDataDatabase; }
    static void setStaticDataDatabase(Ref<IStaticDataDatabase> value) { _staticDataDatabase = std::move(value); }

    static Ref<IGameSettingsDefinitions> getGameSettingsDefinitions() { return _gameSettingsDefinitions; }
    static void setGameSettingsDefinitions(Ref<IGameSettingsDefinitions> value) {
        _gameSettingsDefinitions = std::move(value);
    }

    static Ref<IApplicationStage> getApplicationStage() { return _applicationStage; }
    static void setApplicationStage(Ref<IApplicationStage> value) { _applicationStage = std::move(value); }

    /// Set once the shared graphics have loaded.
    static Ref<IContentResourceService> getContentResourceService() { return _contentResourceService; }
    static void setContentResourceService(Ref<IContentResourceService> value) {
        _contentResourceService = std::move(value);
    }

    static Ref<ILoginContext> getLoginContext() { return _loginContext; }
    static void setLoginContext(Ref<ILoginContext> value) { _loginContext = std::move(value); }

    static inline Ref<ICoreConfig> coreConfig;
    /// The server's initial data, from its arrival until the models have read it.
    static inline Value initialData;
    /// The progress of the start-up. Every game begins with a new one.
    static inline Ref<InitSequenceContext> initSequenceContext;
    /// The core has started at least once in this process.
    static inline bool gameWasStarted = false;
    /// The id under which the server knows this device.
    static inline std::string deviceId;

private:
    static inline Ref<ILocalization> _localization;
    static inline Ref<IDefinitionsDatabase> _definitions;
    static inline Ref<IStaticDataDatabase> _staticDataDatabase;
    static inline Ref<IGameSettingsDefinitions> _gameSettingsDefinitions;
    static inline Ref<IApplicationStage> _applicationStage;
    static inline Ref<IContentResourceService> _contentResourceService;
    static inline Ref<ILoginContext> _loginContext;
};

} // namespace duzeva::game
