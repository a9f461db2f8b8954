#pragma once

#include "game/model/destinations/IDestinationManager.h"

#include <map>

namespace duzeva::game {

class CountdownDestinationDefinition;
class IDefinitionsDatabase;
class IGUIService;

/// One countdown, and when it was last started.
class CountdownDestinationVo final : public Object {
public:
    /// Reads the server's object. The definition is null when it is unknown.
    static Ref<CountdownDestinationVo> create(const Value& o, const IDefinitionsDatabase* definitions);

    CountdownDestinationVo(Ref<CountdownDestinationDefinition> definition, double start)
        : definition(std::move(definition)), start(start) {}

    double activeEnd() const;
    double coolDownEnd() const;
    std::string toString() const override;

    Ref<CountdownDestinationDefinition> definition;

    /// In seconds of server time, like the two ends; 0 when it has not been started.
    double start;
};

/// Derives each countdown's state from its start and the clock. Its timers only show the popups that tell the player
/// of a closing and a reopening.
class DestinationManager final : public IDestinationManager {
public:
    static void describe(ClassBuilder<DestinationManager>& c);

    void initialize(const Value& initData) override;
    void destroy();

    bool hasCountdownDestination(const DestinationDefinition* destinationDef) const override;
    bool startTimedDestination(const DestinationDefinition* destinationDef) override;
    void resetTimedDestination(const std::string& timedDestinationDefId) override;
    CountdownDestinationState getCountdownDestinationState(const DestinationDefinition* destinationDef) const override;
    int getRemainingTime(const DestinationDefinition* destinationDef) const override;
    Ref<ITimeService> getTimeService() const override { return timeService; }

    Ref<ITimeService> timeService;
    Ref<IGUIService> guiService;
    Ref<IDefinitionsDatabase> definitions;

private:
    using Notify = void (DestinationManager::*)(CountdownDestinationVo*);

    Ref<CountdownDestinationVo> find(const std::string& id) const;
    void addCountdownDestiantionVo(const std::string& id, CountdownDestinationVo* vo);
    CountdownDestinationState getDestinationState(const CountdownDestinationVo* vo) const;
    int getRemainingTimeByStateSc(const CountdownDestinationVo* vo) const;
    double currentServerTimeSc() const;

    void notifyAt(double timeSc, CountdownDestinationVo* vo, Notify notify);
    void coolDownNotify(CountdownDestinationVo* vo);
    void activeNotify(CountdownDestinationVo* vo);
    void removeTimeout(const std::string& id);

    /// Both by the id of the countdown's definition.
    std::map<std::string, Ref<CountdownDestinationVo>> _items;
    std::map<std::string, int> _timeouts;
};

} // namespace duzeva::game
