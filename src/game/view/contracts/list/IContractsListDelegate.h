#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IContractorsModel;
class IPlayerModel;
class ITimeService;
class ITrainsModel;

/// What a contract list row asks of its list.
class IContractsListDelegate : public virtual IViewControllerDelegate {
public:
    /// The list shows every contractor's reward in place of its objectives.
    virtual bool isRewardFilterOn() const = 0;
    virtual IContractorsModel* contractorsModel() const = 0;
    virtual IPlayerModel* playerModel() const = 0;
    virtual ITimeService* timeService() const = 0;
    virtual ITrainsModel* trainsModel() const = 0;
    /// Shows that contractor's detail, where the player's level allows it.
    virtual void selectContractor(const std::string& contractorId) = 0;
};

} // namespace duzeva::game
