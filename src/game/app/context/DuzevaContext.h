#pragma once

#include "core/context/ApplicationContext.h"
#include "runtime/ClassBuilder.h"

#include <string_view>
#include <vector>

namespace duzeva::game {

class ICoreConfig;
class ICoreModel;
class IUserInfo;
class Player;

/// One game of one logged-in player: an application context with all models, services and commands. It is used once.
class DuzevaContext final : public virtual Object {
public:
    static void describe(ClassBuilder<DuzevaContext>& c);

    /// All three outlive the game.
    DuzevaContext(ICoreConfig* coreConfig, IUserInfo* userInfo, Player* player);
    void onConstructed() override;

    /// Maps the game's own services and then those of the given `IConfig` classes, and injects them into each other.
    void initialize(const std::vector<const Class*>& configs = {});
    void destroy();

    void dispatch(core::DispatcherEvent* event) { _appContext->dispatch(event); }
    Ref<core::Dispatcher> dispatcher() const { return _appContext->dispatcher(); }
    /// Null after `destroy`.
    const Ref<core::ApplicationContext>& applicationContext() const { return _appContext; }

    /// Stops the game with an `ErrorType`.
    void reportError(std::string_view errorType, const Value& error);

private:
    Ref<core::ApplicationContext> _appContext = make<core::ApplicationContext>();
    Ref<ICoreModel> _coreModel;
};

} // namespace duzeva::game
