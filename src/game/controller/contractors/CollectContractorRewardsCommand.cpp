/*
 * Pays out a contractor's quest in three stages: the contractor's station is loaded, the rewards
 * go into the local models, and one message reports the collection to the server. prepare() sets
 * up the load and onComplete() continues from it; executeCollect() makes its checks before it
 * changes a model, then runs each reward through processReward(). Objects placed on a station come
 * back as InstanceId pairs, which the message carries. The progress modal is the state that the
 * stages share, and the paths that end early close it.
 */
#include "game/controller/contractors/CollectContractorRewardsCommand.h"

#include "core/log/Logger.h"
#include "game/controller/contractors/VisitContractorCommand.h"
#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/QuestDefinitionReward.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageVO.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"

#include <fmt/format.h>

namespace duzeva::game {
namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<CollectContractorRewardsCommand>());
}

// The types that actionAddToStation() will place. A reward of another type is logged there and
// yields no id.
bool isStationObject(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::BLOCKER;
}

} // namespace

CollectContractorRewardMessage::CollectContractorRewardMessage(std::string contractorId,
                                                               const std::vector<Ref<InstanceId>>& createdIds,
                                                               std::optional<std::string> wallpostTimestamp)
    : _contractorId(std::move(contractorId)),
      _createdIdsObj(Value::map()),
      _wallpostTimestamp(std::move(wallpostTimestamp)) {
    // A reward "r1" that placed object "77" becomes the entry r1: 77. When nothing was placed, the
    // map is sent empty, not null.
    for (const Ref<InstanceId>& created : createdIds) {
        _createdIdsObj.set(created->rewardId(), created->instanceId());
    }
}

Value CollectContractorRewardMessage::variables() const {
    return Value::map({{"data", fmt::format("{}/{}", ModuleName::CONTRACTOR, ACTION)},
                       {"contractor_id", _contractorId},
                       {"reward_instance_ids", _createdIdsObj},
                       {"wallpost_timestamp", _wallpostTimestamp ? Value(*_wallpostTimestamp) : Value()}});
}

std::string CollectContractorRewardMessage::toString() const {
    return "[CollectContractorRewardMessage _contractorId:'" + _contractorId + "' _createdIdsObj:'" +
           toJson(_createdIdsObj) + "' _wallpostTimestamp:'" + _wallpostTimestamp.value_or("null") + "']";
}

void CollectContractorRewardsCommand::describe(ClassBuilder<CollectContractorRewardsCommand>& c) {
    c.base<core::SequenceMacro>()
        .path("duzeva.game.controller.contractors.CollectContractorRewardsCommand")
        .inject(&CollectContractorRewardsCommand::_event)
        .inject(&CollectContractorRewardsCommand::_contractorsModel)
        .inject(&CollectContractorRewardsCommand::_storageModel)
        .inject(&CollectContractorRewardsCommand::_playerModel)
        .inject(&CollectContractorRewardsCommand::_materialsModel)
        .inject(&CollectContractorRewardsCommand::_extensionsModel)
        .inject(&CollectContractorRewardsCommand::_connectionService)
        .inject(&CollectContractorRewardsCommand::_stationModel)
        .inject(&CollectContractorRewardsCommand::_guiService)
        .inject(&CollectContractorRewardsCommand::_socialService);
}

void CollectContractorRewardsCommand::prepare() {
    // The modal goes up before the load is queued, so that it covers the whole fetch.
    openProgressModal();
    add<GetContractorStationCommand>().withPayloads(
        core::Payload().with<GetContractorStationPayload>(make<GetContractorStationPayload>(_event->contractorId)));
    // Rewards may add objects to the contractor's station or remove them, so nothing is given
    // until this callback reports that the load has ended.
    registerCompleteCallback(bound(this, &CollectContractorRewardsCommand::onComplete));
}

void CollectContractorRewardsCommand::onComplete(bool success) {
    // Without the station no reward is given and no message is sent; closing the modal lets the
    // player go on.
    if (!success) {
        closeProgressModal();
        return;
    }
    // Fetching the station closed the modal; the reward must not be collectable again until the server has answered.
    if (!_progressModal) {
        openProgressModal();
    }
    executeCollect();
}

// Both early returns, for a missing quest and for a full storage, come before the first change to
// a model. Past them the method runs straight through to sendCollect(), so a quest's rewards are
// not left half given by a check that fails midway.
void CollectContractorRewardsCommand::executeCollect() {
    const std::string& contractorId = _event->contractorId;
    // The two collect events share this command and differ only in the wall post.
    const bool publish = _event->type == ContractorEvent::COLLECT_PUBLISH;
    const auto quest = _contractorsModel->getCurrentQuestDefinition(contractorId);
    if (!quest) {
        logger()->error("No quest definition to collect! contractorId: {0}", {contractorId});
        closeProgressModal();
        return;
    }
    // What the quest puts into the player's storage is stored as won and needs room; the reward waits until there
    // is some, and nothing of it is given before.
    if (!playersRewardsFit(*quest)) {
        closeProgressModal();
        StorageHelper::showNoRoom(*_guiService);
        // The screens draw the contractor again, so that its collect button, off since the tap, is on once more.
        _contractorsModel->dispatchContractorsChanged({contractorId});
        return;
    }
    _playerModel->incrementExperience(quest->xp());
    std::vector<Ref<InstanceId>> createdIds;
    for (const auto& reward : quest->rewards()) {
        // The owner is either the PLAYER constant or the contractor's id, and stationOf() later
        // tells the two apart by that string. Only a reward that places an object returns an id;
        // the null of the others is not collected.
        if (auto created =
                processReward(*reward, reward->isForPlayer() ? std::string(ObjectType::PLAYER) : contractorId)) {
            createdIds.push_back(std::move(created));
        }
    }
    const std::string station = _stationModel->getContractorStationUid(contractorId);
    // Done once after the loop, when the rewards have made all their changes to the station,
    // instead of after each object.
    _stationModel->recalculateGrids(station);
    // The last quest frees the station: the blockers still standing are removed and its blocked
    // items are released.
    if (quest->isFinal()) {
        _stationModel->removeAll(station, ObjectType::BLOCKER);
        _stationModel->unblockItemsOnContractorStation(station);
    }
    std::optional<std::string> timestamp;
    // The share comes before the message because the timestamp that it returns travels in that
    // message.
    if (publish) {
        const auto share = make<ShareData>(GetWallpostDataMessage::QUEST, Value::map({{"contractID", quest->id()}}));
        timestamp = _socialService->share(share);
    }
    sendCollect(createdIds, timestamp);
}

// Adds up the room of all matching rewards before comparing, since each could fit alone and still
// not fit together. Rewards that take 3 and 4 need 7: with 7 free they fit, with 6 none of them is
// given.
bool CollectContractorRewardsCommand::playersRewardsFit(const QuestDefinition& quest) const {
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    int room = 0;
    for (const auto& reward : quest.rewards()) {
        // What goes to the contractor's storage, to a station or to the materials takes no room
        // from the player's storage and is left out of the sum.
        if (reward->action() == QuestDefinitionReward::ACTION_ADD_TO_STORAGE && reward->isForPlayer()) {
            room += StorageHelper::roomTakenBy(*definitions, reward->objectDefinitionType(),
                                               reward->objectDefinitionId(), reward->amount());
        }
    }
    // A quest that stores nothing for the player passes without a look at the storage, so a full
    // storage cannot hold it back.
    return room == 0 || room <= _storageModel->getStorage(ObjectType::PLAYER)->freeRoom();
}

void CollectContractorRewardsCommand::sendCollect(const std::vector<Ref<InstanceId>>& createdIds,
                                                  std::optional<std::string> timestamp) {
    // The listener is added for one answer only, and that answer takes down the modal that has
    // been up since before the rewards were given.
    _connectionService
        ->sendRequestMessage(make<CollectContractorRewardMessage>(_event->contractorId, createdIds, timestamp))
        ->onResponse()
        .addOnce(bound(this, &CollectContractorRewardsCommand::onCollectMessageResponse));
}

// Picks the handler by the reward's action. An unknown action is logged and skipped, so the
// remaining rewards of the quest are still processed.
Ref<InstanceId> CollectContractorRewardsCommand::processReward(const QuestDefinitionReward& reward,
                                                               const std::string& owner) {
    const std::string& action = reward.action();
    if (action == QuestDefinitionReward::ACTION_ADD) {
        actionAdd(reward, owner);
    } else if (action == QuestDefinitionReward::ACTION_ADD_TO_STATION) {
        return actionAddToStation(reward, owner);
    } else if (action == QuestDefinitionReward::ACTION_ADD_TO_STORAGE) {
        actionAddToStorage(reward, owner);
    } else if (action == QuestDefinitionReward::ACTION_REMOVE) {
        actionRemove(reward, owner);
    } else if (action == QuestDefinitionReward::ACTION_REMOVE_ALL) {
        actionRemoveAll(reward, owner);
    } else {
        logger()->warn("No handle reward.action:{0}", {action});
    }
    return nullptr;
}

// Handles rewards that are neither placed on a station nor put into storage. Extensions and
// materials are booked on the owner, while whistles go to the player model whoever the owner is.
void CollectContractorRewardsCommand::actionAdd(const QuestDefinitionReward& reward, const std::string& owner) {
    const std::string& type = reward.objectDefinitionType();
    if (type == ObjectType::EXTENSION) {
        // Quest definitions name extensions by their old ids. One without a new counterpart cannot
        // be added and is only logged.
        const auto extension = ExtensionsModel::oldIdToNew(reward.objectDefinitionId());
        if (!extension) {
            logger()->warn("actionAdd No handle objectDefinitionType reward : {0}", {reward.toString()});
            return;
        }
        _extensionsModel->addExtension(owner, extension, StationExtensionContext::REWARD);
    } else if (type == ObjectType::MATERIAL) {
        _materialsModel->addMaterial(owner, reward.objectDefinitionId(), reward.amount());
    } else if (type == ObjectType::WHISTLE) {
        _playerModel->incrementWhistles(reward.amount());
    } else {
        logger()->warn("actionAdd No handle objectDefinitionType reward : {0}", {reward.toString()});
    }
}

void CollectContractorRewardsCommand::actionAddToStorage(const QuestDefinitionReward& reward,
                                                         const std::string& owner) {
    // For the player the room was checked before the first reward was given, so there is no second
    // check here.
    _storageModel->addItem(owner, reward.objectDefinitionType(), reward.objectDefinitionId(), reward.amount());
}

Ref<InstanceId> CollectContractorRewardsCommand::actionAddToStation(const QuestDefinitionReward& reward,
                                                                    const std::string& owner) {
    // Tested before the station is touched: a refused type leaves no object behind and reports no
    // id to the server.
    if (!isStationObject(reward.objectDefinitionType())) {
        logger()->warn("actionAddToStation No handle objectDefinitionType reward : {0}", {reward.toString()});
        return nullptr;
    }
    const std::string instanceId = _stationModel->addObject(stationOf(owner), reward.objectDefinitionType(),
                                                            reward.objectDefinitionId(), reward.x(), reward.y());
    // The pair ties the object's new id to the reward that caused it, which is how the message
    // keys it.
    return make<InstanceId>(reward.id(), instanceId);
}

void CollectContractorRewardsCommand::actionRemove(const QuestDefinitionReward& reward, const std::string& owner) {
    // The object is found by type, definition and position together, so the reward has to name the
    // exact spot.
    _stationModel->removeObject(stationOf(owner), reward.objectDefinitionType(), reward.objectDefinitionId(),
                                reward.x(), reward.y());
}

void CollectContractorRewardsCommand::actionRemoveAll(const QuestDefinitionReward& reward, const std::string& owner) {
    // Only the type counts here; the reward's definition id and position are not looked at.
    _stationModel->removeAll(stationOf(owner), reward.objectDefinitionType());
}

void CollectContractorRewardsCommand::onCollectMessageResponse(RequestMessageResponder* /*responder*/) {
    // The modal closes on whatever answer comes, as the responder's result is not read.
    closeProgressModal();
}

// For the PLAYER constant this gives the main station, whichever station is on screen; any other
// owner is taken as a contractor's id.
std::string CollectContractorRewardsCommand::stationOf(const std::string& owner) const {
    return owner == ObjectType::PLAYER ? _stationModel->getPlayerMainStationUid()
                                       : _stationModel->getContractorStationUid(owner);
}

void CollectContractorRewardsCommand::openProgressModal() {
    _progressModal = _guiService->showProgressModalDialog();
    // The service may return no modal. The field then stays null, and closeProgressModal() has
    // nothing to do.
    if (_progressModal) {
        // When the modal acts, for instance because other code closed it, the field is cleared.
        // onComplete() relies on that to see that it must open a new one.
        _progressModal->onAction().addOnce(bound(
            this, [this](ActionResponder* /*responder*/, const std::string& /*action*/) { _progressModal = nullptr; }));
    }
}

void CollectContractorRewardsCommand::closeProgressModal() {
    // The field is emptied before close(), so a listener that runs during the closing already
    // finds it null, while the local reference still holds the modal. A second call does nothing.
    if (const auto modal = std::exchange(_progressModal, nullptr)) {
        modal->close();
    }
}

} // namespace duzeva::game
