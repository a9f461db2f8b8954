#pragma once

#include "game/model/settings/ITimedDefinitions.h"
#include "runtime/ClassBuilder.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class IGameSettingsDefinitions;
class ITimeService;

/// Polls the server's clock, and chooses the overrides anew whenever one of them has started or ended. Of several that
/// hold for one definition, the first in the table wins.
class TimedDefinitions final : public ITimedDefinitions {
public:
    static void describe(ClassBuilder<TimedDefinitions>& c);

    void initialize() override;
    void destroy();

    /// Gives every definition that overrides can change the first of its overrides that holds at `now` (server time
    /// in milliseconds), or none, and returns when the next override starts or ends: the largest double when none
    /// will. The stand-in server reckons its rules with the same choice.
    static double putOverridesInForce(const IDefinitionsDatabase& definitions, double now);

private:
    static constexpr int POLL_INTERVAL_MS = 500;
    static constexpr int NO_TIMER = -1;

    void invalidate();
    static double closestTriggerTimeInTheFuture(const IDefinitionsDatabase& definitions,
                                                const std::string& overrideTypeId, double now);
    static void invalidateTimedPart(const IDefinitionsDatabase& definitions, const std::string& objectTypeId,
                                    const std::string& overrideTypeId, double now);

    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<ITimeService> _timeService;
    Ref<IGameSettingsDefinitions> _gameSettings;
    Ref<core::IApplicationContext> _context;

    bool _initialized = false;
    int _invalidateIntervalId = NO_TIMER;
    /// The server time at which the next override starts or ends.
    double _validUntil = 0;
};

} // namespace duzeva::game
