#include "game/services/content/ForegroundWait.h"

#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"

namespace duzeva::game {

void ForegroundWait::run(const Callback<>& work) {
    cancel();
    const auto stage = StaticContext::getApplicationStage();
    if (!stage || stage->isActive()) {
        work();
        return;
    }
    _stage = stage;
    // This is a member of the work's owner, which the listener keeps alive.
    _listener = bound(work.owner(), [this, work](bool active) {
        if (active && _stage) {
            cancel();
            work();
        }
    });
    _stage->onActivateChange().add(_listener);
}

void ForegroundWait::cancel() {
    if (_stage) {
        std::exchange(_stage, nullptr)->onActivateChange().remove(std::exchange(_listener, nullptr));
    }
}

} // namespace duzeva::game
