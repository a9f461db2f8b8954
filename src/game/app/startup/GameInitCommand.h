#pragma once

#include "core/context/ParallelMacro.h"
#include "core/context/SequenceMacro.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class ICoreModel;
class ITrackingService;

/// Carries a game from its running core to the first playable frame: the connection and every kind of start-up data
/// at once, then the game settings, the models, the sounds, the purchases, the station, and last the main interface.
/// It stops at the first step that fails, and never retries one. A step that fails without a word of its own (the
/// texts, the balloon atlas, the connection's first answer) still stops the game with an error window, so that the
/// player is never left in front of a loading screen that will not move.
class GameInitCommand final : public core::SequenceMacro {
public:
    static void describe(ClassBuilder<GameInitCommand>& c);

    void execute() override;
    void dispatchComplete(bool success) override;

private:
    void prepare() override;

    Ref<ICoreModel> _coreModel;
    Ref<ITrackingService> _trackingService;
};

/// The first step of a game's start-up: everything that depends on nothing else of it, loaded side by side.
class GameParallelInitCommand final : public core::ParallelMacro {
public:
    static void describe(ClassBuilder<GameParallelInitCommand>& c);

    void execute() override;
    void dispatchComplete(bool success) override;

private:
    void prepare() override;

    Ref<ITrackingService> _trackingService;
};

/// Shows on the loading screen how far the start-up has come.
class GameUpdateLoadingProgressCommand final : public core::ICommand {
public:
    void execute() override;
};

/// Takes the loading screen away, and shows the station.
class GameHideCoreStatusCommand final : public core::ICommand {
public:
    void execute() override;
};

/// Maps the game's start-up to the core's report that it runs, and the loading screen to the start-up's progress.
void registerStartup(core::IApplicationContext& context);

} // namespace duzeva::game
