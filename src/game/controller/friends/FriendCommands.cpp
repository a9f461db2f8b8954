/*
 * Carries out what the player does with friends: grouping, visiting, collecting, inviting and
 * removing. An event reaches its command through the mappings made at the end, and the command
 * changes the models and queues a FriendTask or a chest task for the server. Visits and spawn
 * summaries work the other way round: they send a request first, wait behind a progress dialog and
 * act on the answer. A command that has to wait, for an answer or for the player's choice, detains
 * itself in the context and is released as the first step of its callback.
 */
#include "game/controller/friends/FriendCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/chests/ChestCommands.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/museum/LocoStorage.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/social/ISocialService.h"
#include "game/model/station/ChestVO.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainParser.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

namespace ReflectUtil = core::ReflectUtil;

// Without a localization the key itself is returned and the values are dropped, so a dialog still
// gets some text.
std::string localized(const char* key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

Ref<core::ILogger> logger(const Class& owner) {
    return core::Logger::getLogger(owner);
}

/// The data of the first successful result of the module "friend" that holds `key`, or null.
Value friendResult(const RequestMessageResponder* responder, const char* key) {
    // A responder without results is treated like an answer without the key, so callers need only
    // one null check.
    const Ref<ResponseResults> results = responder->results();
    if (!results) {
        return {};
    }
    for (const ResultData* result : results->resultData()) {
        // A result that failed, or whose value under the key is not a map, is passed over and the
        // search goes on. An empty map still counts as an answer.
        if (result->module == ModuleName::FRIEND && result->success && result->data[key].isMap()) {
            return result->data[key];
        }
    }
    return {};
}

} // namespace

FriendTask::FriendTask(std::string action, std::string friendId, Value extra)
    : _action(std::move(action)), _friendId(std::move(friendId)), _extra(std::move(extra)) {}

std::string FriendTask::module() const {
    return ModuleName::FRIEND;
}

Value FriendTask::params() const {
    const Value params = Value::map({{"friend_id", _friendId}});
    // The extra entries are written after the friend's id, so an extra named "friend_id" would
    // replace it. For the custom list task the result holds two entries, "friend_id" and
    // "custom_list_mask"; without an extra it holds the id alone.
    for (const auto& [name, value] : _extra.entries()) {
        params.set(name, value);
    }
    return params;
}

// Groups

void FriendCustomGroupCommand::describe(ClassBuilder<FriendCustomGroupCommand>& c) {
    using Self = FriendCustomGroupCommand;
    c.inject(&Self::event).inject(&Self::_friendModel).inject(&Self::_connectionService);
}

void FriendCustomGroupCommand::execute() {
    bool inList = false;
    // One command serves both event types, and the type alone decides between putting in and
    // taking out. An unknown type is logged before the model is touched.
    if (event->type == FriendCustomGroupEvent::ADD) {
        inList = true;
    } else if (event->type != FriendCustomGroupEvent::REMOVE) {
        logger(getClass())->error("Wrong event type!");
        return;
    }
    // A false result ends the command here, so no task is queued for a change that the model did
    // not take.
    if (!_friendModel->setInCustomList(event->friendId, event->customList, inList)) {
        return;
    }
    // The mask is read after the change, because the server gets the friend's whole new mask and
    // not the one group that changed. The friend is used without a null check, which relies on
    // setInCustomList succeeding only for a friend the model knows.
    const int mask = _friendModel->getFriend(event->friendId)->customListMask();
    _connectionService->addTask(
        make<FriendTask>(FriendTask::SET_TO_CUSTOM_LIST, event->friendId, Value::map({{"custom_list_mask", mask}})));
}

// Visits

void VisitFriendCommand::describe(ClassBuilder<VisitFriendCommand>& c) {
    using Self = VisitFriendCommand;
    c.inject(&Self::event)
        .inject(&Self::_context)
        .inject(&Self::_friendModel)
        .inject(&Self::_stationModel)
        .inject(&Self::_trainsModel)
        .inject(&Self::_museumModel)
        .inject(&Self::_materialsModel)
        .inject(&Self::_gameSettings)
        .inject(&Self::_definitions)
        .inject(&Self::_connectionService)
        .inject(&Self::_guiService);
}

void VisitFriendCommand::execute() {
    _progressModal = _guiService->showProgressModalDialog();
    // The answer arrives after this method has returned, and onResponse still needs the event and
    // the progress dialog. The command is detained before the request goes out, and each detain
    // here is matched by the one release in onResponse.
    _context->detain(this);
    _connectionService->sendRequestMessage(make<VisitFriendMessage>(event->friendId))
        ->onResponse()
        .addOnce(bound(this, &VisitFriendCommand::onResponse));
}

void VisitFriendCommand::onResponse(RequestMessageResponder* responder) {
    // The release and the closing of the dialog come before the answer is looked at, so they
    // happen for a good, a refused and an unreadable answer alike.
    _context->release(this);
    closeProgress();
    const Value visit = friendResult(responder, VisitFriendMessage::RESULT_KEY);
    bool shown = false;
    // Parsing may throw on a malformed answer. The exception is logged and leaves shown false, so
    // the player sees the same alert as for a missing answer or one without the friend's station.
    try {
        shown = !visit.isNull() && processVisit(visit);
    } catch (const std::exception& failure) {
        logger(getClass())
            ->error("The station of friend {0} could not be read: {1}", {event->friendId, failure.what()});
    }
    if (!shown) {
        _guiService->showNewDialog(DialogId::ALERT,
                                   AlertData::createError(localized("FRD_VISIT_FAILED"), localized("FRD_TITLE")));
        return;
    }
    // The friend may be unknown to the model; the station is then shown all the same, but there is
    // no reward.
    const Ref<FriendVO> friendVO = _friendModel->getFriend(event->friendId);
    if (friendVO && friendVO->isNew()) {
        showNewFriendPopUp(*friendVO);
    }
}

bool VisitFriendCommand::processVisit(const Value& visit) {
    // Everything is read before anything changes, so that a broken answer leaves the game as it was.
    const auto stations = StationParser::parseInitialDataStations(visit["station"], _definitions);
    // The answer may list several stations. Only the first one that belongs to the visited friend
    // is used, and the others never reach the station model.
    const auto station = std::ranges::find_if(
        stations, [&](const StationVO* candidate) { return candidate->friendId() == event->friendId; });
    if (station == stations.end()) {
        return false;
    }
    // The trains are parsed before the station is handed over, since a failure here must not leave
    // a station in the model without its visitors.
    const auto visitors = TrainParser::parseInitialDataTrains(visit["train_npc"], _definitions);
    _stationModel->processStations({*station});
    _trainsModel->processTrains(visitors);
    // The visitors stand on the rails before the station is drawn.
    _stationModel->updateRails((*station)->uniqueId());
    processMuseum(visit);
    _guiService->closeScreens();
    // The switch comes last, when the station, its trains and the museum are in their models, so
    // that whatever reacts to it finds the friend's data and not that of an earlier visit.
    _stationModel->changeCurrentStation((*station)->uniqueId());
    return true;
}

void VisitFriendCommand::processMuseum(const Value& visit) {
    const auto locomotives = make<LocoStorage>();
    // The field is a comma-separated list of locomotive ids. A text such as "a,,b" yields an empty
    // piece between the two ids, which is skipped without a warning.
    for (const std::string& id : text::split(ReflectUtil::getTextField(visit, "museum", false), ",")) {
        if (id.empty()) {
            continue;
        }
        // An id without a definition costs only that one locomotive: it is logged, and the rest of
        // the list is still read.
        if (const auto locomotive = _definitions->get<LocomotiveDefinition>(id)) {
            locomotives->addLoco(locomotive);
        } else {
            logger(getClass())->warn("Friend's museum locomotive has no definition! defId:{0}", {id});
        }
    }
    // The storage is set even when it is empty, so that a friend without locomotives does not show
    // those of the friend visited before.
    _museumModel->setFriendLocos(locomotives);
}

void VisitFriendCommand::showNewFriendPopUp(const FriendVO& friendVO) {
    // The popup and the player's materials get the same collection, so the amounts shown and the
    // amounts added cannot drift apart. All three come from the game settings.
    const auto reward = make<MaterialsCollection>();
    reward->setMaterial(MaterialId::WOOD, _gameSettings->getSettingInt(GameSettingId::NEW_FRIEND_VISIT_WOOD));
    reward->setMaterial(MaterialId::GOLD, _gameSettings->getSettingInt(GameSettingId::NEW_FRIEND_VISIT_GOLD));
    reward->setMaterial(MaterialId::NAILS, _gameSettings->getSettingInt(GameSettingId::NEW_FRIEND_VISIT_NAILS));
    _guiService->showPopupWindow(PopupId::NEW_FRIEND_REWARD, make<NewFriendRewardDTO>(reward));
    _materialsModel->addMaterials(ObjectType::PLAYER, reward);
    // This ends the reward: onResponse asks isNew before it calls this method, so a later visit
    // passes it by.
    _friendModel->markFriendNew(friendVO.id(), false);
}

void VisitFriendCommand::closeProgress() {
    // The member is emptied before the dialog is closed, so a second call, or one made while the
    // dialog is closing, finds null and does nothing.
    if (const auto progress = std::exchange(_progressModal, nullptr)) {
        progress->close();
    }
}

// Collecting

void GetFriendSpawnSummaryCommand::describe(ClassBuilder<GetFriendSpawnSummaryCommand>& c) {
    using Self = GetFriendSpawnSummaryCommand;
    c.inject(&Self::event)
        .inject(&Self::_context)
        .inject(&Self::_friendModel)
        .inject(&Self::_connectionService)
        .inject(&Self::_guiService);
}

void GetFriendSpawnSummaryCommand::execute() {
    _progressModal = _guiService->showProgressModalDialog();
    // Detained until onResponse, as the event and the progress dialog are still needed when the
    // answer comes.
    _context->detain(this);
    _connectionService->sendRequestMessage(make<FriendSpawnSummaryMessage>(event->friendId))
        ->onResponse()
        .addOnce(bound(this, &GetFriendSpawnSummaryCommand::onResponse));
}

void GetFriendSpawnSummaryCommand::onResponse(RequestMessageResponder* responder) {
    _context->release(this);
    if (const auto progress = std::exchange(_progressModal, nullptr)) {
        progress->close();
    }
    // The friend is looked up now and not when the request is sent, as the friend list may have
    // changed during the wait.
    const Ref<FriendVO> friendVO = _friendModel->getFriend(event->friendId);
    // A refused request would show, and collect, what the friend held before.
    if (friendResult(responder, FriendSpawnSummaryMessage::RESULT_KEY).isNull() || !friendVO) {
        logger(getClass())->error("No spawn summary of friend {0}", {event->friendId});
        return;
    }
    // The summary reaches the friend through the routing of the results, which may come later in this frame.
    _guiService->showNewDialog(DialogId::FRIEND_SPAWN_COLLECT, make<FriendSpawnCollectData>(friendVO));
}

void CollectFriendRewardsCommand::describe(ClassBuilder<CollectFriendRewardsCommand>& c) {
    using Self = CollectFriendRewardsCommand;
    c.inject(&Self::event)
        .inject(&Self::_context)
        .inject(&Self::_friendModel)
        .inject(&Self::_chestsModel)
        .inject(&Self::_materialsModel)
        .inject(&Self::_storageModel)
        .inject(&Self::_playerModel)
        .inject(&Self::_trainsModel)
        .inject(&Self::_connectionService);
}

void CollectFriendRewardsCommand::execute() {
    // A named friend is collected alone, and an id the model does not know does nothing. It must
    // not fall through to the loop below, which collects from everyone.
    if (!event->friendId.empty()) {
        if (const Ref<FriendVO> friendVO = _friendModel->getFriend(event->friendId)) {
            collectAt(*friendVO);
        }
        return;
    }
    // The walk goes over a list of its own, because collecting changes the friend model on the
    // way.
    const std::vector<Ref<FriendVO>> friends = _friendModel->getFriends();
    for (const FriendVO* friendVO : friends) {
        collectAt(*friendVO);
    }
}

// Chests and spawn are independent of each other: each part checks for itself whether there is
// something to collect.
void CollectFriendRewardsCommand::collectAt(const FriendVO& friendVO) {
    collectChests(friendVO.id());
    collectSpawn(friendVO);
}

void CollectFriendRewardsCommand::collectChests(const std::string& friendId) {
    if (!_chestsModel->isChestAtOwner(friendId)) {
        return;
    }
    // The chests are fetched once, and the same list feeds the rewards, the events and the tasks.
    // For three chests that makes one processRewards call, three events, three tasks and one final
    // clickOutChestsAtOwner.
    const std::vector<Ref<ChestVO>> chests = _chestsModel->getChestsAtOwner(friendId);
    _chestsModel->processRewards(chests, _materialsModel, _storageModel, _playerModel);
    for (const ChestVO* chest : chests) {
        _context->dispatch(make<ChestClickedEvent>(ChestClickedEvent::CHEST_CLICKED, chest->chestId()));
        _connectionService->addTask(make<ChestClickedTask>(*chest));
    }
    // This comes after the loop, so that every chest has been paid out, announced and queued
    // before the model is told that they are clicked.
    _chestsModel->clickOutChestsAtOwner(friendId);
}

void CollectFriendRewardsCommand::collectSpawn(const FriendVO& friendVO) {
    // The reference is held locally, so the load stays readable after the friend's spawn is set to
    // null below. Null here means that nothing waits.
    const Ref<MaterialsAndXpLoad> spawn = friendVO.npcSpawn();
    if (!spawn) {
        return;
    }
    _materialsModel->addMaterials(ObjectType::PLAYER, spawn);
    _playerModel->incrementExperience(spawn->xp());
    _trainsModel->clickOutAllFriendNPCTrains(friendVO.id());
    // The load is cleared once it has been paid out, so that collecting again stops at the null
    // check above and does not pay twice.
    _friendModel->setFriendSpawns(friendVO.id(), nullptr);
    // The task names only the friend and not the amounts.
    _connectionService->addTask(make<FriendTask>(FriendTask::COLLECT_SPAWN, friendVO.id()));
}

// The social network

void InviteFriendsCommand::describe(ClassBuilder<InviteFriendsCommand>& c) {
    c.inject(&InviteFriendsCommand::_socialService);
}

void InviteFriendsCommand::execute() {
    // The social service may be absent; the invitation is then silently skipped.
    if (_socialService) {
        _socialService->invite();
    }
}

void RemoveFacebookFriendCommand::describe(ClassBuilder<RemoveFacebookFriendCommand>& c) {
    using Self = RemoveFacebookFriendCommand;
    c.inject(&Self::event)
        .inject(&Self::_context)
        .inject(&Self::_friendModel)
        .inject(&Self::_connectionService)
        .inject(&Self::_guiService);
}

void RemoveFacebookFriendCommand::execute() {
    const Ref<FriendVO> friendVO = _friendModel->getFriend(event->friendId);
    // This return comes before the dialog and the detain, so there is nothing to release for an
    // unknown friend.
    if (!friendVO) {
        logger(getClass())->warn("There is no friend {0} to remove", {event->friendId});
        return;
    }
    _guiService
        ->showNewDialog(DialogId::ALERT, AlertData::createPrompt(localized("FRD_REMOVE_PROMPT", {friendVO->fullName()}),
                                                                 localized("FRD_REMOVE_TITLE")))
        ->onAction()
        .addOnce(bound(this, &RemoveFacebookFriendCommand::onDialogResponse));
    // The player may answer at any later time, and onDialogResponse reads the event again, so the
    // command has to stay until then.
    _context->detain(this);
}

void RemoveFacebookFriendCommand::onDialogResponse(ActionResponder*, const std::string& action) {
    _context->release(this);
    // The removal happens inside the condition and runs only after a yes. If the model reports
    // that it removed nothing, for instance because the friend left the list while the dialog was
    // open, no task is queued.
    if (action != ActionResponder::ACTION_YES || !_friendModel->removeFriend(event->friendId)) {
        return;
    }
    _connectionService->addTask(make<FriendTask>(FriendTask::REMOVE, event->friendId));
}

// Both group events lead to one command, which tells them apart by type. COLLECT_ALL also serves a
// single friend, depending on whether the event carries an id.
void registerFriends(core::IApplicationContext& context) {
    context.mapCommand<FriendCustomGroupEvent, FriendCustomGroupCommand>(FriendCustomGroupEvent::ADD);
    context.mapCommand<FriendCustomGroupEvent, FriendCustomGroupCommand>(FriendCustomGroupEvent::REMOVE);
    context.mapCommand<FriendEvent, VisitFriendCommand>(FriendEvent::VISIT_FRIEND);
    context.mapCommand<FriendEvent, CollectFriendRewardsCommand>(FriendEvent::COLLECT_ALL);
    context.mapCommand<FriendEvent, InviteFriendsCommand>(FriendEvent::INVITE);
    context.mapCommand<FriendEvent, GetFriendSpawnSummaryCommand>(FriendEvent::REQUEST_SPAWN_SUMMARY);
    context.mapCommand<FacebookFriendEvent, RemoveFacebookFriendCommand>(FacebookFriendEvent::REMOVE);
}

} // namespace duzeva::game
