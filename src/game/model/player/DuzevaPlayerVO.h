#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

/// The player's progress. Only the player model writes it: the bounds and the events are there.
class DuzevaPlayerVO final : public virtual Object {
public:
    /// Null gives a player who has nothing.
    explicit DuzevaPlayerVO(const Value& data);

    int level() const { return _level; }
    void setLevel(int value) { _level = value; }

    double experience() const { return _experience; }
    void incrementExperience(double value) { _experience += value; }
    void resetCurrentXP(double value) { _experience = value; }
    double experienceToReachNextLevel() const { return _experienceToReachNextLevel; }
    void setExperienceToReachNextLevel(double value) { _experienceToReachNextLevel = value; }
    void setExperienceLastLevel(double value) { _experienceLastLevel = value; }

    int trainSlotsCountLocal() const { return _trainSlotsCountLocal; }
    void setTrainSlotsCountLocal(int value) { _trainSlotsCountLocal = value; }
    int trainSlotsCountIt() const { return _trainSlotsCountIt; }
    void setTrainSlotsCountInternational(int value) { _trainSlotsCountIt = value; }
    int trainSlotsCountDepot() const { return _trainSlotsCountDepot; }
    void setTrainSlotsCountDepot(int value) { _trainSlotsCountDepot = value; }
    int internationalTrainAcceptors() const { return _internationalTrainAcceptors; }
    void setInternationalTrainAcceptors(int value) { _internationalTrainAcceptors = value; }

    double whistleCount() const { return _whistleCount; }
    void setWhistles(double value) { _whistleCount = value; }

    /// Experience from train rides that has not yet become a whistle.
    double trainRideExperience() const { return _xpTrainRide; }
    void incrementTrainRideExperience(double value) { _xpTrainRide += value; }
    void setTrainRideExperience(double value) { _xpTrainRide = value; }

    /// Whether to ask before a train leaves for a destination that carries a warning.
    bool showEffectivityWarning() const { return _showEffectivityWarning; }

private:
    double _experience = 0;
    double _experienceToReachNextLevel = 0;
    double _experienceLastLevel = 0;
    int _level = 0;
    int _trainSlotsCountLocal = 0;
    int _trainSlotsCountIt = 0;
    int _trainSlotsCountDepot = 0;
    int _internationalTrainAcceptors = 0;
    double _whistleCount = 0;
    double _xpTrainRide = 0;
    std::string _mrBillId;
    bool _showEffectivityWarning = false;
};

} // namespace duzeva::game
