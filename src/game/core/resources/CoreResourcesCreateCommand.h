#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::core {
class IConnection;
class IMessageResponder;
} // namespace duzeva::core

namespace duzeva::game {

class ICoreConfig;
class ICoreModel;
class ICoreResourceService;
class IUserInfo;

/// Fetches the list of the core files, over a connection of its own, and hands it to the core resource service.
/// Every failure is fatal.
class CoreResourcesCreateCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<CoreResourcesCreateCommand>& c);

    void execute() override;

private:
    void onCoreFilelistResponse(core::IMessageResponder* responder);
    void onFilelistComplete(const Value& data);
    void finish(bool success);

    Ref<ICoreConfig> _coreConfig;
    Ref<ICoreModel> _coreModel;
    Ref<ICoreResourceService> _coreResources;
    Ref<IUserInfo> _userInfo;
    Ref<core::IConnection> _connection;
};

} // namespace duzeva::game
