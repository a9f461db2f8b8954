/*
 * Ties a start-up step to the record current at its construction, and drops its progress reports
 * once its game's context is gone.
 */
#include "game/core/StartupStep.h"

#include "core/context/IApplicationContext.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void StartupStep::describe(ClassBuilder<StartupStep>& c) {
    c.base<AsyncCommand>();
}

StartupStep::StartupStep() : _record(StaticContext::initSequenceContext) {}

bool StartupStep::isGameOver() const {
    // A step without a context counts as over too, so it marks nothing.
    return !context || context->isDestroyed();
}

void StartupStep::markStep(int step, ICoreModel* coreModel) {
    if (isGameOver()) {
        return;
    }
    // Without a record the loading progress is still updated.
    if (_record) {
        _record->setComplete(step);
    }
    coreModel->updateLoadingProgress();
}

} // namespace duzeva::game
