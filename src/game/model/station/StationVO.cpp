/*
 * Builds a station from the server's record or from a destination definition, then keeps its
 * buildables, its sums and its listeners in step as items come and go. Parsing reads the type and
 * the size first, since these decide how the items are counted; it fills the lists directly and
 * sends no signals. Later changes go through the add, update and remove methods, which alter a
 * list or an item, correct the sums in `summary` and the cells used per plane, and then call
 * `signal`, so that listeners find finished numbers. Changed rail counts are passed on to the
 * rails model too.
 */
#include "game/model/station/StationVO.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"
#include "game/core/DayPart.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BlockerDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DayPartDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/definitions/WeatherDefinition.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/PlayerModel.h"
#include "game/model/station/SectionEntries.h"
#include "game/model/station/StationRailsModel.h"
#include "runtime/Exception.h"
#include "runtime/Sort.h"

#include <fmt/format.h>

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

std::string shown(const std::string& text) {
    return text.empty() ? "null" : text;
}

// A friend's station takes two ids, the friend's and its own. Call it once the type and the ids
// are set; an unknown or empty type throws, which also ends the parsing of that station.
std::string generateUniqueId(const StationVO& station) {
    const std::string& type = station.stationType();
    if (type == StationType::PLAYER) {
        return StationUid::ofPlayer(station.stationId());
    }
    if (type == StationType::CONTRACTOR) {
        return StationUid::ofContractor(station.contractorId());
    }
    if (type == StationType::DESTINATION) {
        return StationUid::ofDestination(station.destinationId());
    }
    if (type == StationType::FRIEND) {
        return StationUid::ofFriend(station.friendId(), station.stationId());
    }
    throw Exception("Wrong station type! stationType:" + shown(type));
}

template <class Record>
Ref<Record> readLookDefinition(const Value& data, const char* key) {
    const auto id = ReflectUtil::getStringField(data, key);
    return id ? StaticContext::getDefinitions()->get<Record>(*id) : nullptr;
}

template <class Record>
Ref<Record> requireDefinition(const std::string& defId, const IDefinitionsDatabase* definitions) {
    return cast<Record>(BuildableVO::requireDefinition(Record::OBJECT_TYPE, defId, definitions));
}

template <class Item>
void destroyAll(BuildableList<Item>& list) {
    for (const auto& item : list.takeAll()) {
        item->destroy();
    }
}

} // namespace

// Parsing

Ref<StationVO> StationVO::parseFromJSON(const Value& data, IDefinitionsDatabase* definitionsDatabase) {
    const auto station = make<StationVO>();
    // Later steps lean on earlier ones: the lookups need the database, `readIdentity` supplies the
    // type that the counting branches on and the ids that `summary` copies, and `readSize`
    // supplies the width and buildline count from which the free cells are worked out.
    station->_definitionsDatabase = definitionsDatabase;
    station->readIdentity(data);
    station->readSize(data);
    station->parseBuildings(ReflectUtil::getObjectField(data, "building"));
    station->parseDecorations(ReflectUtil::getObjectField(data, "decoration"));
    station->parseBlockers(ReflectUtil::getObjectField(data, "blocker"));
    station->parseFlags(ReflectUtil::getObjectField(data, "flag"));
    station->readLook(data);
    return station;
}

Ref<StationVO> StationVO::createEmptyDestinationStationVO(const std::string& destinationId,
                                                          DestinationDefinition* destinationDef) {
    const auto station = make<StationVO>();
    station->_stationType = StationType::DESTINATION;
    station->_stationId = PLACEHOLDER_ID;
    // The destination id goes in before the next two calls, as the first builds the unique id from
    // it and the second names it in its error. A null definition throws there, before the width
    // and the rail counts are read from it.
    station->_destinationId = destinationId;
    station->_uniqueId = generateUniqueId(*station);
    station->setDestination(destinationDef);
    station->_width = destinationDef->stationWidth();
    station->_railCount = destinationDef->railCount();
    station->_maglevRailCount = destinationDef->maglevRailCount();
    station->_hyperloopRailCount = destinationDef->hyperloopRailCount();
    return station;
}

void StationVO::readIdentity(const Value& data) {
    _stationType = ReflectUtil::getTextField(data, "type");
    _stationId = ReflectUtil::getTextField(data, "id", false);
    _contractorId = ReflectUtil::getTextField(data, "contractor_def_id", false);
    _destinationId = ReflectUtil::getTextField(data, "destination_id", false);
    _friendId = ReflectUtil::getTextField(data, "friend_id", false);
    if (_stationType == StationType::DESTINATION) {
        setDestination(_definitionsDatabase->get<DestinationDefinition>(_destinationId));
    }
    _uniqueId = generateUniqueId(*this);
    if (!data["station_index"].isNull()) {
        _stationIndex = ReflectUtil::getIntField(data, "station_index", false);
    }
    _isMain = ReflectUtil::getBoolField(data, "is_main");
}

void StationVO::readSize(const Value& data) {
    _width = ReflectUtil::getIntField(data, "width");
    _railCount = ReflectUtil::getIntField(data, "rail_count");
    _maglevRailCount = ReflectUtil::getIntField(data, "maglev_rail_count");
    _hyperloopRailCount = ReflectUtil::getIntField(data, "hyperloop_rail_count");
    _buildlineCount = ReflectUtil::getIntField(data, "buildline_count");
}

void StationVO::readLook(const Value& data) {
    _themeDef = readLookDefinition<ThemeDefinition>(data, "theme");
    _dayPartDef = readLookDefinition<DayPartDefinition>(data, "day_part");
    _weatherDef = readLookDefinition<WeatherDefinition>(data, "weather");
}

void StationVO::setDestination(DestinationDefinition* destinationDef) {
    if (!destinationDef) {
        throw Exception("No destination definition! defId: " + shown(_destinationId));
    }
    _destinationDef = destinationDef;
    _hasElectrificationOnStation = destinationDef->hasElectrification();
}

// Adds up income and cells over the whole section and stores them once, so the passenger limit is
// derived from the total. With a width of 40, 3 buildlines and buildings 10 and 6 cells wide, 40 *
// 3 - 16 leaves 104 cells unused.
void StationVO::parseBuildings(const Value& section) {
    const bool tracksGrids = _stationType == StationType::PLAYER || _stationType == StationType::CONTRACTOR;
    double income = 0;
    int usedGrids = 0;
    for (const Value& entry : entriesOf(section)) {
        const auto building = BuildingVO::parseFromJSON(entry, _definitionsDatabase);
        _buildings.add(building);
        unlockOnPlayerStation(building);
        income += building->buildingDefinition()->generatingPeoplePerHour();
        usedGrids += building->definition()->contentWidth();
        if (tracksGrids) {
            countGrids(building, IN);
        }
    }
    summary()->setPassengerIncome(income);
    summary()->unusedGridCount = _width * _buildlineCount - usedGrids;
}

// Finds the highest z order, so that the next decoration can lie in front of those loaded: 4, 9
// and 2 give a `_nextZOrder` of 10, and a station without decorations starts at 1.
void StationVO::parseDecorations(const Value& section) {
    int frontZOrder = 0;
    for (const Value& entry : entriesOf(section)) {
        const auto decoration = DecorationVO::parseFromJSON(entry, _definitionsDatabase);
        _decorations.add(decoration);
        unlockOnPlayerStation(decoration);
        ++summary()->decorationCount;
        frontZOrder = std::max(frontZOrder, decoration->zOrder());
    }
    _nextZOrder = frontZOrder + 1;
}

// Blockers touch no sum, neither here nor in `addBlocker` and `removeBlocker`: the cells under
// them do not count as used.
void StationVO::parseBlockers(const Value& section) {
    for (const Value& entry : entriesOf(section)) {
        _blockers.add(BlockerVO::parseFromJSON(entry, _definitionsDatabase));
    }
}

void StationVO::parseFlags(const Value& section) {
    for (const Value& entry : entriesOf(section)) {
        const auto flag = FlagVO::parseFromJSON(entry, _definitionsDatabase);
        _flags.add(flag);
        unlockOnPlayerStation(flag);
        // Flag places are counted here for the player's stations alone, the bonuses for any type.
        // `countFlag` does both, so calling the two together would add the bonuses twice.
        if (_stationType == StationType::PLAYER) {
            countFlag(flag, IN);
        } else {
            countFlagBonuses(flag, IN);
        }
    }
}

void StationVO::unlockOnPlayerStation(BuildableVO* item) const {
    // Loaded items on the player's own stations lose the lock, whatever the record said.
    if (_stationType == StationType::PLAYER) {
        item->setCantSellAndMoveAtContractor(false);
    }
}

// Identity and look

bool StationVO::isEditable() const {
    return GameComponents::instance->getFeatureState(GameComponents::BUILDABLES_LOCK) == GameComponents::STATE_SHOW &&
           (_stationType == StationType::PLAYER || _stationType == StationType::CONTRACTOR);
}

std::string StationVO::themeDefinitionId() const {
    if (_themeDef) {
        return _themeDef->id();
    }
    // A missing theme is logged rather than thrown, and the caller gets an empty id.
    // `_isDestroyed` goes into the entry because `destroy` clears the theme too, so a late call on
    // a destroyed station can be told from a station that came without one.
    const auto stackTrace = core::AbstractError::getStackTrace(core::AbstractError::m(""));
    core::Logger::getLogger(classOf<StationVO>())
        ->fatal("Missing theme in station! station uniqueId:{0} stationId:{1} isDestroyed:{2} stackTrace:{3}",
                {_uniqueId, shown(_stationId), _isDestroyed, stackTrace});
    return {};
}

// Null is ignored: the present theme stays and nothing is sent. `setDayPartDef` and
// `setWeatherDef` keep the same rule. Setting the same definition again does send the signal.
void StationVO::setThemeDef(ThemeDefinition* def) {
    if (def) {
        _themeDef = def;
        signal(StationVOSignalData::THEME_CHANGED);
    }
}

std::string StationVO::dayPartId() const {
    return PlayerModel::overrideDayPart() || !_dayPartDef ? DayPart::DAY : _dayPartDef->id();
}

bool StationVO::isDay() const {
    return dayPartId() == DayPart::DAY;
}

void StationVO::setDayPartDef(DayPartDefinition* def) {
    if (def) {
        _dayPartDef = def;
        signal(StationVOSignalData::DAY_PART_CHANGED);
    }
}

std::string StationVO::weatherId() const {
    return _weatherDef ? _weatherDef->id() : std::string();
}

void StationVO::setWeatherDef(WeatherDefinition* def) {
    if (def) {
        _weatherDef = def;
        signal(StationVOSignalData::WEATHER_CHANGED);
    }
}

// Size and rails

int StationVO::realWidth() const {
    // One unit of width is half a base grid, and a fraction is rounded up: were `BASE_GRID_SIZE`
    // 45, a width of 7 would give 157.5 and return 158.
    return ceilToInt(_width * (StationViewConfig::BASE_GRID_SIZE * 0.5));
}

void StationVO::setWidth(int value) {
    _width = value;
    signal(StationVOSignalData::WIDTH_CHANGED);
}

void StationVO::setBuildlineCount(int value) {
    if (value == _buildlineCount) {
        return;
    }
    // Added or dropped buildlines change the free cells by their whole width: at a width of 40,
    // going from 3 to 4 adds 40. The difference needs the old count, so the field is written
    // afterwards.
    summary()->unusedGridCount += _width * (value - _buildlineCount);
    _buildlineCount = value;
    signal(StationVOSignalData::BUILDLINES_CHANGED);
}

// Buildlines count from 1 here. -1 means there is no such buildline, and 0 that none of its cells
// are in use.
int StationVO::getBuildlineGridUsed(int buildlineIndex) const {
    if (buildlineIndex < 1 || buildlineIndex > _buildlineCount) {
        return -1;
    }
    const auto used = _buildlineGridsUsed.find(buildlineIndex);
    return used == _buildlineGridsUsed.end() ? 0 : used->second;
}

void StationVO::recalculateGrids() {
    signal(StationVOSignalData::RECALCULATE_GRIDS);
}

void StationVO::incrementRailCount(int value) {
    _railCount += value;
    updateRailsCount();
}

void StationVO::incrementMaglevRailCount(int value) {
    _maglevRailCount += value;
    updateRailsCount();
}

void StationVO::incrementHyperloopRailCount(int value) {
    _hyperloopRailCount += value;
    updateRailsCount();
}

void StationVO::setHyperloopRailRefit(int value) {
    _hyperloopRailRefit = value;
    updateRailsCount();
}

// Needs a rails model, from `setRailsModel` or `takeOverRails`. The model drops its trains without
// a signal of its own, so `RAILS_CHANGED` follows the update and its listeners find the rails
// already emptied.
void StationVO::updateRailsCount() {
    _railsModel->updateRailsCount(railCount(), maglevRailCount(), hyperloopRailCount());
    signal(StationVOSignalData::RAILS_CHANGED);
}

void StationVO::setRailsModel(StationRailsModel* railsModel) {
    _railsModel = railsModel;
}

// Both stations then share one rails model, so trains already on the rails stay there when one
// station replaces the other. The refit is copied straight into the field, because its setter
// would update the model and take those trains off.
void StationVO::takeOverRails(const StationVO* previous) {
    _railsModel = previous->_railsModel;
    _hyperloopRailRefit = previous->_hyperloopRailRefit;
}

// Buildables

template <class Item>
Buildables StationVO::removeEach(const std::vector<Ref<Item>>& items,
                                 Ref<Item> (StationVO::*remove)(const std::string&), Buildables removedItems) {
    // `items` was picked before the removal began, so `remove` may change the station's list while
    // this loop runs. Going through the member function keeps sums and signals the same as in a
    // single removal.
    for (const auto& item : items) {
        if (const auto removed = (this->*remove)(item->id())) {
            removedItems.emplace_back(removed);
        }
    }
    return removedItems;
}

template <class Item>
std::vector<Ref<Item>> StationVO::announceRemoved(std::vector<Ref<Item>> items) {
    // The items have left their list by now and the sums are corrected, so a listener finds the
    // final state even at the first signal.
    for (const auto& item : items) {
        signal(StationVOSignalData::ITEM_REMOVED, item);
    }
    return items;
}

Ref<BuildableVO> StationVO::getBuildable(const std::string& objectTypeId, const std::string& id) const {
    if (objectTypeId == ObjectType::BLOCKER) {
        return getBlocker(id);
    }
    if (objectTypeId == ObjectType::BUILDING) {
        return getBuilding(id);
    }
    if (objectTypeId == ObjectType::DECORATION) {
        return getDecoration(id);
    }
    return objectTypeId == ObjectType::FLAG ? getFlag(id) : nullptr;
}

std::vector<Ref<BuildingVO>> StationVO::getSortedBuildings(int planeIndex) const {
    auto buildings =
        _buildings.select([=](const BuildingVO* building) { return building->planeIndex() == planeIndex; });
    // The greatest x comes first, so 5, 20 and 12 come back as 20, 12, 5. The stable sort leaves
    // buildings with the same x in the list's order.
    stableSort(buildings, [](const BuildingVO* a, const BuildingVO* b) { return a->x() > b->x(); });
    return buildings;
}

Ref<BuildingVO> StationVO::addBuilding(const std::string& id, const std::string& defId, int gridX, int planeIndex,
                                       bool cantSellAndMoveAtContractor) {
    const auto definition = requireDefinition<BuildingDefinition>(defId, _definitionsDatabase);
    const auto building = BuildingVO::createBuilding(id, definition, gridX, planeIndex);
    building->setCantSellAndMoveAtContractor(cantSellAndMoveAtContractor);
    _buildings.add(building);
    countBuilding(building, IN);
    signal(StationVOSignalData::GRIDS_USED_CHANGED);
    signal(StationVOSignalData::ITEM_ADDED, building);
    return building;
}

Ref<BuildingVO> StationVO::updateBuilding(const std::string& id, int gridX, int planeIndex) {
    const auto building = getBuilding(id);
    if (!building) {
        return nullptr;
    }
    building->setX(gridX);
    if (building->planeIndex() != planeIndex) {
        // The cells must come off the old plane before the index changes, as `countGrids` takes
        // the plane from the building itself. A move within one plane skips this, since widths are
        // counted and not positions, and the station's total of free cells stays the same either
        // way.
        countGrids(building, OUT);
        building->setPlaneIndex(planeIndex);
        countGrids(building, IN);
        signal(StationVOSignalData::GRIDS_USED_CHANGED);
    }
    signal(StationVOSignalData::ITEM_UPDATED, building);
    return building;
}

Ref<BuildingVO> StationVO::removeBuilding(const std::string& id) {
    const auto building = _buildings.remove(id);
    if (building) {
        countBuilding(building, OUT);
        signal(StationVOSignalData::GRIDS_USED_CHANGED);
        signal(StationVOSignalData::ITEM_REMOVED, building);
    }
    return building;
}

std::vector<Ref<BuildingVO>> StationVO::removeAllBuildings() {
    const auto buildings = _buildings.takeAll();
    for (const auto& building : buildings) {
        countBuilding(building, OUT);
    }
    return announceRemoved(buildings);
}

Ref<DecorationVO> StationVO::addDecoration(const std::string& id, const std::string& defId, int x, int planeIndex,
                                           bool cantSellAndMoveAtContractor) {
    const auto definition = requireDefinition<DecorationDefinition>(defId, _definitionsDatabase);
    // Takes the next z order and moves the counter on: with `_nextZOrder` at 10 this decoration
    // gets 10 and the one after it 11. `updateDecoration` does the same, so a moved decoration
    // comes to the front too, and the old numbers are left as gaps.
    const auto decoration = DecorationVO::createDecoration(id, definition, x, planeIndex, _nextZOrder++);
    decoration->setCantSellAndMoveAtContractor(cantSellAndMoveAtContractor);
    _decorations.add(decoration);
    ++summary()->decorationCount;
    signal(StationVOSignalData::ITEM_ADDED, decoration);
    return decoration;
}

Ref<DecorationVO> StationVO::updateDecoration(const std::string& id, int x, int planeIndex) {
    const auto decoration = getDecoration(id);
    if (decoration) {
        decoration->setX(x);
        decoration->setPlaneIndex(planeIndex);
        decoration->setZOrder(_nextZOrder++);
        signal(StationVOSignalData::ITEM_UPDATED, decoration);
    }
    return decoration;
}

Ref<DecorationVO> StationVO::removeDecoration(const std::string& id) {
    const auto decoration = _decorations.remove(id);
    if (decoration) {
        --summary()->decorationCount;
        signal(StationVOSignalData::ITEM_REMOVED, decoration);
    }
    return decoration;
}

std::vector<Ref<DecorationVO>> StationVO::removeAllDecorations() {
    const auto decorations = _decorations.takeAll();
    summary()->decorationCount -= static_cast<int>(decorations.size());
    return announceRemoved(decorations);
}

Ref<FlagVO> StationVO::addFlag(const std::string& id, const std::string& defId, int x, int currentTime) {
    const auto flag =
        FlagVO::createFlag(id, requireDefinition<FlagDefinition>(defId, _definitionsDatabase), x, currentTime);
    _flags.add(flag);
    countFlag(flag, IN);
    signal(StationVOSignalData::GRIDS_USED_CHANGED);
    signal(StationVOSignalData::ITEM_ADDED, flag);
    return flag;
}

Ref<FlagVO> StationVO::updateFlag(const std::string& id, int x) {
    const auto flag = getFlag(id);
    if (flag) {
        flag->setX(x);
    }
    signal(StationVOSignalData::ITEM_UPDATED, flag);
    return flag;
}

Ref<FlagVO> StationVO::removeFlag(const std::string& id) {
    const auto flag = _flags.remove(id);
    if (flag) {
        countFlag(flag, OUT);
        signal(StationVOSignalData::GRIDS_USED_CHANGED);
        signal(StationVOSignalData::ITEM_REMOVED, flag);
    }
    return flag;
}

std::vector<Ref<FlagVO>> StationVO::removeAllFlags() {
    const auto flags = _flags.takeAll();
    for (const auto& flag : flags) {
        countFlag(flag, OUT);
    }
    return announceRemoved(flags);
}

Ref<BlockerVO> StationVO::addBlocker(const std::string& id, const std::string& defId, int gridX, int planeIndex) {
    const auto definition = requireDefinition<BlockerDefinition>(defId, _definitionsDatabase);
    const auto blocker = BlockerVO::createBlocker(id, definition, gridX, planeIndex);
    _blockers.add(blocker);
    signal(StationVOSignalData::ITEM_ADDED, blocker);
    return blocker;
}

Ref<BlockerVO> StationVO::removeBlocker(const std::string& id) {
    const auto blocker = _blockers.remove(id);
    if (blocker) {
        signal(StationVOSignalData::ITEM_REMOVED, blocker);
    }
    return blocker;
}

std::vector<Ref<BlockerVO>> StationVO::removeAllBlockers() {
    return announceRemoved(_blockers.takeAll());
}

// `removedItems` is passed through and added to, so the result of one call can go into the next,
// to collect buildings and decorations in one list.
Buildables StationVO::removeBuildlingsByPlane(int planeIndex, Buildables removedItems) {
    const auto matches = [&](const BuildableVO* item) { return isRemovableFromPlane(item, planeIndex); };
    return removeEach(_buildings.select(matches), &StationVO::removeBuilding, std::move(removedItems));
}

Buildables StationVO::removeDecorationsByPlane(int planeIndex, Buildables removedItems) {
    const auto matches = [&](const BuildableVO* item) { return isRemovableFromPlane(item, planeIndex); };
    return removeEach(_decorations.select(matches), &StationVO::removeDecoration, std::move(removedItems));
}

bool StationVO::isRemovableFromPlane(const BuildableVO* item, int planeIndex) const {
    // The lock counts on contractors' stations alone, and for clearing a plane;
    // `removeObjectByXAndPlane` and the removals by id do not look at it.
    const bool isLocked = _stationType == StationType::CONTRACTOR && item->cantSellAndMoveAtContractor();
    return item->planeIndex() == planeIndex && !isLocked;
}

Buildables StationVO::removeObjectByXAndPlane(const std::string& objectTypeId, const std::string& defId, int x,
                                              int planeIndex) {
    // An x and a plane of 0 together mean anywhere, so every item of that definition and type
    // goes. If either is not 0, both must match: x 0 on plane 2 removes just what stands at that
    // spot. Flags and unknown types give an empty list.
    const bool anywhere = x == 0 && planeIndex == 0;
    const auto matches = [&](const BuildableVO* item) {
        return item->definition()->id() == defId && (anywhere || (item->x() == x && item->planeIndex() == planeIndex));
    };
    if (objectTypeId == ObjectType::BUILDING) {
        return removeEach(_buildings.select(matches), &StationVO::removeBuilding);
    }
    if (objectTypeId == ObjectType::DECORATION) {
        return removeEach(_decorations.select(matches), &StationVO::removeDecoration);
    }
    if (objectTypeId == ObjectType::BLOCKER) {
        return removeEach(_blockers.select(matches), &StationVO::removeBlocker);
    }
    return {};
}

void StationVO::unblockAllItems() {
    for (const auto& building : getAllBuildings()) {
        building->setCantSellAndMoveAtContractor(false);
    }
    for (const auto& decoration : getAllDecorations()) {
        decoration->setCantSellAndMoveAtContractor(false);
    }
    // One signal stands for all the changes; no `ITEM_UPDATED` goes out for the single items.
    signal(StationVOSignalData::UNBLOCK_ALL);
}

// The sums. Parsing does not count cells and flag places on every type of station, so those two stop at zero.

void StationVO::countBuilding(const BuildingVO* building, Direction direction) {
    const auto definition = building->buildingDefinition();
    countGrids(building, direction);
    // `direction` works as the sign, so one body serves both ways: a building 10 cells wide takes
    // 104 free cells to 94 when it comes in, and back to 104 when it goes.
    summary()->unusedGridCount -= direction * definition->contentWidth();
    summary()->setPassengerIncome(passengerIncome() + direction * definition->generatingPeoplePerHour());
}

void StationVO::countGrids(const BuildingVO* building, Direction direction) {
    // `[]` starts a plane not seen before at 0. Taking a building 6 cells wide out of a plane
    // counted at 0 leaves 0, not -6.
    int& used = _buildlineGridsUsed[building->planeIndex()];
    used = std::max(0, used + direction * building->definition()->contentWidth());
}

void StationVO::countFlag(const FlagVO* flag, Direction direction) {
    _flagsCount = std::max(0, _flagsCount + direction * flag->flagDefinition()->flagUpkeep());
    countFlagBonuses(flag, direction);
}

void StationVO::countFlagBonuses(const FlagVO* flag, Direction direction) {
    const auto definition = flag->flagDefinition();
    // The definitions hold percentages and the factors start at 1, so bonuses add up instead of
    // multiplying: 15 and 10 make 1.25, not 1.265. Rounding may leave a tiny remainder after a
    // removal, so do not test a factor for being exactly 1.
    summary()->flagLimitBonus += direction * definition->capacityIncrease() / 100.0;
    summary()->flagIncomeBonus += direction * definition->incomeIncrease() / 100.0;
}

Ref<StationSummaryVO> StationVO::summary() const {
    // Made at first use. The ids are copied in at that moment, so a first call before they are set
    // would leave a summary without them, and a contractor's station would then pass for the
    // player's.
    if (!_summary) {
        _summary = make<StationSummaryVO>(_stationId, _contractorId);
    }
    return _summary;
}

Ref<StationSummaryVO> StationVO::setSummary(const StationSummaryVO* value) {
    // Takes free cells, income and limit from `value` but keeps the station's own object, so
    // references handed out earlier see the new numbers. The decoration count and the flag factors
    // stay as counted here.
    const auto own = summary();
    own->unusedGridCount = value->unusedGridCount;
    // The income first, or it would replace the server's limit with our own.
    own->setPassengerIncome(value->passengerIncome());
    own->passengerLimit = value->passengerLimit;
    return own;
}

// The record as a whole

void StationVO::updateFrom(const StationVO* other) {
    // The ids, the index and the rails model stay this station's own. The rail counts are written
    // straight to the fields, so the model is not updated and its trains are not taken off.
    _stationType = other->_stationType;
    setWidth(other->width());
    _railCount = other->railCount();
    _maglevRailCount = other->maglevRailCount();
    _hyperloopRailCount = other->hyperloopRailCount();
    // Comes after the width, because the setter multiplies the change in buildlines by `_width` to
    // correct the free cells.
    setBuildlineCount(other->buildlineCount());
    _themeDef = other->_themeDef;
    _dayPartDef = other->_dayPartDef;
    _weatherDef = other->_weatherDef;
    _isMain = other->_isMain;
    _buildings = other->_buildings;
    _decorations = other->_decorations;
    _blockers = other->_blockers;
}

// The items go without `ITEM_REMOVED` and without a correction of the sums. The rails model is
// left untouched, as `takeOverRails` may have given it to another station, and the ids stay
// readable for log entries.
void StationVO::destroy() {
    _isDestroyed = true;
    _definitionsDatabase = nullptr;
    _destinationDef = nullptr;
    destroyAll(_buildings);
    destroyAll(_decorations);
    destroyAll(_blockers);
    destroyAll(_flags);
    _themeDef = nullptr;
    _weatherDef = nullptr;
    _dayPartDef = nullptr;
}

std::string StationVO::toString() const {
    return fmt::format("[StationVO id:{} type:{} stationIndex:{} *stationId:{} *contractorId:{} *destinationId:{} "
                       "*friendId:{} width:{} isMain:{} railCount:{} maglevRailCount:{} hyperloopRailCount:{} "
                       "buildlineCount:{}]",
                       shown(_uniqueId), shown(_stationType), _stationIndex, shown(_stationId), shown(_contractorId),
                       shown(_destinationId), shown(_friendId), _width, _isMain, _railCount, _maglevRailCount,
                       _hyperloopRailCount, _buildlineCount);
}

// Signals about the station as a whole carry no buildable, so a listener has to go by the type
// before it uses one.
void StationVO::signal(const char* type, BuildableVO* buildable) {
    onSignal.dispatch({type, buildable});
}

} // namespace duzeva::game
