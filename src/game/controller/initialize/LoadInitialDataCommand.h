#pragma once

#include "game/core/StartupStep.h"

#include <string>

namespace duzeva::game::initial {
class Message;
class ResponseError;
} // namespace duzeva::game::initial

namespace duzeva::game {

class ICoreConfig;
class ICoreModel;
class IUserInfo;
class InitialDataService;

/// The start-up step that fetches the player's whole state from the server and leaves it in
/// `StaticContext::initialData` for the models. A refusal stops the game; a request that fails is sent again.
class LoadInitialDataCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<LoadInitialDataCommand>& c);

    void execute() override;

private:
    void onInitialDataComplete(InitialDataService* service);
    void onInitialDataFailed(initial::ResponseError* error);
    void onRetryRequest(std::string url, initial::Message* message, Value error) {}
    /// Called when the game ends: a late answer must not overwrite the data of the next game, which may be another
    /// player's.
    void stop();

    Ref<IUserInfo> _userInfo;
    Ref<ICoreConfig> _coreConfig;
    Ref<ICoreModel> _coreModel;
    Ref<InitialDataService> _service;
};

} // namespace duzeva::game
