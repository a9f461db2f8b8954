#pragma once

#include "game/model/station/BuildableVO.h"

#include <string>
#include <vector>

namespace duzeva::game {

class StationRailsModel;

/// A station as those see it who only draw it.
class IStationVO : public virtual Object {
public:
    virtual const std::string& uniqueId() const = 0;

    /// A `DayPart`: day when the station has none, or when the player's is overridden.
    virtual std::string dayPartId() const = 0;
    /// Empty when the station has none.
    virtual std::string weatherId() const = 0;

    /// In grid cells, and in scene units.
    virtual int width() const = 0;
    virtual int realWidth() const = 0;
    virtual int buildlineCount() const = 0;

    /// Classic rails that have been refitted count as hyperloop rails.
    virtual int railCount() const = 0;
    virtual int maglevRailCount() const = 0;
    virtual int hyperloopRailCount() const = 0;
    virtual bool hasElectrificationOnStation() const = 0;
    virtual Ref<StationRailsModel> railsModel() const = 0;

    /// The station's own lists, in the order of placing. Walk a copy to add or remove items.
    virtual const std::vector<Ref<BuildingVO>>& getAllBuildings() const = 0;
    virtual const std::vector<Ref<DecorationVO>>& getAllDecorations() const = 0;
    virtual const std::vector<Ref<FlagVO>>& getAllFlags() const = 0;
    virtual const std::vector<Ref<BlockerVO>>& getAllBlockers() const = 0;
};

} // namespace duzeva::game
