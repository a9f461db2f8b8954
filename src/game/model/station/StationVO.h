#pragma once

#include "core/signals/Signal.h"
#include "game/model/station/BuildableList.h"
#include "game/model/station/IStationVO.h"
#include "game/model/station/StationSummaryVO.h"
#include "game/model/station/StationType.h"

#include <map>

namespace duzeva::game {

class DayPartDefinition;
class DestinationDefinition;
class ThemeDefinition;
class WeatherDefinition;

using Buildables = std::vector<Ref<BuildableVO>>;

/// What a station tells its listeners.
struct StationVOSignalData {
    static constexpr const char* WIDTH_CHANGED = "StationVOEvent.WIDTH_CHANGED";
    static constexpr const char* RAILS_CHANGED = "StationVOEvent.RAILS_CHANGED";
    static constexpr const char* BUILDLINES_CHANGED = "StationVOEvent.BUILDLINES_CHANGED";
    static constexpr const char* THEME_CHANGED = "StationVOEvent.THEME_CHANGED";
    static constexpr const char* DAY_PART_CHANGED = "StationVOEvent.DAY_PART_CHANGED";
    static constexpr const char* WEATHER_CHANGED = "StationVOEvent.WEATHER_CHANGED";
    static constexpr const char* GRIDS_USED_CHANGED = "StationVOEvent.GRIDS_USED_CHANGED";
    static constexpr const char* ITEM_ADDED = "StationVOEvent.ITEM_ADDED";
    static constexpr const char* ITEM_UPDATED = "StationVOEvent.ITEM_UPDATED";
    static constexpr const char* ITEM_REMOVED = "StationVOEvent.ITEM_REMOVED";
    static constexpr const char* UNBLOCK_ALL = "StationVOEvent.UNBLOCK_ALL";
    static constexpr const char* RECALCULATE_GRIDS = "StationVOEvent.RECALCULATE_GRIDS";

    std::string type;
    /// Only the three item types carry one, and `ITEM_UPDATED` has none for a flag that is gone.
    Ref<BuildableVO> buildable;
};

/// One station of any type: its size, its look, what stands on it, and the sums that follow from that.
///
/// Adding an item of an unknown definition throws. Moving or removing one that is not there gives null. Empty text
/// stands for "none".
class StationVO final : public IStationVO {
public:
    /// The station id of a destination that was made without its data.
    static constexpr const char* PLACEHOLDER_ID = "FAKE";

    /// Throws for an unknown type, destination or buildable.
    static Ref<StationVO> parseFromJSON(const Value& data, IDefinitionsDatabase* definitionsDatabase);

    /// A destination with nothing but its width and its rails, until `updateFrom` fills it. Throws without a
    /// definition.
    static Ref<StationVO> createEmptyDestinationStationVO(const std::string& destinationId,
                                                          DestinationDefinition* destinationDef);

    // Identity

    const std::string& uniqueId() const override { return _uniqueId; }
    /// The server's id.
    const std::string& stationId() const { return _stationId; }
    const std::string& contractorId() const { return _contractorId; }
    const std::string& destinationId() const { return _destinationId; }
    const std::string& friendId() const { return _friendId; }
    const Ref<DestinationDefinition>& destinationDef() const { return _destinationDef; }

    /// A `StationType`.
    const std::string& stationType() const { return _stationType; }
    int stationIndex() const { return _stationIndex; }
    bool isMain() const { return _isMain; }

    /// The player's and the contractors' stations are, once the player's level allows building.
    bool isEditable() const;

    // The look. The setters ignore null.

    const Ref<ThemeDefinition>& themeDefinition() const { return _themeDef; }
    /// Empty, with a fatal log entry, when there is no theme.
    std::string themeDefinitionId() const;
    void setThemeDef(ThemeDefinition* def);

    std::string dayPartId() const override;
    bool isDay() const;
    void setDayPartDef(DayPartDefinition* def);

    std::string weatherId() const override;
    void setWeatherDef(WeatherDefinition* def);

    bool hasElectrificationOnStation() const override { return _hasElectrificationOnStation; }
    void setElectrificationOnStation(bool value) { _hasElectrificationOnStation = value; }

    // Size

    int width() const override { return _width; }
    int realWidth() const override;
    /// Leaves the count of free cells to the caller.
    void setWidth(int value);

    int buildlineCount() const override { return _buildlineCount; }
    void setBuildlineCount(int value);

    /// The cells that buildings take on a buildline; -1 when the station has no such line.
    int getBuildlineGridUsed(int buildlineIndex) const;

    /// Asks the listeners to work out the build grid again.
    void recalculateGrids();

    // Rails. Every change takes all trains off them.

    int railCount() const override { return _railCount - _hyperloopRailRefit; }
    int maglevRailCount() const override { return _maglevRailCount; }
    int hyperloopRailCount() const override { return _hyperloopRailCount + _hyperloopRailRefit; }
    void incrementRailCount(int value);
    void incrementMaglevRailCount(int value);
    void incrementHyperloopRailCount(int value);

    /// How many of the classic rails serve as hyperloop rails.
    void setHyperloopRailRefit(int value);
    void updateRailsCount();

    Ref<StationRailsModel> railsModel() const override { return _railsModel; }
    void setRailsModel(StationRailsModel* railsModel);

    /// Takes the rails model and the refit of the record that this one replaces. The trains stay where they are.
    void takeOverRails(const StationVO* previous);

    // Buildables

    Ref<BuildableVO> getBuildable(const std::string& objectTypeId, const std::string& id) const;

    const std::vector<Ref<BuildingVO>>& getAllBuildings() const override { return _buildings.items(); }
    Ref<BuildingVO> getBuilding(const std::string& id) const { return _buildings.find(id); }
    /// Those of one buildline, from right to left.
    std::vector<Ref<BuildingVO>> getSortedBuildings(int planeIndex) const;
    Ref<BuildingVO> addBuilding(const std::string& id, const std::string& defId, int gridX, int planeIndex,
                                bool cantSellAndMoveAtContractor);
    Ref<BuildingVO> updateBuilding(const std::string& id, int gridX, int planeIndex);
    Ref<BuildingVO> removeBuilding(const std::string& id);
    std::vector<Ref<BuildingVO>> removeAllBuildings();

    const std::vector<Ref<DecorationVO>>& getAllDecorations() const override { return _decorations.items(); }
    Ref<DecorationVO> getDecoration(const std::string& id) const { return _decorations.find(id); }
    /// A decoration that is placed or moved comes to the front.
    Ref<DecorationVO> addDecoration(const std::string& id, const std::string& defId, int x, int planeIndex,
                                    bool cantSellAndMoveAtContractor);
    Ref<DecorationVO> updateDecoration(const std::string& id, int x, int planeIndex);
    Ref<DecorationVO> removeDecoration(const std::string& id);
    std::vector<Ref<DecorationVO>> removeAllDecorations();

    const std::vector<Ref<FlagVO>>& getAllFlags() const override { return _flags.items(); }
    Ref<FlagVO> getFlag(const std::string& id) const { return _flags.find(id); }
    int getFlagIndex(const std::string& id) const { return _flags.indexOf(id); }
    /// `currentTime` is in seconds of server time.
    Ref<FlagVO> addFlag(const std::string& id, const std::string& defId, int x, int currentTime);
    Ref<FlagVO> updateFlag(const std::string& id, int x);
    Ref<FlagVO> removeFlag(const std::string& id);
    std::vector<Ref<FlagVO>> removeAllFlags();
    /// The flag places taken, of which one flag may need several.
    int flagsCount() const { return _flagsCount; }

    const std::vector<Ref<BlockerVO>>& getAllBlockers() const override { return _blockers.items(); }
    Ref<BlockerVO> getBlocker(const std::string& id) const { return _blockers.find(id); }
    int getBlockerIndex(const std::string& id) const { return _blockers.indexOf(id); }
    Ref<BlockerVO> addBlocker(const std::string& id, const std::string& defId, int gridX, int planeIndex);
    Ref<BlockerVO> removeBlocker(const std::string& id);
    std::vector<Ref<BlockerVO>> removeAllBlockers();

    /// Both spare a contractor's locked items, and return `removedItems` with the removed ones after them.
    Buildables removeBuildlingsByPlane(int planeIndex, Buildables removedItems = {});
    Buildables removeDecorationsByPlane(int planeIndex, Buildables removedItems = {});

    /// Removes the buildings, decorations or blockers of one definition at one place. Position 0 on plane 0 means
    /// anywhere.
    Buildables removeObjectByXAndPlane(const std::string& objectTypeId, const std::string& defId, int x,
                                       int planeIndex);

    /// Lifts the contractor's lock from every building and decoration.
    void unblockAllItems();

    // The summary

    Ref<StationSummaryVO> summary() const;
    /// Takes the server's free cells, income and limit, and returns the station's own summary.
    Ref<StationSummaryVO> setSummary(const StationSummaryVO* value);

    double passengerIncome() const { return summary()->passengerIncome(); }
    double passengerLimit() const { return summary()->passengerLimit; }
    int unusedGridCount() const { return summary()->unusedGridCount; }
    int decorationCount() const { return summary()->decorationCount; }
    double flagIncomeBonus() const { return summary()->flagIncomeBonus; }
    double flagLimitBonus() const { return summary()->flagLimitBonus; }

    /// Fills a destination's placeholder with the size, look, buildings, decorations and blockers of its parsed data.
    void updateFrom(const StationVO* other);

    void destroy();

    std::string toString() const override;

    core::Signal1<const StationVOSignalData&> onSignal;

private:
    /// Whether an item goes into the station's sums or comes out of them.
    enum Direction { IN = 1, OUT = -1 };

    void readIdentity(const Value& data);
    void readSize(const Value& data);
    void readLook(const Value& data);
    void setDestination(DestinationDefinition* destinationDef);
    void parseBuildings(const Value& section);
    void parseDecorations(const Value& section);
    void parseBlockers(const Value& section);
    void parseFlags(const Value& section);
    void unlockOnPlayerStation(BuildableVO* item) const;

    void countBuilding(const BuildingVO* building, Direction direction);
    void countGrids(const BuildingVO* building, Direction direction);
    void countFlag(const FlagVO* flag, Direction direction);
    void countFlagBonuses(const FlagVO* flag, Direction direction);
    bool isRemovableFromPlane(const BuildableVO* item, int planeIndex) const;

    template <class Item>
    Buildables removeEach(const std::vector<Ref<Item>>& items, Ref<Item> (StationVO::*remove)(const std::string&),
                          Buildables removedItems = {});
    template <class Item>
    std::vector<Ref<Item>> announceRemoved(std::vector<Ref<Item>> items);
    void signal(const char* type, BuildableVO* buildable = nullptr);

    Ref<IDefinitionsDatabase> _definitionsDatabase;
    std::string _uniqueId;
    std::string _stationId;
    std::string _contractorId;
    std::string _destinationId;
    std::string _friendId;
    std::string _stationType;
    Ref<DestinationDefinition> _destinationDef;
    int _stationIndex = 0;
    bool _isMain = false;
    bool _isDestroyed = false;

    Ref<ThemeDefinition> _themeDef;
    Ref<DayPartDefinition> _dayPartDef;
    Ref<WeatherDefinition> _weatherDef;
    bool _hasElectrificationOnStation = false;

    int _width = 0;
    int _buildlineCount = 0;

    /// As the server counts them, before the refit.
    int _railCount = 0;
    int _maglevRailCount = 0;
    int _hyperloopRailCount = 0;
    int _hyperloopRailRefit = 0;
    Ref<StationRailsModel> _railsModel;

    BuildableList<BuildingVO> _buildings;
    BuildableList<DecorationVO> _decorations;
    BuildableList<FlagVO> _flags;
    BuildableList<BlockerVO> _blockers;
    std::map<int, int> _buildlineGridsUsed;
    int _flagsCount = 0;
    int _nextZOrder = 0;
    mutable Ref<StationSummaryVO> _summary;
};

} // namespace duzeva::game
