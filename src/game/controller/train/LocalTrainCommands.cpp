/*
 * Runs the trips of local trains, and the recall and speed-up of local and international ones. A
 * send first passes checks that may end in a question to the player, and sendTrain then starts the
 * trip, queues the server task and books passengers, tax and experience. A speed-up waits for its
 * dialog, pays part of what the train carries, and then asks the trains model to bring it home.
 * Visiting trains are only passed on to their timer service. Models take a train's uid, server
 * tasks its serverId.
 */
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/controller/train/TrainCommandGroups.h"
#include "game/core/LoggerKeys.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/NPCTimerService.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/model/train/TrainTooltipData.h"
#include "game/model/train/TrainViewData.h"
#include "game/model/video/VideoRewardType.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

#include <cmath>
#include <limits>

namespace duzeva::game {
namespace {

// Looks up a localized text and fills in the given values. The short name keeps the many alert
// texts below readable.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

/// A trip of a day or more in days, to a tenth: 36 hours are 1.5 days, and 25 hours 1 rather than 1.0416666666666667.
double tripDays(int hours) {
    constexpr double HOURS_PER_DAY = 24;
    constexpr double TENTHS = 10;
    // Rounding to whole tenths first and dividing afterwards leaves one decimal at most. 47 hours
    // are 19.58 tenths, rounded to 20, so the player reads 2 days.
    return roundHalfUp(hours * TENTHS / HOURS_PER_DAY) / TENTHS;
}

// Reports a local departure. The load is handed over as a finished Value, so changes to the train
// after the task is built do not reach the server.
class SendTrainToDestinationTask final : public core::ITask {
public:
    SendTrainToDestinationTask(std::string trainId, std::string destinationId, double departureMs, Value trainLoad)
        : _trainId(std::move(trainId)),
          _destinationId(std::move(destinationId)),
          _departureMs(departureMs),
          _trainLoad(std::move(trainLoad)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "send_local_train_to_destination"; }
    // The server reads this version of the parameters, with the departure in milliseconds.
    Value params() const override {
        return Value::map({{"v", "3"},
                           {"destination_id", _destinationId},
                           {"load", _trainLoad},
                           {"train_id", _trainId},
                           {"departure", _departureMs}});
    }

private:
    std::string _trainId;
    std::string _destinationId;
    double _departureMs;
    Value _trainLoad;
};

/// Sends a local train from home to a destination: it pays the tax, boards the passengers and mail, and earns the
/// dispatch experience. Where the trip would waste something, the player is asked first.
class SendLocalTrainToDestinationCommand final : public core::ICommand {
public:
    // In seconds, 3 * 60 * 60, the unit in which destinations give their travel time.
    static constexpr int TIME_3_HRS = 10800;

    static void describe(ClassBuilder<SendLocalTrainToDestinationCommand>& c) {
        c.path("duzeva.game.controller.train.local.SendLocalTrainToDestinationCommand")
            .inject(&SendLocalTrainToDestinationCommand::_context)
            .inject(&SendLocalTrainToDestinationCommand::_event)
            .inject(&SendLocalTrainToDestinationCommand::_trainsModel)
            .inject(&SendLocalTrainToDestinationCommand::_connectionService)
            .inject(&SendLocalTrainToDestinationCommand::_definitionsDatabase)
            .inject(&SendLocalTrainToDestinationCommand::_playerModel)
            .inject(&SendLocalTrainToDestinationCommand::_materialsModel)
            .inject(&SendLocalTrainToDestinationCommand::_guiService)
            .inject(&SendLocalTrainToDestinationCommand::_destinationManager);
    }

    // Starts with the checks. The train is sent from there or later from a dialog's answer, and
    // both ways run inside guarded.
    void execute() override { guarded(&SendLocalTrainToDestinationCommand::check); }

private:
    static Ref<core::ILogger> logger() {
        return core::Logger::getLogger(classOf<SendLocalTrainToDestinationCommand>(), LoggerKeys::TRAINS_LOG);
    }

    // Looks the train up anew on each call, so the step after a dialog works with the current
    // model. The exception for an unknown id ends in guarded's log.
    Ref<TrainModel> train() const {
        const auto train = _trainsModel->getTrain(_event->trainUId);
        if (!train) {
            throw Exception("No train with this id! " + _event->trainUId);
        }
        return train;
    }

    // As with the train, a missing definition stops the step by an exception that guarded logs.
    Ref<DestinationDefinition> destination() const {
        const auto destination = _definitionsDatabase->get<DestinationDefinition>(_event->destinationId);
        if (!destination) {
            throw Exception("Destination definition not exist!");
        }
        return destination;
    }

    double playerAmount(const std::string& materialId) const {
        return _materialsModel->getMaterialAmount(ObjectType::PLAYER, materialId);
    }

    // Tests in a fixed order and stops at the first obstacle: the tax, then room and supply for
    // passenger trains or the storage limit for the others, and last the warning about long trips.
    void check() {
        const auto train = this->train();
        const std::string chargeMaterialId = train->chargeMaterialId();
        const double owned = playerAmount(chargeMaterialId);
        // An exact match is enough: with a tax of 50, owning 50 passes and owning 45 shows 5
        // missing. The alert has no listener, so the attempt ends there.
        if (owned < train->dispatchTax()) {
            showShortfall(AlertData::createError(text("SM09"), text("SM08")),
                          MaterialsCollection::createWithOneMaterial(chargeMaterialId, train->dispatchTax() - owned));
            return;
        }
        const auto destination = this->destination();
        // Passenger trains leave here with checks of their own, so the storage limit below is not
        // tested for them.
        if (CargoType::isPeopleTrain(train)) {
            checkPassengers(train, destination);
            return;
        }
        if (willProfitOverMax(train, destination)) {
            const auto alert = AlertData::create(text(train->cargoType() == CargoType::CARGO ? "MW08" : "MW09"),
                                                 text("MW07"), AlertData::ERROR,
                                                 {AlertActionData::create(ActionResponder::ACTION_YES, text("MW10")),
                                                  AlertActionData::create(ActionResponder::ACTION_NO, text("MW11"))});
            // A yes leads straight to sendTrain, so after this question the player does not get
            // the warning about long trips as well.
            listen(_guiService->showNewDialog(DialogId::ALERT, alert));
            return;
        }
        confirmOrSend(destination);
    }

    // Compares what the train could take with what the player has. It warns when a kind that can
    // board at all is short, refuses when nobody and nothing can board, and otherwise goes on to
    // the send.
    void checkPassengers(const TrainModel* train, const DestinationDefinition* destination) {
        constexpr double ALL = std::numeric_limits<std::int32_t>::max();
        // With supplies this large the summary is limited by the train and the destination alone,
        // so it gives the room on board rather than the expected load.
        const auto room = TrainProfitCalculator::calculatePassengerTrainProfitSummary(train, ALL, ALL, destination);
        const double neededPeople = room->getMaterialAmount(MaterialId::PEOPLE);
        const double neededPost = room->getMaterialAmount(MaterialId::POST);
        const double people = playerAmount(MaterialId::PEOPLE);
        const double post = playerAmount(MaterialId::POST);
        // A kind counts as usable when the player has some of it and the train has room for some.
        const bool peopleUsable = people > 0 && neededPeople > 0;
        const bool postUsable = post > 0 && neededPost > 0;
        // Only a usable kind that falls short triggers the warning. With room for 100 people and
        // 20 post, and 60 people and no post at hand, the people trigger it.
        if ((neededPeople > people && peopleUsable) || (neededPost > post && postUsable)) {
            const auto missing = make<MaterialsCollection>();
            // The list names each kind that falls short, usable or not. In the case of 60 people
            // and no post it shows 40 people and 20 post.
            if (neededPeople > people) {
                missing->addMaterial(MaterialId::PEOPLE, neededPeople - people);
            }
            if (neededPost > post) {
                missing->addMaterial(MaterialId::POST, neededPost - post);
            }
            auto alert = AlertData::createWarning(text("SM09"), text("SM08"));
            // Closing the alert leaves the train at home. Only the yes button sends it, partly
            // filled.
            alert->actions = {AlertActionData::create(ActionResponder::ACTION_CLOSE, text("TMM26")),
                              AlertActionData::create(ActionResponder::ACTION_YES, text("TMM27"))};
            listen(showShortfall(alert, missing));
            return;
        }
        // Reached when no usable kind falls short. If there is no usable kind either, the train
        // would leave empty, so the player is told and nothing is sent.
        if (!peopleUsable && !postUsable) {
            _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(text("TMM17"), text("TMM16")));
            return;
        }
        confirmOrSend(destination);
    }

    /// Lists the missing materials with the alert.
    Ref<ActionResponder> showShortfall(Ref<AlertData> alert, Ref<MaterialsCollection> missing) {
        // Returns the dialog's responder, so the caller decides whether the answer matters: the
        // tax check ignores it and the passenger check listens.
        return _guiService->showNewDialog(DialogId::ALERT, alert->setData(std::move(missing)));
    }

    // Last stop of the checks: either one more question or the send itself.
    void confirmOrSend(const DestinationDefinition* destination) {
        if (needsEffectivityWarning(destination)) {
            dispatchAfterConfirm(destination);
        } else {
            sendTrain();
        }
    }

    bool needsEffectivityWarning(const DestinationDefinition* destination) const {
        // Both must ask for the warning. Either the player's state or the destination can switch
        // it off.
        return _playerModel->duzevaPlayer()->showEffectivityWarning() && destination->showEffectivityWarning();
    }

    /// Long trips pay less an hour, so the player is told how long this one takes.
    void dispatchAfterConfirm(const DestinationDefinition* destination) {
        // Integer division drops the started hour: 5400 seconds count as 1 hour.
        const int hours = destination->time() / 60 / 60;
        // Up to 23 hours are shown as hours, more as days. 86399 seconds still read as 23 hours,
        // while 129600 seconds are 36 hours and read as 1.5 days.
        const std::string message = hours <= 23 ? text("TMW14", {hours}) : text("TMW15", {tripDays(hours)});
        listen(_guiService->showNewDialog(DialogId::ALERT, AlertData::createPrompt(message, text("TMW13"))));
    }

    // The questions of this command share one listener, so a yes means the same in each of them:
    // send the train now.
    void listen(const Ref<ActionResponder>& responder) {
        responder->onAction().addOnce(bound(this, &SendLocalTrainToDestinationCommand::onDialogResponse));
    }

    void onDialogResponse(ActionResponder*, std::string action) {
        // Any other answer ends the attempt with nothing changed.
        if (action == ActionResponder::ACTION_YES) {
            // Things may have changed while the player thought it over, say the passengers have gone.
            guarded(&SendLocalTrainToDestinationCommand::sendTrain);
        }
    }

    /// A send that cannot go ahead is logged, and changes nothing more.
    void guarded(void (SendLocalTrainToDestinationCommand::*step)()) {
        // Wraps both ways into the command, the event and the dialog's answer, so a standard
        // exception from either is logged here and does not reach the caller.
        try {
            (this->*step)();
        } catch (const std::exception& error) {
            logger()->error(std::string("SendLocalTrainToDestinationCommand: ") + error.what());
        }
    }

    // Tells whether the profit would push at least one material above the storage limit. What the
    // trip would bring is worked out with the calculator that fits the cargo type.
    bool willProfitOverMax(const TrainModel* train, const DestinationDefinition* destination) const {
        const auto summary =
            train->cargoType() == CargoType::CARGO
                ? TrainProfitCalculator::calculateCargoTrainProfitSummary(train, destination)
                : TrainProfitCalculator::calculatePassengerTrainProfitSummary(
                      train, playerAmount(MaterialId::PEOPLE), playerAmount(MaterialId::POST), destination);
        const double maximum =
            StaticContext::getGameSettingsDefinitions()->getSettingFloat(GameSettingId::MAXIMUM_MATERIAL);
        // Written as a negation so that zero, a negative value and NaN all mean that there is no
        // limit.
        if (!(maximum > 0)) {
            return false;
        }
        for (const std::string& materialId : summary->getMaterialIds()) {
            // Reaching the limit exactly is allowed. With a maximum of 1000 and 900 in stock, a
            // profit of 100 passes and one of 101 is reported.
            if (playerAmount(materialId) + summary->getMaterialAmount(materialId) > maximum) {
                return true;
            }
        }
        return false;
    }

    // Carries out the trip without asking anything more. Train and destination are looked up
    // again, and the passengers are counted from the current stock, because a dialog may have been
    // open in between.
    void sendTrain() {
        if (_event->callbackOnSuccessSend) {
            _event->callbackOnSuccessSend();
        }
        const auto train = this->train();
        const auto destination = this->destination();
        // The state is read here, while the countdown itself starts further down, after the exit
        // for empty trains.
        const bool startsCountdown = checkCountdown(train, destination);
        double people = 0;
        double post = 0;
        // Other trains keep zero for both amounts, so nothing boards and nothing is taken from the
        // player's people or post.
        if (train->cargoType() == CargoType::PEOPLE) {
            const auto load = TrainProfitCalculator::calculatePassengerTrainProfit(
                train, train->whistleSeed(), playerAmount(MaterialId::PEOPLE), playerAmount(MaterialId::POST),
                destination, _playerModel->getLevel(), true);
            people = load->getMaterialAmount(MaterialId::PEOPLE);
            post = load->getMaterialAmount(MaterialId::POST);
            // Empty means no people, no post and no experience either. The event chooses whether
            // that ends quietly or as a logged error. Both exits come before the train is sent and
            // the tax is paid.
            if (people == 0 && post == 0 && load->xp() == 0) {
                if (_event->ignoreEmptyTrain) {
                    return;
                }
                throw Exception("Can't send empty train! trainId: " + train->toString());
            }
        }
        // Only now is the trip certain: a countdown that starts earlier would run out with no train in it.
        if (startsCountdown && train->trainType() == TrainType::LOCAL &&
            train->state() == TrainState::LOCAL_AT_STATION && train->isEmpty()) {
            // Tested before the train is sent, while it still counts as an empty local train at
            // its station. A train in another state does not start the countdown.
            _destinationManager->startTimedDestination(destination);
        }
        _trainsModel->sendLocalTrainToDestination(train->uid(), destination, people, post);
        // Built after the send, so departure and profit are those of the trip that has just begun.
        _connectionService->addTask(
            make<SendTrainToDestinationTask>(train->serverId(), destination->id(), train->departure(),
                                             train->calculateRealProfit()->getLoadDynamicMap()));
        // The stock drops by what boarded, not by the room on the train. A zero amount makes no
        // booking.
        if (people > 0) {
            _materialsModel->addMaterial(ObjectType::PLAYER, MaterialId::PEOPLE, -people);
        }
        if (post > 0) {
            _materialsModel->addMaterial(ObjectType::PLAYER, MaterialId::POST, -post);
        }
        payTaxAndEarnExperience(train, destination);
    }

    /// Whether the trip starts the destination's countdown.
    bool checkCountdown(const TrainModel* train, const DestinationDefinition* destination) const {
        if (!destination->isCountdownType()) {
            return false;
        }
        const auto state = _destinationManager->getCountdownDestinationState(destination);
        // A cooldown is only logged. The answer is then false, and the trip goes on without
        // starting a countdown.
        if (state == CountdownDestinationState::COOLDOWN) {
            logger()->warn("Trying to send train to timed destination which is in cooldown! dest:{0} train:{1}",
                           {destination->id(), train->toString()});
        }
        return state == CountdownDestinationState::READY;
    }

    void payTaxAndEarnExperience(TrainModel* train, const DestinationDefinition* destination) {
        const auto locomotive = train->getLocoDefinition();
        // One load holds the tax as a negative amount and the experience as a positive one. A tax
        // of 40 with 5 experience becomes -40 and +5, so adding it to the stock pays the tax, and
        // the tooltip can show both.
        const auto cost = make<MaterialsAndXpLoad>(
            MaterialsCollection::createWithOneMaterial(train->chargeMaterialId(), -locomotive->dispatchTax()),
            locomotive->dispatchXp());
        _materialsModel->addMaterials(ObjectType::PLAYER, cost);
        // The player's experience is raised by this call, apart from the booking of the materials.
        _playerModel->incrementExperience(locomotive->dispatchXp());
        if (_event->showTooltip) {
            const int eraLevel = locomotive->eraLevelDef()->level();
            _context->dispatch(make<TrainProfitEvent>(
                TrainProfitEvent::SHOW_TOOLTIP, train,
                make<TrainTooltipData>(TrainTooltipData::TYPE_DISPATCH_COST, cost, false, eraLevel)));
        }
        // The limit is included: a trip of exactly 10800 seconds sends the message, one of 10799
        // does not.
        if (destination->time() >= TIME_3_HRS) {
            _context->dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::TYPE_LOCAL_TRAIN_SEND_FOR_MORE));
        }
    }

    Ref<core::IApplicationContext> _context;
    Ref<SendTrainEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IPlayerModel> _playerModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IGUIService> _guiService;
    Ref<IDestinationManager> _destinationManager;
};

// Serves both kinds of recall, which differ only in the action that the caller passes in.
class CancelTrainTask final : public core::ITask {
public:
    CancelTrainTask(std::string action, std::string trainId)
        : _action(std::move(action)), _trainId(std::move(trainId)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return _action; }
    Value params() const override { return Value::map({{"train_id", _trainId}}); }

private:
    std::string _action;
    std::string _trainId;
};

/// Calls a travelling train back, and gives back its tax and, for an international one, its load.
class CancelTrainCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<CancelTrainCommand>& c) {
        c.inject(&CancelTrainCommand::_event)
            .inject(&CancelTrainCommand::_trainsModel)
            .inject(&CancelTrainCommand::_connectionService)
            .inject(&CancelTrainCommand::_materialsModel);
    }

    // Recalls by train type and then refunds the tax in one shared place. The experience earned at
    // the dispatch is not touched here.
    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUId);
        if (!train) {
            throw Exception("No train with this id! " + _event->trainUId);
        }
        if (train->trainType() == TrainType::LOCAL) {
            _trainsModel->cancelLocalTrain(train->uid());
            _connectionService->addTask(make<CancelTrainTask>("cancel_local_train", train->serverId()));
        } else if (train->trainType() == TrainType::IT) {
            // Read before the cancel clears it, and given back only once the cancel has been accepted.
            const Ref<MaterialsAndXpLoad> load = train->getITTrainLoad();
            _trainsModel->cancelITTrain(train->uid());
            // The train may have no load, and then the tax is all that comes back.
            if (load) {
                _materialsModel->addMaterials(ObjectType::PLAYER, load);
            }
            _connectionService->addTask(make<CancelTrainTask>("cancel_it", train->serverId()));
        } else {
            // Other train types must leave here, or they would reach the refund below without
            // having been recalled.
            return;
        }
        // Given back in the same material in which the train charges its tax.
        _materialsModel->addMaterial(ObjectType::PLAYER, train->chargeMaterialId(), train->dispatchTax());
    }

private:
    Ref<TrainEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IMaterialsModel> _materialsModel;
};

// Tells the server the price that was charged, so the amount passed in must be the one taken from
// the player.
class SpeedUpLocalTrainTask final : public core::ITask {
public:
    SpeedUpLocalTrainTask(std::string trainId, int gemsCost) : _trainId(std::move(trainId)), _gemsCost(gemsCost) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "speed_up_local_train"; }
    Value params() const override { return Value::map({{"train_id", _trainId}, {"gems_cost", _gemsCost}}); }

private:
    std::string _trainId;
    int _gemsCost;
};

// The international counterpart, which can also be paid for with a video. In that case the caller
// passes a cost of 0.
class SpeedUpItTrainTask final : public core::ITask {
public:
    SpeedUpItTrainTask(std::string trainId, int gemsCost, bool forVideoReward)
        : _trainId(std::move(trainId)), _gemsCost(gemsCost), _forVideoReward(forVideoReward) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "speedup_it_train"; }
    // The server spells this key without the plural "s" that the local speed-up has.
    Value params() const override {
        const Value params = Value::map({{"train_id", _trainId}, {"gem_cost", _gemsCost}});
        // The key is added for a video only. A speed-up for gems goes out without it, not with an
        // empty value.
        if (_forVideoReward) {
            params.set("video_reward", VideoRewardType::IT_TRAIN_SPEEDUP);
        }
        return params;
    }

private:
    std::string _trainId;
    int _gemsCost;
    bool _forVideoReward;
};

/// Brings a travelling train home at once, for gems or, for an international train, a video. What the train would
/// have earned on the way is paid out first.
class SpeedUpTrainCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SpeedUpTrainCommand>& c) {
        c.inject(&SpeedUpTrainCommand::_event)
            .inject(&SpeedUpTrainCommand::_context)
            .inject(&SpeedUpTrainCommand::_trainsModel)
            .inject(&SpeedUpTrainCommand::_connectionService)
            .inject(&SpeedUpTrainCommand::_materialsModel)
            .inject(&SpeedUpTrainCommand::_guiService)
            .inject(&SpeedUpTrainCommand::_stationModel)
            .inject(&SpeedUpTrainCommand::_playerModel)
            .inject(&SpeedUpTrainCommand::_timeService)
            .inject(&SpeedUpTrainCommand::_gameSettingsDefinitions);
    }

    // Only makes the offer. The train is not touched until the player has answered the dialog.
    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUId);
        if (!train) {
            throw Exception("No train with this id! " + _event->trainUId);
        }
        const auto offer = make<SpeedUpDTO>(train);
        // The price depends on the server time at this moment. -1 stands for no offer, and then no
        // dialog opens.
        offer->gemsCost = train->getSpeedUpGemsCost(_timeService->currentServerTime());
        if (offer->gemsCost == -1) {
            return;
        }
        const auto responder = _guiService->showNewDialog(DialogId::SPEED_UP, offer);
        responder->onAction().addOnce(bound(this, &SpeedUpTrainCommand::onSpeedupDialogResponse));
        // Holds the command while the dialog is open. onSpeedupDialogResponse makes the matching
        // release.
        _context->detain(this);
    }

private:
    void onSpeedupDialogResponse(ActionResponder* responder, std::string action) {
        // Done first, so that each way out of this method, including the early return, has
        // released the command.
        _context->release(this);
        // The offer handed to the dialog comes back with the answer and brings the train and the
        // latest price with it.
        const auto offer = cast<SpeedUpDTO>(responder->data());
        if (action == SpeedUpDTO::ACTION_CONFIRM_GEM) {
            // The dialog keeps the cost current, so this is the price that the player saw.
            if (_materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::GEM) < offer->gemsCost) {
                // With too few gems the player is led to the gem offer, and the train travels on
                // unchanged.
                _guiService->showViewScreen(ScreenName::GEMS_OFFER, nullptr);
                return;
            }
            speedupForGems(*offer);
        } else if (action == SpeedUpDTO::ACTION_CONFIRM_VIDEO_REWARD) {
            // A video is accepted for international trains only. For a local one this answer has
            // no effect.
            if (offer->trainModel->trainType() == TrainType::IT) {
                speedUpItTrain(offer->trainModel, 0, true);
            }
        }
    }

    void speedupForGems(const SpeedUpDTO& offer) {
        // The price may have turned to -1 while the dialog was open. The gem check lets that
        // through, as no stock is below -1, and booking it would add a gem instead of taking one.
        if (offer.gemsCost == -1) {
            return;
        }
        if (offer.trainModel->trainType() == TrainType::LOCAL) {
            speedUpLocalTrain(offer.trainModel, offer.gemsCost);
        } else if (offer.trainModel->trainType() == TrainType::IT) {
            speedUpItTrain(offer.trainModel, offer.gemsCost, false);
        }
    }

    // Turns whole percent into a factor: 50 becomes 0.5. Dividing by 100.0 matters, as an integer
    // division would give 0.
    double percentSetting(const char* settingId) const {
        return _gameSettingsDefinitions->getSettingInt(settingId) / 100.0;
    }

    /// Off its rail without telling the rails, as the train is about to arrive anew.
    void takeOffRail(TrainModel* train) {
        // There may be no station for the train's id, and then there is no rail to clear.
        if (const auto station = _stationModel->getStation(train->stationId())) {
            station->railsModel()->removeTrain(train, true);
        }
    }

    // True for the two substates in which a train that has set off still stands on a rail.
    static bool isLeavingItsRail(const TrainModel* train) {
        return train->subState() == TrainSubState::DEPARTING || train->subState() == TrainSubState::PANTOGRAPH_UP;
    }

    // Pays the player's part of the load if it has not been collected yet, clears the rail that
    // the train still holds, and only then brings it home and charges the gems.
    void speedUpLocalTrain(TrainModel* train, int gemsCost) {
        const std::string& state = train->state();
        // Tells a train that stands at the destination on a rail from one without a rail. The
        // latter is paid nothing here and goes straight to the speed-up.
        const bool onDestinationRail =
            state == TrainState::LOCAL_IN_DESTINATION && train->railId() != TrainModel::NO_RAIL;
        if (state == TrainState::LOCAL_TO_DESTINATION || onDestinationRail) {
            // Taken before the click-out, while the load is still on the train.
            const Ref<TrainLoad> load = train->calculateRealProfit();
            if (onDestinationRail) {
                // Looked up before the click-out, so the rail is cleared at the station where the
                // train was standing.
                const auto station = _stationModel->getStation(train->stationId());
                _trainsModel->clickOutTrain(train->uid());
                if (station) {
                    station->railsModel()->removeTrain(train, true);
                }
            } else if (isLeavingItsRail(train)) {
                // Still leaving home: left on that rail, it would be stuck there for good.
                takeOffRail(train);
            }
            // One percentage serves for materials and experience alike: at 50, a load worth 200
            // gold and 10 experience is scaled by 0.5 for both.
            const double share = percentSetting(GameSettingId::PRC_LOAD_WAGON_EARN_MATERIAL);
            const auto earned = TrainProfitCalculator::scaleTrainProfit(load, share, share);
            // A cargo train pays out all its scaled materials. From other trains the player gets
            // the gold alone, so the passengers and post in the load are not added to the stock.
            if (train->cargoType() == CargoType::CARGO) {
                _materialsModel->addMaterials(ObjectType::PLAYER, earned);
            } else {
                _materialsModel->addMaterial(ObjectType::PLAYER, MaterialId::GOLD,
                                             earned->getMaterialAmount(MaterialId::GOLD));
            }
            _playerModel->incrementExperience(earned->xp());
        } else if (state == TrainState::LOCAL_TO_STATION && train->railId() != TrainModel::NO_RAIL) {
            // Still on the destination's rail, whether pulling in, lowering its pantograph or pulling out: it takes a
            // rail at home now, and one train holds one rail.
            takeOffRail(train);
        }
        // If the model refuses, no gems are taken, the server gets no task and no event is sent.
        if (!_trainsModel->speedUpTrain(train->uid())) {
            return;
        }
        _materialsModel->addMaterial(ObjectType::PLAYER, MaterialId::GEM, -gemsCost);
        _connectionService->addTask(make<SpeedUpLocalTrainTask>(train->serverId(), gemsCost));
        _context->dispatch(make<TrainEvent>(TrainEvent::SPEEDED_UP_TRAIN, train->uid()));
    }

    // Settles the contractors' copies of the train one by one, then brings the train itself home.
    // It serves gems and video alike.
    void speedUpItTrain(TrainModel* train, int gemsCost, bool forVideoReward) {
        // Unlike the local speed-up, materials and experience have a percentage each. Settings of
        // 50 and 20 give factors of 0.5 and 0.2.
        const double materialShare = percentSetting(GameSettingId::PRC_IT_CONTRACTOR_MATERIAL_EARN);
        const double xpShare = percentSetting(GameSettingId::PRC_IT_CONTRACTOR_XP_EARN);
        // An idle train is not travelling, so there is nothing to settle or to shorten.
        if (train->state() == TrainState::IT_IDLE) {
            return;
        }
        // Walks over a copy of the list, because the click-outs in the loop may change the one
        // that the train holds.
        for (const auto& copy : TrainList(train->getContractorClones())) {
            // A copy that is already unloaded has been settled, and paying it again would double
            // the share.
            if (copy->isEmpty()) {
                continue;
            }
            const auto earned =
                TrainProfitCalculator::scaleTrainProfit(copy->calculateRealProfit(), materialShare, xpShare);
            // The materials go to the contractor, while the experience from the same load goes to
            // the player.
            _materialsModel->addMaterials(copy->contractorId(), earned);
            // Found before the click-out, so the rail can be cleared afterwards. A copy with an
            // empty station id stands at no station, and the removal is skipped.
            const auto station = copy->stationId().empty() ? nullptr : _stationModel->getStation(copy->stationId());
            _playerModel->incrementExperience(earned->xp());
            _trainsModel->clickOutNPCTrain(copy->uid());
            if (station) {
                station->railsModel()->removeTrain(copy, true);
            }
            // Runs for a copy without a station too, and after the removal, so the contractor's
            // rails are refreshed without this train.
            _stationModel->updateRails(_stationModel->getContractorStationUid(copy->contractorId()));
        }
        // As for local trains, a refusal ends the speed-up before gems, server task and event.
        if (!_trainsModel->speedUpTrain(train->uid())) {
            return;
        }
        // For a video the cost is 0, and this booking leaves the stock as it was.
        _materialsModel->addMaterial(ObjectType::PLAYER, MaterialId::GEM, -gemsCost);
        _connectionService->addTask(make<SpeedUpItTrainTask>(train->serverId(), gemsCost, forVideoReward));
        // Sent last, when the model, the gems and the server task are all in place for its
        // listeners.
        _context->dispatch(make<TrainEvent>(TrainEvent::SPEEDED_UP_TRAIN, train->uid()));
    }

    Ref<TrainEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IPlayerModel> _playerModel;
    Ref<ITimeService> _timeService;
    Ref<IGameSettingsDefinitions> _gameSettingsDefinitions;
};

/// Calls a visiting train now, on the timer's behalf or for a whistle.
class SendNPCTrainToStationCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SendNPCTrainToStationCommand>& c) {
        c.inject(&SendNPCTrainToStationCommand::_context)
            .inject(&SendNPCTrainToStationCommand::_event)
            .inject(&SendNPCTrainToStationCommand::_npcTimerService);
    }

    void execute() override {
        // The service decides whether a train can come and gets told whether a whistle called it.
        // The message goes out only when it answers yes.
        if (_npcTimerService->sendNPCToStation(_event->isWhistle)) {
            _context->dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::TYPE_FIRST_AUTO_NPC));
        }
    }

private:
    Ref<core::IApplicationContext> _context;
    Ref<NPCTrainEvent> _event;
    Ref<NPCTimerService> _npcTimerService;
};

} // namespace

// Two entries share TrainEvent and are told apart by the type constant alone, so a new train
// action needs a constant of its own. The event class must match the _event member of its command.
void mapLocalTrainCommands(core::IApplicationContext& context) {
    context.mapCommand<SendTrainEvent, SendLocalTrainToDestinationCommand>(SendTrainEvent::SEND_TO_DESTINATION);
    context.mapCommand<TrainEvent, CancelTrainCommand>(TrainEvent::CANCEL_TRAIN);
    context.mapCommand<TrainEvent, SpeedUpTrainCommand>(TrainEvent::SPEED_UP_TRAIN);
    context.mapCommand<NPCTrainEvent, SendNPCTrainToStationCommand>(NPCTrainEvent::SEND_TO_STATION);
}

} // namespace duzeva::game
