/*
 * Answers requests from the interface by having the GUI service show a screen or, for the news, a
 * popup. registerScreens ties event types to commands, and each describe names the members that
 * execute relies on. The plain commands only pass a screen name; those for contracts, materials
 * and the museum first look at the current station and choose the screen or its configuration from
 * the station's type.
 */
#include "game/controller/gui/OpenScreenCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/core/ObjectType.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractsConfig.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/museum/FriendMuseumData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/MessagesData.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

// Resolves the uid of the current station to its object. Null is a normal answer, which each
// caller has to handle before it reads the type.
Ref<StationVO> currentStation(const IStationModel& stations) {
    return stations.getStation(stations.currentStationUid());
}

} // namespace

void OpenAchievementsCommand::describe(ClassBuilder<OpenAchievementsCommand>& c) {
    c.inject(&OpenAchievementsCommand::_guiService);
}

void OpenAchievementsCommand::execute() {
    _guiService->showViewScreen(ScreenName::ACHIEVEMENTS);
}

void OpenGiftsCommand::describe(ClassBuilder<OpenGiftsCommand>& c) {
    c.inject(&OpenGiftsCommand::_guiService);
}

void OpenGiftsCommand::execute() {
    _guiService->showViewScreen(ScreenName::GIFTS);
}

void OpenStationSummaryCommand::describe(ClassBuilder<OpenStationSummaryCommand>& c) {
    c.inject(&OpenStationSummaryCommand::_guiService);
}

void OpenStationSummaryCommand::execute() {
    _guiService->showViewScreen(ScreenName::STATION_SUMMARY);
}

void OpenTodoCommand::describe(ClassBuilder<OpenTodoCommand>& c) {
    c.inject(&OpenTodoCommand::_guiService);
}

void OpenTodoCommand::execute() {
    _guiService->showViewScreen(ScreenName::TODO);
}

void OpenLeaderBoardCommand::describe(ClassBuilder<OpenLeaderBoardCommand>& c) {
    c.inject(&OpenLeaderBoardCommand::_guiService);
}

void OpenLeaderBoardCommand::execute() {
    _guiService->showViewScreen(ScreenName::LEADERBOARD);
}

void OpenContractsCommand::describe(ClassBuilder<OpenContractsCommand>& c) {
    c.inject(&OpenContractsCommand::_event)
        .inject(&OpenContractsCommand::_guiService)
        .inject(&OpenContractsCommand::_stationModel);
}

// Takes defaults from the current station, then lets the event override them. With no id in the
// event, a contractor's station with id "c1" gives (false, "c1"), the player's own station gives
// true with whatever contractor id it reports, and no station gives (false, "").
void OpenContractsCommand::execute() {
    const auto station = currentStation(*_stationModel);
    bool fromPlayerStation = station && station->stationType() == StationType::PLAYER;
    std::string contractorId = station ? station->contractorId() : "";
    // The event may be absent or name nobody; the station's values then stand.
    if (_event && !_event->contractorId.empty()) {
        contractorId = _event->contractorId;
        // The flag has to change together with the id: a request for "c2" made on the player's
        // station must give (false, "c2"), not a mix of both sources.
        fromPlayerStation = false;
    }
    _guiService->showViewScreen(ScreenName::CONTRACTS2, make<ContractsConfig>(fromPlayerStation, contractorId));
}

void OpenMaterialsCommand::describe(ClassBuilder<OpenMaterialsCommand>& c) {
    c.path("duzeva.game.controller.OpenMaterialsCommand")
        .inject(&OpenMaterialsCommand::_guiService)
        .inject(&OpenMaterialsCommand::_stationModel);
}

// Reduces the station to an owner id, which is all that the materials screen is given. The command
// injects no event, so it can serve requests of different event classes.
void OpenMaterialsCommand::execute() {
    const auto station = currentStation(*_stationModel);
    const std::string type = station ? station->stationType() : "";
    std::string owner;
    if (type == StationType::CONTRACTOR) {
        owner = station->contractorId();
    } else if (type == StationType::DESTINATION || type == StationType::PLAYER) {
        // A destination shows the player's materials, just as the player's own station does.
        owner = ObjectType::PLAYER;
    } else {
        // Reached on a friend's station, and also without any station, where the logged type is
        // empty. No screen opens in either case.
        core::Logger::getLogger(classOf<OpenMaterialsCommand>())->warn("No handle stationType: " + type);
        return;
    }
    _guiService->showViewScreen(ScreenName::MATERIALS, make<MaterialsViewConfig>(owner));
}

void OpenMuseumCommand::describe(ClassBuilder<OpenMuseumCommand>& c) {
    c.inject(&OpenMuseumCommand::_guiService)
        .inject(&OpenMuseumCommand::_stationModel)
        .inject(&OpenMuseumCommand::_friendModel)
        .inject(&OpenMuseumCommand::_trackingService);
}

void OpenMuseumCommand::execute() {
    const auto station = currentStation(*_stationModel);
    // The null test comes first because the type is read from the same pointer; a missing station
    // thus leads to the player's own museum.
    if (!station || station->stationType() != StationType::FRIEND) {
        _guiService->showViewScreen(ScreenName::MUSEUM);
        return;
    }
    _guiService->showViewScreen(ScreenName::FRIEND_MUSEUM,
                                make<FriendMuseumData>(_friendModel->getFriend(station->friendId())));
    // Tracks visits to a friend's museum only, as the player's own has already returned above.
    _trackingService->trackEvent(MuseumTrackingAction::MUSEUM_OPEN, Value::map({{"type", "friend"}}));
}

void OpenNewsSystemCommand::describe(ClassBuilder<OpenNewsSystemCommand>& c) {
    c.inject(&OpenNewsSystemCommand::_guiService).inject(&OpenNewsSystemCommand::_playerModel);
}

void OpenNewsSystemCommand::execute() {
    // Without messages the request ends quietly and no popup appears.
    if (const auto news = _playerModel->messages()) {
        _guiService->showPopupWindow(PopupId::NEWS_SYSTEM, make<NewsSystemViewData>(news->webUrl()));
    }
}

// A mapping pairs an event class with one of its type constants. The contracts command has to stay
// with OpenContractsEvent, the class it injects and reads the contractor id from.
void registerScreens(core::IApplicationContext& context) {
    context.mapCommand<MainUIMediatorEvent, OpenMaterialsCommand>(MainUIMediatorEvent::REQUESTED_OPEN_MATERIALS);
    context.mapCommand<MainUIMediatorEvent, OpenGiftsCommand>(MainUIMediatorEvent::REQUESTED_OPEN_GIFTS);
    context.mapCommand<MainUIMediatorEvent, OpenStationSummaryCommand>(
        MainUIMediatorEvent::REQUESTED_OPEN_STATION_SUMMARY);
    context.mapCommand<MainUIMediatorEvent, OpenAchievementsCommand>(MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS);
    context.mapCommand<MainUIMediatorEvent, OpenMuseumCommand>(MainUIMediatorEvent::REQUESTED_OPEN_MUSEUM);
    context.mapCommand<MainUIMediatorEvent, OpenTodoCommand>(MainUIMediatorEvent::REQUESTED_OPEN_TODO);
    context.mapCommand<MainUIMediatorEvent, OpenLeaderBoardCommand>(MainUIMediatorEvent::REQUESTED_OPEN_LEADERBOARD);
    context.mapCommand<OpenContractsEvent, OpenContractsCommand>(OpenContractsEvent::REQUESTED_OPEN_CONTRACTS);
    context.mapCommand<MainUIMediatorEvent, OpenNewsSystemCommand>(MainUIMediatorEvent::REQUESTED_OPEN_NEWS_SYSTEM);
    // Materials and news are each mapped a second time, so that the shop and the news system's own
    // event reach the same commands as the main interface.
    context.mapCommand<ShopEvent, OpenMaterialsCommand>(ShopEvent::REQUESTED_MATERIALS_OPEN);
    context.mapCommand<NewsSystemEvent, OpenNewsSystemCommand>(NewsSystemEvent::SHOW);
}

} // namespace duzeva::game
