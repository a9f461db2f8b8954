#pragma once

#include "core/context/SequenceMacro.h"
#include "core/net/IRequestMessage.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class ActionResponder;
class ContractorEvent;
class IConnectionService;
class IContractorsModel;
class IExtensionsModel;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class ISocialService;
class IStationModel;
class IStorageModel;
class QuestDefinition;
class QuestDefinitionReward;
class RequestMessageResponder;

/// What one reward placed on a station: the server learns the object's id only from this.
class InstanceId final : public virtual Object {
public:
    InstanceId(std::string rewardId, std::string instanceId)
        : _rewardId(std::move(rewardId)), _instanceId(std::move(instanceId)) {}

    const std::string& rewardId() const { return _rewardId; }
    const std::string& instanceId() const { return _instanceId; }

private:
    std::string _rewardId;
    std::string _instanceId;
};

/// Tells the server that the player has collected a contractor's finished quest.
class CollectContractorRewardMessage final : public core::IRequestMessage {
public:
    static constexpr const char* ACTION = "collect_reward";

    CollectContractorRewardMessage(std::string contractorId, const std::vector<Ref<InstanceId>>& createdIds,
                                   std::optional<std::string> wallpostTimestamp);

    /// "wallpost_timestamp" is null without a wall post.
    Value variables() const override;
    std::string action() const override { return "api/data"; }
    std::string toString() const override;

private:
    std::string _contractorId;
    /// Reward id to the id of the object that it placed.
    Value _createdIdsObj;
    std::optional<std::string> _wallpostTimestamp;
};

/// Collects a contractor's finished quest: loads its station when needed, gives the experience and every reward to
/// the models at once, posts to the wall when asked, and tells the server. The progress modal stays up until the
/// server has answered, so that the same reward cannot be collected twice meanwhile.
class CollectContractorRewardsCommand final : public core::SequenceMacro {
public:
    static void describe(ClassBuilder<CollectContractorRewardsCommand>& c);

protected:
    void prepare() override;

private:
    void onComplete(bool success);
    void executeCollect();
    /// Whether the player's storage has room for all that the quest puts into it.
    bool playersRewardsFit(const QuestDefinition& quest) const;
    void sendCollect(const std::vector<Ref<InstanceId>>& createdIds, std::optional<std::string> timestamp);
    /// The id of what the reward placed on a station, if anything.
    Ref<InstanceId> processReward(const QuestDefinitionReward& reward, const std::string& owner);
    void actionAdd(const QuestDefinitionReward& reward, const std::string& owner);
    void actionAddToStorage(const QuestDefinitionReward& reward, const std::string& owner);
    Ref<InstanceId> actionAddToStation(const QuestDefinitionReward& reward, const std::string& owner);
    void actionRemove(const QuestDefinitionReward& reward, const std::string& owner);
    void actionRemoveAll(const QuestDefinitionReward& reward, const std::string& owner);
    void onCollectMessageResponse(RequestMessageResponder* responder);
    /// The player's main station for the player's rewards, else the contractor's.
    std::string stationOf(const std::string& owner) const;
    /// Whoever closes the modal, the command forgets it.
    void openProgressModal();
    void closeProgressModal();

    Ref<ContractorEvent> _event;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IStorageModel> _storageModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IStationModel> _stationModel;
    Ref<IGUIService> _guiService;
    Ref<ISocialService> _socialService;
    /// Null once the modal has closed.
    Ref<ActionResponder> _progressModal;
};

} // namespace duzeva::game
