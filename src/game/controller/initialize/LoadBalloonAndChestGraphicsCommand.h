#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::core {
class IDispatcher;
} // namespace duzeva::core

namespace duzeva::game {

class ContentResourceServiceEvent;
class IContentResourceService;
class IGameSettingsDefinitions;

/// Loads the balloon and chest atlas that the game settings name, at start-up and whenever the settings change. It
/// succeeds at once when that atlas is in use already, and fails, without a report of its own, when it cannot load.
class LoadBalloonAndChestGraphicsCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<LoadBalloonAndChestGraphicsCommand>& c);

    void execute() override;

private:
    void onUpdated(ContentResourceServiceEvent* event);
    void onError(ContentResourceServiceEvent* event);
    void removeListeners();

    Ref<IContentResourceService> _contentResourceService;
    Ref<IGameSettingsDefinitions> _gameSettings;
    Ref<core::IDispatcher> _dispatcher;
};

} // namespace duzeva::game
