#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::game {

class ICoreModel;
class InitSequenceContext;

/// A step of a game's start-up. It keeps the start-up record of the run that made it, so that a step which ends late
/// never marks the record of the next game, and once its game has ended it marks and reports nothing at all.
class StartupStep : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<StartupStep>& c);

    StartupStep();

protected:
    /// True once the game that started this step has been destroyed.
    bool isGameOver() const;

    /// Marks the step in the record and redraws the loading screen, unless the game is over.
    void markStep(int step, ICoreModel* coreModel);

    Ref<InitSequenceContext> startupRecord() const { return _record; }

private:
    Ref<InitSequenceContext> _record;
};

} // namespace duzeva::game
