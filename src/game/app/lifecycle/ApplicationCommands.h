#pragma once

#include "core/context/ICommand.h"

#include <cstdint>

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class IApplicationStage;
class IConnectionService;
class IPlayerModel;
class ISoundService;
class IVideoRewardsInterface;

/// Follows the application to the background and back: pauses the connection, the sounds and the videos, pings the
/// server on return, and starts the whole application again after an absence longer than the configured limit.
class ApplicationFocusCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ApplicationFocusCommand>& c);

    void execute() override;

    /// Asks for the restart when the absence was too long, and says whether it did.
    bool restartAfterActivated();

private:
    void onEnterFrame(double frameTime);

    Ref<IApplicationStage> _applicationStage;
    Ref<IConnectionService> _connection;
    Ref<ISoundService> _soundService;
    Ref<IPlayerModel> _playerModel;
    Ref<core::IApplicationContext> _context;
    Ref<IVideoRewardsInterface> _videoRewardsInterface;
    std::int64_t _frameStarted = 0;
};

/// The application is closing: mutes it, keeps the station's camera for the next start, and sends the tasks that
/// wait, which the player has already seen take effect.
class ApplicationExitCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ApplicationExitCommand>& c);

    void execute() override;

private:
    Ref<ISoundService> _soundService;
    Ref<IConnectionService> _connection;
};

/// Maps the commands of the application's start, its focus and its end, and of the balloon and chest graphics.
void registerApplication(core::IApplicationContext& context);

} // namespace duzeva::game
