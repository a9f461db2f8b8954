/*
 * Holds the known stations by uid, with the player's own also in a list, by index and by role.
 * Parsed stations go through processStation(), which hands on or creates the rails model, attaches
 * a waiting summary and, for the main station, starts the flag timer. Later changes come in
 * through methods that find a station, let it change itself and then dispatch an event or have the
 * train dispatcher go over its trains. The dispatcher is left alone until setInitialized() has
 * been called, so stations can be loaded in any order first.
 */
#include "game/model/station/StationModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DayPartDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/definitions/WeatherDefinition.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/station/IFrameSource.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/TrainDispatcherService.h"
#include "game/model/train/TrainHelper.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::game {
namespace {

// Must stay well below the lead that follows: with 10 seconds against 60, a flag goes about 60 to
// 50 seconds before its time.
constexpr int FLAG_CHECK_MS = 10'000;

/// A flag comes down this long before its time.
constexpr double FLAG_EXPIRY_LEAD_SECONDS = 60;

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<StationModel>(), LoggerKeys::MODELS_LOG);
}

std::string newObjectId() {
    return std::to_string(core::RandomUtil::getRandomId());
}

// Empty for null, so a role's uid can be asked for before any station holds that role.
std::string uidOf(const StationVO* station) {
    return station ? station->uniqueId() : std::string();
}

void resize(StationVO* station, int width) {
    // Needs the old width, so it comes before setWidth(). Going from 20 to 24 cells with 3
    // buildlines adds 4 * 3 = 12 unused cells; a smaller width takes cells off.
    station->summary()->unusedGridCount += (width - station->width()) * station->buildlineCount();
    station->setWidth(width);
}

} // namespace

// The preDestroy hook is a second way into destroy(), besides initialize(), so that method has to
// work on an empty model and more than once.
void StationModel::describe(ClassBuilder<StationModel>& c) {
    c.inject(&StationModel::context)
        .inject(&StationModel::definitionsDatabase)
        .inject(&StationModel::timeService)
        .inject(&StationModel::soundService)
        .inject(&StationModel::trainHelper)
        .inject(&StationModel::frames)
        .preDestroy(&StationModel::destroy);
}

void StationModel::initialize(const Value& initializeData, TrainDispatcherService* trainDispatcher) {
    // Comes first because it also clears _trainDispatcher, and because processStation() would take
    // stations left in the map for predecessors and carry their rails over.
    destroy();
    // Keeps updateRails() quiet while the stations are processed, until setInitialized() is
    // called.
    _initialized = false;
    _trainDispatcher = trainDispatcher;
    processStations(StationParser::parseInitialDataStations(initializeData, definitionsDatabase));
}

// Works whether or not the stations are there yet. A summary whose station is known is attached at
// once; any other waits in _summaries under its station id, where processStation() looks for it.
void StationModel::initializeStationSummary(const Value& initializeData) {
    for (const auto& summary : StationParser::parseInitialDataStationSummary(initializeData)) {
        if (const auto station = findSummaryOwner(summary)) {
            station->setSummary(summary);
        } else {
            _summaries[summary->stationID] = summary;
        }
    }
}

// A contractor's station has a uid made from the contractor id, a player's one made from the
// station id, so the summary's kind decides which to build.
Ref<StationVO> StationModel::findSummaryOwner(const StationSummaryVO* summary) const {
    return getStation(summary->isContractor() ? StationUid::ofContractor(summary->contractorId)
                                              : StationUid::ofPlayer(summary->stationID));
}

void StationModel::setInitialized() {
    _initialized = true;
}

bool StationModel::isInitialized() const {
    return _initialized;
}

void StationModel::destroy() {
    stopFlagTimer();
    // Done while the NPC station still has its rails model, since the listeners have to be taken
    // off that.
    assignNPCStation(nullptr);
    // The map is emptied before the loop, so code that runs during the teardown finds no
    // half-destroyed station and can't disturb the iteration.
    for (const auto& [uid, station] : std::exchange(_stations, {})) {
        // Taken off before the rails model is destroyed, so that nothing signalled in its teardown
        // comes back to this model.
        station->railsModel()->onTrainRemoved.remove(bound(this, &StationModel::onTrainRemoved));
        station->railsModel()->destroy();
        station->destroy();
    }
    _summaries.clear();
    _playerStations.clear();
    _playerStationsByIndex.clear();
    _currentStationUid.clear();
    _itStation = nullptr;
    _mainStation = nullptr;
    _trainDispatcher = nullptr;
}

void StationModel::processStations(const std::vector<Ref<StationVO>>& stations) {
    // A copy, in case the list is our own.
    for (const auto& station : std::vector(stations)) {
        processStation(station);
    }
}

// Adds a station or replaces the one with the same uid. A replacement takes over the rails of its
// predecessor, where a new station gets a fresh rails model. The rails must be in place before the
// player's part runs, because the NPC role puts listeners on them.
void StationModel::processStation(StationVO* station) {
    // operator[] makes a null entry for an unknown uid, so previous is null when the station is
    // new.
    const auto previous = std::exchange(_stations[station->uniqueId()], station);
    if (previous) {
        station->takeOverRails(previous);
    } else {
        station->setRailsModel(createStationRailsModel(station));
    }
    // Looked up by station id, the key under which initializeStationSummary() stores it, and not
    // by uid.
    if (const auto summary = _summaries.find(station->stationId()); summary != _summaries.end()) {
        station->setSummary(summary->second);
    }

    const std::string& type = station->stationType();
    // Destination, contractor and friend stations need no more than their entry in the map. One of
    // unknown type is logged but stays in the map too.
    if (type == StationType::PLAYER) {
        processPlayerStation(station, previous);
    } else if (type != StationType::DESTINATION && type != StationType::CONTRACTOR && type != StationType::FRIEND) {
        logger()->warn("No handle Station type:{0}", {type});
    }

    // Rails taken over may still have the predecessor's counts. If, say, the new data brings 5
    // rails where the model has 4, the counts are brought up to date and the trains looked at
    // again. A fresh model has just been given these counts.
    if (!station->railsModel()->hasRailCounts(station->railCount(), station->maglevRailCount(),
                                              station->hyperloopRailCount())) {
        station->updateRailsCount();
        updateRails(station->uniqueId());
    }
}

// Puts the station wherever its predecessor was referred to, so that the list, the index and the
// roles never point at a replaced object. The list is changed in place, which keeps its order.
void StationModel::processPlayerStation(StationVO* station, const StationVO* previous) {
    if (previous) {
        const auto isPrevious = [&](const StationVO* other) { return other == previous; };
        std::ranges::replace_if(_playerStations, isPrevious, Ref(station));
        // Erased by station and not by index, since the new data may bring another index: a
        // station that went from 2 to 3 would otherwise still be found under 2.
        std::erase_if(_playerStationsByIndex, [&](const auto& entry) { return isPrevious(entry.second); });
        // The NPC role is switched without assignNPCStation(), because its listeners sit on the
        // rails, which the station has taken over by now.
        for (Ref<StationVO>* role : {&_mainStation, &_npcStation, &_itStation}) {
            if (isPrevious(*role)) {
                *role = station;
            }
        }
    } else {
        _playerStations.emplace_back(station);
    }
    _playerStationsByIndex[station->stationIndex()] = station;

    if (station->isMain()) {
        // Gives the other two roles a default the first time only. When the main station is
        // replaced later, the loop above has already set _mainStation, so roles assigned in the
        // meantime are kept.
        if (!_mainStation) {
            assignNPCStation(station);
            _itStation = station;
        }
        _mainStation = station;
        // Without this, each replacement of the main station would leave one more timer running.
        stopFlagTimer();
        _flagTimerId = core::TimeUtils::setInterval(bound(this, &StationModel::onFlagTimer), FLAG_CHECK_MS);
    }
}

// Lookups

Ref<StationVO> StationModel::getStation(const std::string& stationUid) const {
    const auto found = _stations.find(stationUid);
    return found == _stations.end() ? nullptr : found->second;
}

Ref<StationVO> StationModel::getPlayerStationByIndex(int index) const {
    const auto found = _playerStationsByIndex.find(index);
    return found == _playerStationsByIndex.end() ? nullptr : found->second;
}

const std::vector<Ref<StationVO>>& StationModel::getPlayerStations() const {
    return _playerStations;
}

// Throws where getStation() returns null, so callers can use the result at once. The tail is
// joined on as it stands and has to bring its own leading space.
Ref<StationVO> StationModel::requireStation(const std::string& stationUid, const std::string& messageTail) const {
    const auto station = getStation(stationUid);
    if (!station) {
        throw Exception("No station with this id!" + messageTail);
    }
    return station;
}

Ref<StationVO> StationModel::requirePlayerStation(int stationIndex) const {
    const auto station = getPlayerStationByIndex(stationIndex);
    if (!station) {
        throw Exception("No station with this index! " + std::to_string(stationIndex));
    }
    return station;
}

// Creates the station on first request, so this lookup can change the map; later calls return the
// same object.
Ref<StationVO> StationModel::getDestinationStation(const std::string& destinationId) {
    if (const auto known = getStation(StationUid::ofDestination(destinationId))) {
        return known;
    }
    const auto station = StationVO::createEmptyDestinationStationVO(
        destinationId, definitionsDatabase->get<DestinationDefinition>(destinationId));
    // Set before the station enters the map, because destroy() uses the rails model of each
    // station there.
    station->setRailsModel(createStationRailsModel(station));
    _stations[station->uniqueId()] = station;
    return station;
}

std::string StationModel::getContractorStationUid(const std::string& contractorId) const {
    return StationUid::ofContractor(contractorId);
}

// Roles

std::string StationModel::getPlayerMainStationUid() const {
    return uidOf(_mainStation);
}

std::string StationModel::getPlayerNPCStationUid() const {
    return uidOf(_npcStation);
}

std::string StationModel::getPlayerITStationUid() const {
    return uidOf(_itStation);
}

// Null hands the role back to the main station. The role moves first, so that the dispatcher
// already sees the new holder.
void StationModel::setNPCStation(StationVO* station) {
    assignNPCStation(station ? station : _mainStation.get());
    updateRails(uidOf(_npcStation));
}

// Follows the same rule for null as setNPCStation(), but the role has no listeners, so a plain
// assignment will do.
void StationModel::setITStation(StationVO* station) {
    _itStation = station ? station : _mainStation.get();
    updateRails(uidOf(_itStation));
}

// Moves the role together with its listeners. They come off the old station's rails first; left
// there, its trains would go on announcing changes for a station without the role. Assigning the
// same station again is harmless, as the listener is removed before it is added.
void StationModel::assignNPCStation(StationVO* station) {
    const auto listener = bound(this, &StationModel::onNpcStationTrainsChanged);
    if (_npcStation) {
        _npcStation->railsModel()->onTrainAdded.remove(listener);
        _npcStation->railsModel()->onTrainRemoved.remove(listener);
    }
    _npcStation = station;
    if (_npcStation) {
        _npcStation->railsModel()->onTrainAdded.add(listener);
        _npcStation->railsModel()->onTrainRemoved.add(listener);
    }
}

void StationModel::onNpcStationTrainsChanged() {
    announce(StationModelEvent::NPC_STATION_CHANGED, uidOf(_npcStation));
}

// The station on screen

std::string StationModel::currentStationUid() const {
    return _currentStationUid;
}

// Gives -1 when no station is shown or the one shown is not the player's. The check has found the
// station already, so the second lookup can be dereferenced.
int StationModel::currentStationIndex() const {
    return isPlayersCurrentStation() ? getStation(_currentStationUid)->stationIndex() : -1;
}

bool StationModel::isPlayersCurrentStation() const {
    const auto station = getStation(_currentStationUid);
    return station && station->stationType() == StationType::PLAYER;
}

// Any station that is not the player's counts as standing alone, and 1 is also the answer before a
// station has been chosen.
int StationModel::currentStationsCount() const {
    return isPlayersCurrentStation() ? static_cast<int>(_playerStations.size()) : 1;
}

void StationModel::changeCurrentStation(const std::string& stationUid) {
    // Checked before anything is stored, so an unknown uid throws and the current station stays as
    // it was.
    requireStation(stationUid, " stationUid: " + stationUid);
    if (_currentStationUid != stationUid) {
        _currentStationUid = stationUid;
        reloadCurrentStation();
    }
}

// Announces the current station even though its uid is unchanged, which changeCurrentStation()
// would not do.
void StationModel::reloadCurrentStation() {
    announce(StationModelEvent::STATION_CHANGED, _currentStationUid);
}

// The stored uid doubles as the flag for edit mode, so it must be cleared for the mode to end.
bool StationModel::inEditMode() const {
    return !_stationInEditModeUid.empty();
}

void StationModel::startEditMode(bool closeAfterPlace) {
    const auto station = getStation(_currentStationUid);
    // A call during edit mode is ignored entirely, so it can't alter the closeAfterPlace setting
    // of the running session.
    if (inEditMode() || !station || !station->isEditable()) {
        return;
    }
    _closeAfterPlace = closeAfterPlace;
    _stationInEditModeUid = _currentStationUid;
    announce(StationModelEvent::EDIT_MODE, _stationInEditModeUid);
}

// With checkCloseAfterPlace the mode ends only if it was started with closeAfterPlace; without it,
// it ends in any case. So after startEditMode(false), endEditMode(true) does nothing and
// endEditMode(false) closes.
void StationModel::endEditMode(bool checkCloseAfterPlace) {
    if (!inEditMode() || (checkCloseAfterPlace && !_closeAfterPlace)) {
        return;
    }
    _stationInEditModeUid.clear();
    _closeAfterPlace = false;
    // Sent without a uid, which is how listeners tell the end from the start.
    announce(StationModelEvent::EDIT_MODE);
}

// Buildables

Ref<BuildingVO> StationModel::addBuilding(const std::string& stationUid, int gridX, int planeIndex,
                                          const std::string& defId) {
    const auto station = requireStation(stationUid);
    const auto building = station->addBuilding(newObjectId(), defId, gridX, planeIndex, false);
    announceSpecialBuilding(StationModelEvent::SPECIAL_BUILDING_ADDED, station, building);
    return building;
}

void StationModel::updateBuilding(const std::string& stationUid, int gridX, int planeIndex,
                                  const std::string& buildingId) {
    requireStation(stationUid)->updateBuilding(buildingId, gridX, planeIndex);
}

// An unknown station is no error here and gives null, whereas addBuilding() throws.
Ref<BuildingVO> StationModel::removeBuilding(const std::string& stationUid, const std::string& id) {
    const auto station = getStation(stationUid);
    if (!station) {
        return nullptr;
    }
    const auto building = station->removeBuilding(id);
    // Comes after the removal, so listeners see the station without the building and find the
    // building itself in the event.
    announceSpecialBuilding(StationModelEvent::SPECIAL_BUILDING_REMOVED, station, building);
    return building;
}

Ref<DecorationVO> StationModel::addDecoration(const std::string& stationUid, int x, int planeIndex,
                                              const std::string& defId) {
    return requireStation(stationUid)->addDecoration(newObjectId(), defId, x, planeIndex, false);
}

Ref<DecorationVO> StationModel::updateDecoration(const std::string& stationUid, int x, int planeIndex,
                                                 const std::string& decorationId) {
    return requireStation(stationUid)->updateDecoration(decorationId, x, planeIndex);
}

Ref<DecorationVO> StationModel::removeDecoration(const std::string& stationUid, const std::string& id) {
    const auto station = getStation(stationUid);
    return station ? station->removeDecoration(id) : nullptr;
}

Ref<FlagVO> StationModel::addFlag(const std::string& stationUid, int x, const std::string& defId) {
    // Server time is in milliseconds, flags reckon in seconds. Part of a second rounds up: 5,200
    // ms becomes 6.
    const int nowSeconds = ceilToInt(timeService->currentServerTime() / 1000);
    const auto flag = requireStation(stationUid)->addFlag(newObjectId(), defId, x, nowSeconds);
    announce(StationModelEvent::FLAGS_COUNT_CHANGED);
    return flag;
}

void StationModel::updateFlag(const std::string& stationUid, const std::string& id, int x) {
    requireStation(stationUid)->updateFlag(id, x);
}

Ref<FlagVO> StationModel::removeFlag(const std::string& stationUid, const std::string& id) {
    const auto station = getStation(stationUid);
    if (!station) {
        return nullptr;
    }
    const auto flag = station->removeFlag(id);
    announce(StationModelEvent::FLAGS_COUNT_CHANGED);
    return flag;
}

int StationModel::flagsCount() const {
    int count = 0;
    for (const auto& station : _playerStations) {
        count += station->flagsCount();
    }
    return count;
}

int StationModel::maxFlags() const {
    return PlayerBonuses::instance->maxFlags();
}

// The limit comes from PlayerBonuses, so the number passed is not stored; the call only prompts
// listeners to ask for maxFlags() again.
void StationModel::setMaxFlags(int) {
    announce(StationModelEvent::FLAGS_COUNT_CHANGED);
}

void StationModel::onFlagTimer() {
    // At a server time of 1,000,000 ms the cutoff is 1,060 s: a flag valid until 1,060 comes down,
    // one valid until 1,061 stays.
    const double cutoff = timeService->currentServerTime() / 1000 + FLAG_EXPIRY_LEAD_SECONDS;
    // The timer fires often and mostly finds no flag to take down, which it finds without copying the lists.
    const auto expires = [cutoff](const auto& flag) { return flag->validUntil() <= cutoff; };
    if (std::ranges::none_of(_playerStations, [&](const auto& station) {
            return std::ranges::any_of(station->getAllFlags(), expires);
        })) {
        return;
    }
    // From here on copies are needed, since removeFlag() changes the list being walked and
    // listeners run between the steps.
    for (const auto& station : std::vector(_playerStations)) {
        bool anyExpired = false;
        const auto& flags = station->getAllFlags();
        for (const auto& flag : std::vector(flags.rbegin(), flags.rend())) {
            // The result is checked because a listener to an earlier event may have taken the flag
            // down already; it must not be announced twice.
            if (flag->validUntil() <= cutoff && station->removeFlag(flag->id())) {
                anyExpired = true;
                context->dispatch(
                    StationModelEvent::create(StationModelEvent::FLAG_EXPIRED, station->uniqueId(), flag));
            }
        }
        // Once for each station that lost flags, after the last has gone, and not once per flag.
        if (anyExpired) {
            announce(StationModelEvent::FLAGS_COUNT_CHANGED);
        }
    }
}

void StationModel::stopFlagTimer() {
    // Forgets the id while clearing it, so a second call passes NO_TIMER and not an id that is no
    // longer ours.
    core::TimeUtils::clearInterval(std::exchange(_flagTimerId, NO_TIMER));
}

Buildables StationModel::removeAllFromBuildline(const std::string& stationUid, int planeIndex) {
    const auto station = requireStation(stationUid);
    // The buildings go first, and their list is handed to the step for decorations, so that one
    // list comes back for both.
    const Buildables removed =
        station->removeDecorationsByPlane(planeIndex, station->removeBuildlingsByPlane(planeIndex));
    for (const auto& item : removed) {
        announceSpecialBuilding(StationModelEvent::SPECIAL_BUILDING_REMOVED, station, item);
    }
    return removed;
}

void StationModel::recalculateGrids(const std::string& stationUid) {
    requireStation(stationUid, " " + stationUid)->recalculateGrids();
}

void StationModel::setStationExtension(const std::string& stationUid, std::optional<StationExtensionType> type,
                                       const std::string& value) {
    // An empty type equals none of the three, so nothing is set and no station is required; the
    // event is sent all the same.
    if (type == StationExtensionType::THEME) {
        requireStation(stationUid)->setThemeDef(definitionsDatabase->get<ThemeDefinition>(value));
    } else if (type == StationExtensionType::DAY_PART) {
        requireStation(stationUid)->setDayPartDef(definitionsDatabase->get<DayPartDefinition>(value));
    } else if (type == StationExtensionType::WEATHER) {
        requireStation(stationUid)->setWeatherDef(definitionsDatabase->get<WeatherDefinition>(value));
    }
    announce(StationModelEvent::STATION_EXTENSIONS_CHANGED, stationUid);
}

// Contracts

std::string StationModel::addObject(const std::string& stationUid, const std::string& objectTypeId,
                                    const std::string& defId, int x, int planeIndex) {
    // Unlike the methods for the player's own objects, this dispatches no event. Flags are not
    // accepted: any type but building, decoration and blocker throws before something is placed.
    const auto station = requireStation(stationUid);
    const std::string id = newObjectId();
    if (objectTypeId == ObjectType::BUILDING) {
        station->addBuilding(id, defId, x, planeIndex, true);
    } else if (objectTypeId == ObjectType::DECORATION) {
        station->addDecoration(id, defId, x, planeIndex, true);
    } else if (objectTypeId == ObjectType::BLOCKER) {
        station->addBlocker(id, defId, x, planeIndex);
    } else {
        throw Exception("Wrong object type!");
    }
    return id;
}

void StationModel::removeObject(const std::string& stationUid, const std::string& objectTypeId,
                                const std::string& defId, int x, int planeIndex) {
    // The object is named by type, definition and place, so callers need not keep the id that
    // addObject() returned.
    requireStation(stationUid)->removeObjectByXAndPlane(objectTypeId, defId, x, planeIndex);
}

void StationModel::removeAll(const std::string& stationUid, const std::string& objectTypeId) {
    const auto station = requireStation(stationUid);
    if (objectTypeId == ObjectType::BUILDING) {
        station->removeAllBuildings();
    } else if (objectTypeId == ObjectType::DECORATION) {
        station->removeAllDecorations();
    } else if (objectTypeId == ObjectType::BLOCKER) {
        station->removeAllBlockers();
    } else if (objectTypeId == ObjectType::FLAG) {
        station->removeAllFlags();
    } else {
        // Only logged, where addObject() throws for a type it does not know.
        logger()->error("Can't remove all with object type id: {0}", {objectTypeId});
    }
}

void StationModel::unblockItemsOnContractorStation(const std::string& stationUid) {
    requireStation(stationUid)->unblockAllItems();
}

// Rails and size

Ref<StationRailsModel> StationModel::createStationRailsModel(const StationVO* station) {
    const auto rails =
        make<StationRailsModel>(station->uniqueId(), trainHelper, timeService, soundService, context, frames);
    rails->updateRailsCount(station->railCount(), station->maglevRailCount(), station->hyperloopRailCount());
    // Added once, when the rails model is made. It stays on when a station's successor takes the
    // model over, and destroy() removes it.
    rails->onTrainRemoved.add(bound(this, &StationModel::onTrainRemoved));
    return rails;
}

void StationModel::onTrainRemoved(const StationRailsModelSignalData& data) {
    // A departed train leaves its rail free, so the station's trains are gone over again. The
    // rails model's stationId() is the uid given to it at creation.
    updateRails(data.stationRailsModel->stationId());
}

// The one gate to the train dispatcher. It does nothing before setInitialized() and after
// destroy(), so callers need not check.
void StationModel::updateRails(const std::string& stationUid) {
    if (_initialized && _trainDispatcher) {
        _trainDispatcher->updateTrainsOnStation(this, stationUid);
    }
}

void StationModel::incrementStationRails(StationVO* station, const std::string& railType, int value) {
    if (railType == RailType::CASSIC) {
        station->incrementRailCount(value);
    } else if (railType == RailType::MAGLEV) {
        station->incrementMaglevRailCount(value);
    } else if (railType == RailType::HYPERLOOP) {
        station->incrementHyperloopRailCount(value);
    } else {
        logger()->warn("Trying to increment unknown rails! station: {0} railType: {1}",
                       {station->uniqueId(), railType});
    }
    // Follows the change of the count, so that the dispatcher works with the new rails.
    updateRails(station->uniqueId());
}

void StationModel::incrementPlayerStationsRails(const std::string& railType, int value) {
    // A copy, because each step calls the dispatcher, which is handed this model and may come back
    // to it.
    for (const auto& station : std::vector(_playerStations)) {
        incrementStationRails(station, railType, value);
    }
}

void StationModel::incrementPlayerStationBuildlineCount(int stationIndex, int value) {
    const auto station = requirePlayerStation(stationIndex);
    station->setBuildlineCount(station->buildlineCount() + value);
}

void StationModel::incrementPlayerStationWidth(int stationIndex, int value) {
    const auto station = requirePlayerStation(stationIndex);
    resize(station, station->width() + value);
}

// Sets the refit value, where the increment methods add. ignoreDispatch holds back only the reload
// of the shown station; the trains are updated either way.
void StationModel::updateHyperLoopRefitValue(int stationIndex, int value, bool ignoreDispatch) {
    const auto station = requirePlayerStation(stationIndex);
    station->setHyperloopRailRefit(value);
    updateRails(station->uniqueId());
    if (!ignoreDispatch) {
        reloadCurrentStation();
    }
}

void StationModel::incrementContractorStationsRails(const std::string& contractorId, const std::string& railType,
                                                    int value) {
    incrementStationRails(requireStation(StationUid::ofContractor(contractorId)), railType, value);
}

void StationModel::incrementContractorStationBuildlineCount(const std::string& contractorId, int value) {
    const auto station = requireStation(StationUid::ofContractor(contractorId));
    station->setBuildlineCount(station->buildlineCount() + value);
}

void StationModel::setContractorStationWidth(const std::string& contractorId, double value) {
    resize(requireStation(StationUid::ofContractor(contractorId)), ceilToInt(value));
}

// Events

void StationModel::announceSpecialBuilding(const char* type, const StationVO* station, BuildableVO* item) {
    // Anything but a building turns into null and is passed over, so removeAllFromBuildline() can
    // hand in decorations as well.
    const auto building = as<BuildingVO>(item);
    if (building && building->buildingDefinition()->hasSpecialAbility() &&
        station->stationType() == StationType::PLAYER) {
        context->dispatch(StationModelEvent::create(type, station->uniqueId(), building));
    }
}

// Called without a uid for news that concerns no single station, such as a new flag count.
void StationModel::announce(const char* type, const std::string& stationUid) {
    context->dispatch(make<StationModelEvent>(type, stationUid));
}

} // namespace duzeva::game
