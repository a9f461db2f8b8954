#pragma once

#include "game/core/StartupStep.h"

namespace duzeva::core {
class ILogger;
class IMessageResponder;
} // namespace duzeva::core

namespace duzeva::game {

class IConnectionService;
class ICoreModel;
class IUserInfo;

/// The start-up step that opens the game connection, and completes when the server has answered.
class ConnectionCreateCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<ConnectionCreateCommand>& c);

    void execute() override;

private:
    static Ref<core::ILogger> logger();

    Ref<core::IMessageResponder> connect();
    void onResponse(core::IMessageResponder* responder);

    Ref<IConnectionService> _connection;
    Ref<ICoreModel> _coreModel;
    Ref<IUserInfo> _userInfo;
};

} // namespace duzeva::game
