/*
 * Turns train events into changes to the train and storage models and into tasks queued for the
 * server. One command puts a train in a slot, or opens an alert when there is no room. Another
 * handles a train that was built, edited or broken up, and a third repeats a train's last trip by
 * dispatching further events. The models are addressed by the train's uid, while the server tasks
 * carry its server id. Where a command changes a model, it does so before queueing the matching
 * task and without waiting for an answer.
 */
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/tasks/ITask.h"
#include "game/controller/train/TrainCommandGroups.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainUtil.h"
#include "game/model/train/TrainViewData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

#include <cmath>

namespace duzeva::game {
namespace {

// Carries one slot move to the server. The values are copied in when the task is made, so later
// changes to the train do not alter what is sent. The arrival is in whole seconds, not
// milliseconds.
class SendTrainToSlotTask final : public core::ITask {
public:
    SendTrainToSlotTask(std::string trainId, std::string trainType, std::uint32_t arrivalSeconds)
        : _trainId(std::move(trainId)), _trainType(std::move(trainType)), _arrivalSeconds(arrivalSeconds) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "send_train_to_slot"; }
    Value params() const override {
        return Value::map({{"train_type", _trainType}, {"train_id", _trainId}, {"arrival", _arrivalSeconds}});
    }

private:
    std::string _trainId;
    std::string _trainType;
    std::uint32_t _arrivalSeconds;
};

/// Moves one of the player's trains into a local, international or depot slot, when one is free; otherwise offers
/// the shop's extension that adds such slots.
class SendTrainToSlotCommand final : public core::ICommand {
public:
    static constexpr const char* ACTION_OPEN_SHOP = "open_shop";
    static constexpr const char* ACTION_CLOSE = "close";

    // The command has no constructor of its own, so the fields below get their values through this
    // list. A new Ref field needs an entry here as well, or it stays null when execute() runs.
    static void describe(ClassBuilder<SendTrainToSlotCommand>& c) {
        c.path("duzeva.game.controller.train.SendTrainToSlotCommand")
            .inject(&SendTrainToSlotCommand::_event)
            .inject(&SendTrainToSlotCommand::_context)
            .inject(&SendTrainToSlotCommand::_trainsModel)
            .inject(&SendTrainToSlotCommand::_playerModel)
            .inject(&SendTrainToSlotCommand::_connectionService)
            .inject(&SendTrainToSlotCommand::_timeService)
            .inject(&SendTrainToSlotCommand::_guiService);
    }

    // The event type decides two things that must stay paired: the slot kind, and the player's
    // capacity for that same kind. Both go to sendTrain(), which does the room check. An unknown
    // uid or an unexpected event type is logged and changes nothing.
    void execute() override {
        const double nowMs = _timeService->currentServerTime();
        const auto train = _trainsModel->getTrain(_event->trainUId);
        if (!train) {
            logger()->error("No train with this uid! {0}", {_event->trainUId});
            return;
        }
        const auto& player = *_playerModel->duzevaPlayer();
        std::string kind;
        int total = 0;
        if (_event->type == SendTrainEvent::SEND_TO_IT) {
            kind = TrainType::IT;
            total = player.trainSlotsCountIt();
        } else if (_event->type == SendTrainEvent::SEND_TO_DEPOT) {
            kind = TrainType::DEPOT;
            total = player.trainSlotsCountDepot();
        } else if (_event->type == SendTrainEvent::SEND_TO_STATION) {
            kind = TrainType::LOCAL;
            total = player.trainSlotsCountLocal();
        } else {
            logger()->error("Should never happend!");
            return;
        }
        // The server time is in milliseconds and is rounded up to a whole second, so the arrival
        // is never earlier than the current time: 12,300 ms gives 13, and exactly 12,000 ms gives
        // 12.
        sendTrain(train, kind, total, static_cast<std::int32_t>(std::ceil(nowMs / 1000)));
    }

private:
    static Ref<core::ILogger> logger() {
        return core::Logger::getLogger(classOf<SendTrainToSlotCommand>(), LoggerKeys::TRAINS_LOG);
    }

    // Either moves the train or asks the player about more slots, never both. The kind serves
    // three purposes here: counting occupied slots, telling the model and server where the train
    // goes, and choosing the shop extension later.
    void sendTrain(const TrainModel* train, const std::string& kind, int total, std::int32_t seconds) {
        const int occupied = _trainsModel->numSlotsOccupied(kind);
        const int need = train->slots();
        // A train can need more than one slot, so its whole need is compared with what is left. An
        // exact fit is accepted: with 5 slots, 3 occupied and a need of 2, the result is 0 and the
        // train moves. With a need of 4 the result is -2 and the alert opens.
        if (total - occupied - need >= 0) {
            // The model and the task get the same kind and the same second, so the client and the
            // server work from one arrival time.
            _trainsModel->sendTrainToSlot(_event->trainUId, kind, seconds);
            _connectionService->addTask(make<SendTrainToSlotTask>(train->serverId(), kind, seconds));
            return;
        }
        const auto localization = StaticContext::getLocalization();
        // The number put in the text is how many slots are lacking, the negated result of the
        // check above: 3 occupied plus 4 needed minus 5 in total shows 2. It is at least 1 here,
        // since an exact fit has already returned.
        const auto alert =
            AlertData::create(localization->getString("FP35", {std::to_string(occupied + need - total)}),
                              localization->getString("HUD94"), AlertData::INFO,
                              {AlertActionData::create(ACTION_OPEN_SHOP, localization->getString("TMW35")),
                               AlertActionData::create(ACTION_CLOSE, localization->getString("HUD27"))});
        // The slot kind travels inside the alert, so the response handler can read it back from
        // the responder without a field on this command. It has to be set before the dialog is
        // shown.
        alert->setData(make<NotEnoughSlotsDialogDTO>(kind));
        _guiService->showNewDialog(DialogId::ALERT, alert)
            ->onAction()
            .addOnce(bound(this, &SendTrainToSlotCommand::onNotEnoughSlotsDialogResponse));
    }

    // Only the shop button leads further. The close button, or any other action name, ends the
    // matter and leaves the train where it was.
    void onNotEnoughSlotsDialogResponse(ActionResponder* responder, std::string action) {
        if (action != ACTION_OPEN_SHOP) {
            return;
        }
        // Each cast gives null when the data is of another type. That ends up as an empty
        // extension type, the same result as a slot kind that has no extension, and the check
        // below then stops before the shop is opened.
        const auto alert = as<AlertData>(responder->data());
        const auto slots = alert ? as<NotEnoughSlotsDialogDTO>(alert->data()) : nullptr;
        const std::string extensionType =
            slots ? NotEnoughSlotsDialogDTO::slotExtensionTypeOf(slots->trainType) : std::string();
        if (extensionType.empty()) {
            return;
        }
        _context->dispatch(
            make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, extensionType));
    }

    Ref<SendTrainEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<ITrainsModel> _trainsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IConnectionService> _connectionService;
    Ref<ITimeService> _timeService;
    Ref<IGUIService> _guiService;
};

/// What the server is told of a train that has been built, rebuilt or broken up.
class TrainCompositionTask final : public core::ITask {
public:
    TrainCompositionTask(std::string action, std::string trainId, std::string trainType, std::string locoDefId,
                         std::vector<std::string> wagonsDefIds)
        : _action(std::move(action)),
          _trainId(std::move(trainId)),
          _trainType(std::move(trainType)),
          _locoDefId(std::move(locoDefId)),
          _wagonsDefIds(std::move(wagonsDefIds)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return _action; }
    // The wagon ids travel as one string in the order of the list, so the ids "a", "b" and "c" are
    // sent as "a,b,c". An id must therefore not contain a comma itself.
    Value params() const override {
        return Value::map({{"wagons", text::join(_wagonsDefIds, ",")},
                           {"train_type", _trainType},
                           {"loco_def_id", _locoDefId},
                           {"train_id", _trainId}});
    }

private:
    std::string _action;
    std::string _trainId;
    std::string _trainType;
    std::string _locoDefId;
    std::vector<std::string> _wagonsDefIds;
};

// Needs no locomotive or wagon ids, unlike the composition task, because the train is identified
// by its server id alone.
class DisassembleTrainTask final : public core::ITask {
public:
    DisassembleTrainTask(std::string trainId, std::string trainType)
        : _trainId(std::move(trainId)), _trainType(std::move(trainType)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "disassemble"; }
    Value params() const override { return Value::map({{"train_type", _trainType}, {"train_id", _trainId}}); }

private:
    std::string _trainId;
    std::string _trainType;
};

/// Tells the server of a train that the construction yard built, rebuilds a train, or breaks one up and puts its
/// parts back in storage. The yard has already taken or returned the parts that the player dragged.
class EditTrainCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<EditTrainCommand>& c) {
        c.path("duzeva.game.controller.train.EditTrainCommand")
            .inject(&EditTrainCommand::_event)
            .inject(&EditTrainCommand::_trainsModel)
            .inject(&EditTrainCommand::_storageModel)
            .inject(&EditTrainCommand::_connectionService);
    }

    // Each branch handles its own exceptions, so a failed lookup or model call is logged rather
    // than thrown out of the command. The descriptor in the fallback's log entry may be null and
    // is checked before it is printed.
    void execute() override {
        const std::string& type = _event->type;
        if (type == TrainEvent::ASSEMBLE_TRAIN) {
            assembleTrain();
        } else if (type == TrainEvent::DISASSEMBLE_TRAIN) {
            disassembleTrain();
        } else if (type == TrainEvent::EDIT_TRAIN) {
            editTrain();
        } else {
            logger()->warn("Wrong action:{0} trainId:{1} trainType:{2} train:{3}",
                           {type, _event->trainUId, _event->trainType,
                            _event->trainDescriptor ? _event->trainDescriptor->toString() : "null"});
        }
    }

private:
    static Ref<core::ILogger> logger() {
        return core::Logger::getLogger(classOf<EditTrainCommand>(), LoggerKeys::TRAINS_LOG);
    }

    // Never returns null: an unknown uid becomes an exception. Call it inside a try block, as
    // assembleTrain() and editTrain() do, so that the failure reaches their log with the uid in
    // its message.
    Ref<TrainModel> train() const {
        const auto train = _trainsModel->getTrain(_event->trainUId);
        if (!train) {
            throw Exception("No train with this id! " + _event->trainUId);
        }
        return train;
    }

    // Reads type, locomotive and wagons from the train at the moment of the call, so any change to
    // the model has to be finished first. The action is the only thing that tells the server
    // whether the train was built or edited.
    void report(const char* action, const TrainModel* train) {
        _connectionService->addTask(make<TrainCompositionTask>(action, train->serverId(), train->trainType(),
                                                               train->getLocoDefinition()->id(),
                                                               TrainUtil::getWagonsDefinitionIds(train)));
    }

    // Changes no model: the train must already be in the trains model under the event's uid, and
    // only the report to the server is left to do.
    void assembleTrain() {
        try {
            report("assemble", train());
        } catch (const std::exception& error) {
            logger()->error(std::string("assembleTrain: ") + error.what(), {},
                            core::AbstractError::fromException(error));
        }
    }

    // The edit comes first and the train is looked up afterwards, so the report describes the new
    // composition. If the edit throws, nothing is sent to the server.
    void editTrain() {
        try {
            _trainsModel->editTrain(_event->trainUId, _event->trainType, _event->trainDescriptor);
            report("edit", train());
        } catch (const std::exception& error) {
            logger()->error(std::string("editTrain: ") + error.what(), {}, core::AbstractError::fromException(error));
        }
    }

    // Works on the train that the model hands back, since its parts are still needed for the
    // storage and its server id for the task. The uid is not looked up again after the model has
    // broken the train up.
    void disassembleTrain() {
        try {
            const auto train = _trainsModel->disassembleTrain(_event->trainUId);
            _storageModel->returnItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, train->getLocoDefinition()->id(), 1);
            // Wagons go back one at a time, so two of the same definition make two calls with a
            // count of 1. A train without wagons returns just its locomotive.
            for (int i = 0; i < train->numWagons(); ++i) {
                _storageModel->returnItem(ObjectType::PLAYER, ObjectType::WAGON, train->getWagonDefinition(i)->id(), 1);
            }
            // The type as it is now: "destroyed".
            _connectionService->addTask(make<DisassembleTrainTask>(train->serverId(), train->trainType()));
        } catch (const std::exception& error) {
            logger()->error("Cannot disassemble train! trainUid: {0}", {_event->trainUId},
                            core::AbstractError::fromException(error));
        }
    }

    Ref<TrainEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<IStorageModel> _storageModel;
    Ref<IConnectionService> _connectionService;
};

/// Sends a train on its last trip again: a local one after collecting what it brought, an international one through
/// the send screen, where the player confirms.
class TrainResendCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TrainResendCommand>& c) {
        c.inject(&TrainResendCommand::_event)
            .inject(&TrainResendCommand::_trainsModel)
            .inject(&TrainResendCommand::_context);
    }

    // A train that has gone is ignored without a log entry. The last local destination is checked
    // first, and the international one counts only when there is no local one. With neither,
    // nothing is dispatched.
    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUId);
        if (!train) {
            return;
        }
        if (train->destinationLastDef()) {
            // The load has to be collected before the train is sent off again. An empty train
            // skips this step, as there is nothing to collect.
            if (!train->isEmpty()) {
                _context->dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid()));
            }
            // Read after the collection, which keeps it.
            const auto send = make<SendTrainEvent>(SendTrainEvent::SEND_TO_DESTINATION, train->uid(),
                                                   train->destinationLastDef()->id());
            // Must be set before the dispatch, because the handlers receive this very event
            // object.
            send->showTooltip = false;
            _context->dispatch(send);
            return;
        }
        // This branch opens the screen on the train and does not send it. The resend flag lets the
        // receiver tell this from an ordinary opening.
        if (train->itDestinationLastDef()) {
            const auto open = make<InternationalTrainsEvent>(
                InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, train->uid());
            open->isResend = true;
            _context->dispatch(open);
        }
    }

private:
    Ref<TrainEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<core::IApplicationContext> _context;
};

} // namespace

// The event types mapped to a command must match the branches in its execute(). A type added here
// without a branch there would only reach the error or warning log.
void mapTrainSlotCommands(core::IApplicationContext& context) {
    context.mapCommand<SendTrainEvent, SendTrainToSlotCommand>(SendTrainEvent::SEND_TO_STATION);
    context.mapCommand<SendTrainEvent, SendTrainToSlotCommand>(SendTrainEvent::SEND_TO_IT);
    context.mapCommand<SendTrainEvent, SendTrainToSlotCommand>(SendTrainEvent::SEND_TO_DEPOT);
    context.mapCommand<TrainEvent, EditTrainCommand>(TrainEvent::ASSEMBLE_TRAIN);
    context.mapCommand<TrainEvent, EditTrainCommand>(TrainEvent::EDIT_TRAIN);
    context.mapCommand<TrainEvent, EditTrainCommand>(TrainEvent::DISASSEMBLE_TRAIN);
    context.mapCommand<TrainEvent, TrainResendCommand>(TrainEvent::RESEND_TRAIN);
}

} // namespace duzeva::game
