#pragma once

#include "runtime/Callback.h"

namespace duzeva::game {

class IApplicationStage;

/// Puts work off until the application is in the foreground, as textures are not made in the background.
class ForegroundWait {
public:
    /// Calls `work` at once, or else on the next activation. It replaces what was waiting.
    void run(const Callback<>& work);
    void cancel();

private:
    Ref<IApplicationStage> _stage;
    Callback<bool> _listener;
};

} // namespace duzeva::game
