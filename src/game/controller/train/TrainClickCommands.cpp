/*
 * Turns taps on trains, on loot during a ride and on the train list into model changes, server
 * tasks and tooltips. Collecting from a train follows one path: check that it is ready, work out
 * the profit, let the trains model click it out, queue the matching task, credit the profit and
 * show a tooltip. The profit is worked out before the click-out, and that one load feeds the
 * balances, the tooltip and, where it is sent, the task, so they agree. The task classes only hold
 * the values to send and build their parameters on request.
 */
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/controller/train/TrainCommandGroups.h"
#include "game/core/LoggerKeys.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IGameHintsService.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/IPromoTrainsService.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/model/train/TrainTooltipData.h"
#include "game/model/train/TrainUtil.h"
#include "game/model/train/TrainViewData.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "game/model/video/VideoRewardEvents.h"
#include "game/model/video/VideoRewardType.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

// What the server is told of each kind of collected train. Loads go as maps without their zero amounts.

/// A local train collected at home, or in its destination, which pays a share early.
class ClickOutLocalTrainTask final : public core::ITask {
public:
    // The two actions share one payload, so they differ only in this name and in the size of the
    // profit the caller passes in.
    static constexpr const char* AT_STATION = "click_out_train_at_station";
    static constexpr const char* AT_DESTINATION = "click_out_train_at_destination";

    ClickOutLocalTrainTask(const char* action, std::string trainId, Ref<MaterialsAndXpLoad> trainProfit)
        : _action(action), _trainId(std::move(trainId)), _trainProfit(std::move(trainProfit)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return _action; }
    // Builds the map when asked, from the load the task was given, so that load must not be
    // changed once the task is queued.
    Value params() const override {
        return Value::map({{"train_id", _trainId}, {"train_profit", _trainProfit->getLoadDynamicMap()}});
    }

private:
    // Only the pointer is kept, so it has to point at text that outlives the task, such as the two
    // constants above.
    const char* _action;
    std::string _trainId;
    Ref<MaterialsAndXpLoad> _trainProfit;
};

// Unlike the tasks for local and international trains, this one reports no profit: it sends the
// train's id and its click-out level, and leaves the amounts out.
class ClickOutNPCTrainTask final : public core::ITask {
public:
    ClickOutNPCTrainTask(std::string trainId, std::optional<std::string> clickoutLevel)
        : _trainId(std::move(trainId)), _clickoutLevel(std::move(clickoutLevel)) {}

    std::string module() const override { return ModuleName::TRAIN_NPC; }
    std::string action() const override { return "click_out_train"; }
    Value params() const override { return Value::map({{"train_id", _trainId}, {"clickout_level", _clickoutLevel}}); }

private:
    std::string _trainId;
    std::optional<std::string> _clickoutLevel;
};

class ClickOutFriendNPCTrainTask final : public core::ITask {
public:
    ClickOutFriendNPCTrainTask(std::string friendId, std::string trainId, std::optional<std::string> clickoutLevel)
        : _friendId(std::move(friendId)), _trainId(std::move(trainId)), _clickoutLevel(std::move(clickoutLevel)) {}

    std::string module() const override { return ModuleName::FRIEND; }
    std::string action() const override { return "click_out_train"; }
    Value params() const override {
        return Value::map({{"friend_id", _friendId}, {"train_id", _trainId}, {"clickout_level", _clickoutLevel}});
    }

private:
    std::string _friendId;
    std::string _trainId;
    std::optional<std::string> _clickoutLevel;
};

// The profit passed in must already be scaled by the contractor percentages, since it is sent as
// it stands and has to match what was credited.
class ClickOutContractorITTrainTask final : public core::ITask {
public:
    ClickOutContractorITTrainTask(std::string trainId, std::string contractorId, double departureMs,
                                  Ref<MaterialsAndXpLoad> trainProfit)
        : _trainId(std::move(trainId)),
          _contractorId(std::move(contractorId)),
          _departureMs(departureMs),
          _trainProfit(std::move(trainProfit)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "click_out_contractor_it"; }
    Value params() const override {
        return Value::map({{"train_id", _trainId},
                           {"contractor_def_id", _contractorId},
                           {"departure", _departureMs},
                           {"train_profit", _trainProfit->getLoadDynamicMap()}});
    }

private:
    std::string _trainId;
    std::string _contractorId;
    double _departureMs;
    Ref<MaterialsAndXpLoad> _trainProfit;
};

// Names the sender and the arrival where the contractor's task names the contractor and the
// departure.
class ClickOutFriendITTrainTask final : public core::ITask {
public:
    ClickOutFriendITTrainTask(std::string trainId, std::string senderId, double arrivalMs,
                              Ref<MaterialsAndXpLoad> trainProfit, bool containsVideoRewardBonus)
        : _trainId(std::move(trainId)),
          _senderId(std::move(senderId)),
          _arrivalMs(arrivalMs),
          _trainProfit(std::move(trainProfit)),
          _containsVideoRewardBonus(containsVideoRewardBonus) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "click_out_friend_it"; }
    Value params() const override {
        const Value params = Value::map({{"train_id", _trainId},
                                         {"sender_id", _senderId},
                                         {"arrival", _arrivalMs},
                                         {"train_profit", _trainProfit->getLoadDynamicMap()}});
        // The key is set only for a train with the bonus; without it the map has no video_reward
        // entry at all, rather than a false or empty one.
        if (_containsVideoRewardBonus) {
            params.set("video_reward", VideoRewardType::BILLS_TRAIN_REWARD);
        }
        return params;
    }

private:
    std::string _trainId;
    std::string _senderId;
    double _arrivalMs;
    Ref<MaterialsAndXpLoad> _trainProfit;
    bool _containsVideoRewardBonus;
};

/// Collects what a tapped train brought, by the kind of train, and tells the server. An empty train at home opens
/// the destinations instead, and a promotional one its offer.
class TrainClickedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TrainClickedCommand>& c) {
        c.path("duzeva.game.controller.train.TrainClickedCommand")
            .inject(&TrainClickedCommand::_event)
            .inject(&TrainClickedCommand::_trainsModel)
            .inject(&TrainClickedCommand::_context)
            .inject(&TrainClickedCommand::_materialsModel)
            .inject(&TrainClickedCommand::_friendModel)
            .inject(&TrainClickedCommand::_contractorsModel)
            .inject(&TrainClickedCommand::_playerModel)
            .inject(&TrainClickedCommand::_connectionService)
            .inject(&TrainClickedCommand::_museumModel)
            .inject(&TrainClickedCommand::_gameHintsService)
            .inject(&TrainClickedCommand::_videoRewardService)
            .inject(&TrainClickedCommand::_promoTrainsService)
            .inject(&TrainClickedCommand::_timeService)
            .inject(&TrainClickedCommand::_gameSettingsDefinitions);
    }

    // Handles one tap from start to end: finds the train, hands it to the method for its type,
    // then refreshes the hints. The last step also runs when the chosen method returned early and
    // collected nothing; only an unknown train skips it.
    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUid);
        if (!train) {
            logger()->error("Train don't exist in model! trainUId:{0}", {_event->trainUid});
            return;
        }
        const std::string& type = train->trainType();
        // TrainType::IT has no branch in this chain, so a tap on such a train does nothing here
        // beyond refreshing the hints.
        if (type == TrainType::CONTRACTOR_IT || type == TrainType::FRIEND_IT) {
            clickedITTrain(train);
        } else if (type == TrainType::FRIEND_NPC) {
            clickedFriendNpcTrain(train);
        } else if (type == TrainType::LOCAL) {
            clickedLocalTrain(train);
        } else if (type == TrainType::NPC) {
            clickedNpcTrain(train);
        } else if (type == TrainType::PROMO) {
            clickedPromoTrain(train);
        }
        // The hints service comes with the station scene; without one there is no arrow to move.
        if (_gameHintsService) {
            _gameHintsService->refreshHints();
        }
    }

private:
    static Ref<core::ILogger> logger() {
        return core::Logger::getLogger(classOf<TrainClickedCommand>(), LoggerKeys::TRAINS_LOG);
    }

    /// The state is "npc_full" and there is something to collect.
    static bool isTrainsLastClick(const TrainModel* train) {
        // A train that is full by its state but has nothing aboard fails the test, so it is not
        // collected for a profit of zero.
        return train->state() == TrainState::NPC_FULL && !train->isEmpty();
    }

    // Chooses by state before anything is changed: an empty train at home asks for a destination,
    // a loaded one pays in full, one in its destination pays a share, and any other state is only
    // logged.
    void clickedLocalTrain(TrainModel* train) {
        const std::string& state = train->state();
        if (state == TrainState::LOCAL_AT_STATION && train->isEmpty()) {
            _context->dispatch(make<DestinationEvent>(DestinationEvent::REQUESTED_OPEN, "", train->uid()));
        } else if (state == TrainState::LOCAL_AT_STATION) {
            // Has to be worked out before the click-out, after which the train can be empty, as
            // the isEmpty test further down allows for.
            const Ref<MaterialsAndXpLoad> load = train->calculateRealProfit();
            _trainsModel->clickOutLocalTrainAtStation(train->uid());
            _connectionService->addTask(
                make<ClickOutLocalTrainTask>(ClickOutLocalTrainTask::AT_STATION, train->serverId(), load));
            credit(train, ObjectType::PLAYER, load);
            // Whistles have their own counter on the player and are added apart from credit. The
            // destination branch has no such step.
            if (load->whistles() != 0) {
                _playerModel->incrementWhistles(load->whistles());
            }
            // Asked after the click-out, so it tells whether this tap emptied the train:
            // TYPE_TOTAL if nothing is left, TYPE_DEFAULT if there is more to collect.
            const int profitType = train->isEmpty() ? TrainTooltipData::TYPE_TOTAL : TrainTooltipData::TYPE_DEFAULT;
            showTooltip(train, profitType, load, TrainUtil::isSet(train));
        } else if (state == TrainState::LOCAL_IN_DESTINATION) {
            // The same factor scales materials and experience. With a setting of 30 the share is
            // 0.3, and both parts of the profit are scaled by it.
            const double share = percentSetting(GameSettingId::PRC_LOAD_WAGON_EARN_MATERIAL);
            const Ref<MaterialsAndXpLoad> profit =
                TrainProfitCalculator::scaleTrainProfit(train->calculateRealProfit(), share, share);
            _trainsModel->clickOutLocalTrainAtDestination(train->uid());
            _connectionService->addTask(
                make<ClickOutLocalTrainTask>(ClickOutLocalTrainTask::AT_DESTINATION, train->serverId(), profit));
            credit(train, ObjectType::PLAYER, profit);
            showTooltip(train, TrainTooltipData::TYPE_TOTAL, profit, TrainUtil::isSet(train));
        } else {
            logger()->warn("Wrong train state: {0} subState: {1}, train: {2}",
                           {state, train->subState(), train->fullInfo()});
        }
    }

    void clickedNpcTrain(TrainModel* train) {
        // Only a full train pays; a tap in any other state changes no balance, sends no task and
        // shows no tooltip.
        if (train->state() != TrainState::NPC_FULL) {
            return;
        }
        const Ref<MaterialsAndXpLoad> load = train->calculateRealProfit();
        _trainsModel->clickOutNPCTrain(train->uid());
        _connectionService->addTask(make<ClickOutNPCTrainTask>(train->serverId(), train->clickoutLevel()));
        // Adds the load whatever the cargo type, where credit would cut a passenger train's pay
        // down to its gold.
        _materialsModel->addMaterials(ObjectType::PLAYER, load);
        _playerModel->incrementExperience(load->xp());
        showVisitorTooltip(train, load);
    }

    void clickedFriendNpcTrain(TrainModel* train) {
        if (train->state() != TrainState::NPC_FULL) {
            return;
        }
        const Ref<MaterialsAndXpLoad> load = train->calculateRealProfit();
        _trainsModel->clickOutFriendNPCTrain(train->uid());
        _connectionService->addTask(
            make<ClickOutFriendNPCTrainTask>(train->friendId(), train->serverId(), train->clickoutLevel()));
        // Goes by cargo type, unlike the plain visitor above: from a passenger train the player
        // gets only the gold and the experience.
        credit(train, ObjectType::PLAYER, load);
        // Gets the whole load, not just the part that was credited.
        _friendModel->removeTrainSpawn(train->friendId(), load);
        showVisitorTooltip(train, load);
    }

    // Collects an international train from a contractor or a friend. Both kinds leave through
    // clickOutNPCTrain and differ in the scaling, the task, the owner who is credited and the
    // tooltip.
    void clickedITTrain(TrainModel* train) {
        // With the flag set, a tap on such a train only asks for the video dialog: nothing is
        // collected or sent, and the train stays as it is. An event with the flag off passes this
        // step and goes on to collect.
        if (_event->checkForAvailableVideoReward && isTrainsLastClick(train) && isBillsTrain(train)) {
            _context->dispatch(make<ShowBillsTrainVideoRewardDialogEvent>(train->uid()));
            return;
        }
        // A friend's train past its time, and a train that is not full or has nothing aboard, are
        // left alone without a message.
        if (train->isExpiredFriendIt(_timeService->currentServerTime()) || !isTrainsLastClick(train)) {
            return;
        }
        const Ref<TrainLoad> load = train->calculateRealProfit();
        _trainsModel->clickOutNPCTrain(train->uid());
        const bool isContractorTrain = train->trainType() == TrainType::CONTRACTOR_IT;
        Ref<MaterialsAndXpLoad> profit = load;
        if (isContractorTrain) {
            // Materials and experience have separate percentages here. With settings of 50 and 200
            // the factors are 0.5 and 2.0, and the scaled result goes to the task, the balances
            // and the tooltip alike.
            profit = TrainProfitCalculator::scaleTrainProfit(
                load, percentSetting(GameSettingId::PRC_IT_CONTRACTOR_MATERIAL_EARN),
                percentSetting(GameSettingId::PRC_IT_CONTRACTOR_XP_EARN));
            _connectionService->addTask(make<ClickOutContractorITTrainTask>(train->serverId(), train->contractorId(),
                                                                            train->departure(), profit));
        } else {
            _connectionService->addTask(make<ClickOutFriendITTrainTask>(
                train->serverId(), train->senderId(), train->arrival(), profit, train->containsVideoRewardBonus()));
        }
        // The materials of a contractor's train are booked under the contractor's id, while credit
        // gives the experience to the player.
        credit(train, isContractorTrain ? train->contractorId() : std::string(ObjectType::PLAYER), profit);
        if (!_event->showTooltip) {
            return;
        }
        int profitType = train->isEmpty() ? TrainTooltipData::TYPE_TOTAL : TrainTooltipData::TYPE_DEFAULT;
        std::string friendName;
        if (!isContractorTrain) {
            // This call is not a mere query: it can add the locomotive, and its answer picks the
            // tooltip. A second call for the same tap could find the piece already there and give
            // TYPE_IT instead.
            profitType = checkLocoInMuseum(train) ? TrainTooltipData::TYPE_MUSEUM : TrainTooltipData::TYPE_IT;
            friendName = senderName(train);
        }
        showTooltip(train, profitType, profit, TrainUtil::isSet(train), std::move(friendName));
    }

    // Validity comes first, so a train that is no longer valid is removed and its offer does not
    // open. A valid one that is neither an offer nor a cross-promotion does nothing.
    void clickedPromoTrain(TrainModel* train) {
        if (!_promoTrainsService->isTrainValid(train)) {
            _trainsModel->removePromoTrainFromStation(train);
        } else if (_promoTrainsService->isOfferTrain(train)) {
            _context->dispatch(make<ShowPackageOfferEvent>(ShowPackageOfferEvent::OPEN_PACKAGE_OFFER));
        } else if (_promoTrainsService->isCrossPromoTrain(train)) {
            _context->dispatch(make<CrossPromoEvent>(CrossPromoEvent::SHOW));
        }
    }

    /// Mr Zize's trains earn a bonus with a video, when one can be played here.
    bool isBillsTrain(const TrainModel* train) const {
        // The order of the tests matters: the sender and the video service can each be null and
        // are checked before they are used.
        const auto sender = _friendModel->getFriend(train->senderId());
        return sender && sender->isMrBill() && _videoRewardService &&
               _videoRewardService->getAvailability(VideoRewardType::BILLS_TRAIN_REWARD).isSupported();
    }

    /// A contractor's train is named after the contractor; a friend's after the friend, Mr Zize in full.
    std::string senderName(const TrainModel* train) const {
        // Contractors are looked up before friends. With neither found the name stays empty and a
        // warning is logged, but the caller still shows its tooltip.
        if (const auto contractor = _contractorsModel->getContractor(train->contractorId())) {
            return contractor->fullName();
        }
        if (const auto sender = _friendModel->getFriend(train->senderId())) {
            return sender->isMrBill() ? sender->fullName() : sender->firstName();
        }
        logger()->warn("Received IT from unknown friend. contractorId:{0}, senderId:{1}",
                       {train->contractorId(), train->senderId()});
        return {};
    }

    /// Adds the locomotive to the museum, when it is one of its pieces and new there.
    bool checkLocoInMuseum(const TrainModel* train) const { return _museumModel->addLoco(train->getLocoDefinition()); }

    /// A cargo train pays its materials, a passenger train only its gold; the experience is the player's either way.
    void credit(const TrainModel* train, const std::string& ownerId, const MaterialsAndXpLoad* load) {
        // A passenger train with 40 gold and 5 of another material adds only the 40 gold. A cargo
        // type other than these two adds no materials, but the experience below is still paid.
        if (train->cargoType() == CargoType::CARGO) {
            _materialsModel->addMaterials(ownerId, load);
        } else if (train->cargoType() == CargoType::PEOPLE) {
            _materialsModel->addMaterial(ownerId, MaterialId::GOLD, load->getMaterialAmount(MaterialId::GOLD));
        }
        _playerModel->incrementExperience(load->xp());
    }

    void showVisitorTooltip(TrainModel* train, Ref<MaterialsAndXpLoad> load) {
        if (!_event->showTooltip) {
            return;
        }
        const int profitType = checkLocoInMuseum(train) ? TrainTooltipData::TYPE_MUSEUM : TrainTooltipData::TYPE_TOTAL;
        showTooltip(train, profitType, std::move(load), false);
    }

    // Last step of a collection. It tests the event's flag itself, because the local train's
    // branches call it without asking first.
    void showTooltip(TrainModel* train, int profitType, Ref<MaterialsAndXpLoad> profit, bool isSet,
                     std::string friendName = {}) {
        if (!_event->showTooltip) {
            return;
        }
        // Follows the locomotive's definition to its era level without null checks, so a train
        // shown here must have both.
        const int eraLevel = train->getLocoDefinition()->eraLevelDef()->level();
        _context->dispatch(make<TrainProfitEvent>(
            TrainProfitEvent::SHOW_TOOLTIP, train,
            make<TrainTooltipData>(profitType, std::move(profit), isSet, eraLevel, std::move(friendName))));
    }

    // Dividing by 100.0 keeps the fraction: a setting of 25 gives 0.25, where a whole-number
    // division by 100 would give 0.
    double percentSetting(const char* settingId) const {
        return _gameSettingsDefinitions->getSettingInt(settingId) / 100.0;
    }

    // Carries two switches besides the train's uid: one lets the video dialog step in, the other
    // decides whether tooltips are shown.
    Ref<StationTrainEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<core::IApplicationContext> _context;
    Ref<IMaterialsModel> _materialsModel;
    Ref<FriendModel> _friendModel;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IConnectionService> _connectionService;
    Ref<MuseumModel> _museumModel;
    Ref<IGameHintsService> _gameHintsService;
    Ref<IVideoRewardService> _videoRewardService;
    Ref<IPromoTrainsService> _promoTrainsService;
    Ref<ITimeService> _timeService;
    Ref<IGameSettingsDefinitions> _gameSettingsDefinitions;
};

class ClickTrainRideLootTask final : public core::ITask {
public:
    ClickTrainRideLootTask(std::string serverTrainId, std::string objectType, std::string objectDefId, double amount)
        : _serverTrainId(std::move(serverTrainId)),
          _objectType(std::move(objectType)),
          _objectDefId(std::move(objectDefId)),
          _amount(amount) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "train_ride"; }
    Value params() const override {
        return Value::map({{"train_id", _serverTrainId},
                           {"object_type", _objectType},
                           {"object_def_id", _objectDefId},
                           {"amount", _amount}});
    }

private:
    std::string _serverTrainId;
    std::string _objectType;
    std::string _objectDefId;
    double _amount;
};

/// Collects the piece of loot on screen during a train ride, whichever piece was tapped.
class TrainLootClickedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TrainLootClickedCommand>& c) {
        c.path("duzeva.game.controller.trainride.TrainLootClickedCommand")
            .inject(&TrainLootClickedCommand::_trainRideModel)
            .inject(&TrainLootClickedCommand::_materialsModel)
            .inject(&TrainLootClickedCommand::_context)
            .inject(&TrainLootClickedCommand::_playerModel)
            .inject(&TrainLootClickedCommand::_connectionService);
    }

    // Works on the piece the ride model holds, not on the event, and takes its own reference
    // before the click-out so that the id and amount can still be read afterwards.
    void execute() override {
        const Ref<LootVO> loot = _trainRideModel->loot();
        // A ride that has stopped keeps its last piece, but there is no train left to book it on.
        if (!loot || !_trainRideModel->train()) {
            core::Logger::getLogger(getClass())->warn("Empty loot data.");
            return;
        }
        _trainRideModel->clickOutLoot();
        const bool isXp = loot->materialId == MaterialId::_XP;
        const bool isGold = loot->materialId == MaterialId::GOLD;
        if (isXp) {
            _playerModel->incrementTrainRideExperience(loot->amount);
        } else {
            _materialsModel->addMaterial(ObjectType::PLAYER, loot->materialId, loot->amount);
        }
        // Experience is sent as type xp and gold as type gold, both with definition id 0; any
        // other piece, say 3 of some material, goes as type material with its own id and amount 3.
        const std::string objectType = isXp ? "xp" : isGold ? "gold" : "material";
        const std::string objectDefId = isXp || isGold ? "0" : loot->materialId;
        // The train's server id is asked of the model after clickOutLoot, so that call must leave
        // the ride's train in place.
        _connectionService->addTask(
            make<ClickTrainRideLootTask>(_trainRideModel->trainServerId(), objectType, objectDefId, loot->amount));
        // The tooltip takes one kind of load for both cases: 20 experience becomes an empty
        // collection with 20 xp, while 20 gold becomes a one-material collection with 0 xp.
        const Ref<MaterialsAndXpLoad> profit =
            isXp ? make<MaterialsAndXpLoad>(make<MaterialsCollection>(), loot->amount)
                 : make<MaterialsAndXpLoad>(MaterialsCollection::createWithOneMaterial(loot->materialId, loot->amount),
                                            0);
        _context->dispatch(make<LootClickedProfitEvent>(LootClickedProfitEvent::SHOW_TOOLTIP, loot->id, profit));
    }

private:
    Ref<ITrainRideModel> _trainRideModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<core::IApplicationContext> _context;
    Ref<IPlayerModel> _playerModel;
    Ref<IConnectionService> _connectionService;
};

/// Shows the list of the player's trains on the tab that was asked for.
class OpenTrainManagementCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenTrainManagementCommand>& c) {
        c.inject(&OpenTrainManagementCommand::_event).inject(&OpenTrainManagementCommand::_guiService);
    }

    void execute() override {
        // The tab travels in a config object built from the event's viewState; the command neither
        // checks the value nor keeps it.
        _guiService->showViewScreen(ScreenName::TRAIN_MANAGEMENT, make<TrainManagementViewConfig>(_event->viewState));
    }

private:
    Ref<TrainManagementEvent> _event;
    Ref<IGUIService> _guiService;
};

/// The station scene starts the ride itself, on the same event.
class TrainRideCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TrainRideCommand>& c) { c.inject(&TrainRideCommand::_event); }

    void execute() override {}

private:
    Ref<TrainEvent> _event;
};

} // namespace

// Each command here listens to an event class of its own. The loot command does not inject its
// event, so what it collects depends wholly on the ride model at that moment.
void mapTrainClickCommands(core::IApplicationContext& context) {
    context.mapCommand<StationTrainEvent, TrainClickedCommand>(StationTrainEvent::TRAIN_CLICKED);
    context.mapCommand<StationLootEvent, TrainLootClickedCommand>(StationLootEvent::LOOT_CLICKED);
    context.mapCommand<TrainManagementEvent, OpenTrainManagementCommand>(TrainManagementEvent::OPEN);
    context.mapCommand<TrainEvent, TrainRideCommand>(TrainEvent::TRAIN_RIDE);
}

} // namespace duzeva::game
