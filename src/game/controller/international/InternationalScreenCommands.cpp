/*
 * Answers two events about international trains, each with a command of its own. The history
 * command sends a request, has itself kept until the answer arrives, and turns the parsed trains
 * into the items of a screen. The opening command finishes within one call: it looks up the train,
 * checks slots and then cargo, and ends in the shop, an alert or the send screen. Both read the
 * models and drive the GUI; the sending of a train is left to the screen that opens.
 */
#include "game/controller/international/InternationalScreenCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/net/IRequestMessage.h"
#include "core/util/ReflectUtil.h"
#include "game/core/CargoType.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/train/ITHistoryTrain.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainParser.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

/// The shop's extensions that add international train slots.
constexpr const char* IT_SLOT_EXTENSION_TYPE = "98";

// The request names its action inside the "data" variable, as the train module, a slash and
// ACTION. The same ACTION is the field under which the handler looks for the history in the
// results, so the one constant serves both directions.
class GetInternationalTrainsHistoryMessage final : public core::IRequestMessage {
public:
    static constexpr const char* ACTION = "show_it_history";

    std::string action() const override { return "api/data"; }
    Value variables() const override { return Value::map({{"data", std::string(ModuleName::TRAIN) + "/" + ACTION}}); }
    std::string toString() const override { return "[GetInternationalTrainsHistoryMessage]"; }
};

/// Fetches the international trains that the player has received, and lists them.
class OpenInternationalTrainsHistoryCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenInternationalTrainsHistoryCommand>& c) {
        c.path("duzeva.game.controller.it.OpenInternationalTrainsHistoryCommand")
            .inject(&OpenInternationalTrainsHistoryCommand::_guiService)
            .inject(&OpenInternationalTrainsHistoryCommand::_context)
            .inject(&OpenInternationalTrainsHistoryCommand::_connectionService)
            .inject(&OpenInternationalTrainsHistoryCommand::_friendModel)
            .inject(&OpenInternationalTrainsHistoryCommand::_contractorsModel)
            .inject(&OpenInternationalTrainsHistoryCommand::_playerModel)
            .inject(&OpenInternationalTrainsHistoryCommand::_definitionDatabase);
    }

    void execute() override {
        _progressModal = _guiService->showProgressModalDialog();
        // execute returns before the answer comes, so the context is told to hold the command
        // until onInternationalTrainsHistoryResponse releases it. The dialog stays up for the same
        // span.
        _context->detain(this);
        _connectionService->sendRequestMessage(make<GetInternationalTrainsHistoryMessage>())
            ->onResponse()
            .addOnce(bound(this, &OpenInternationalTrainsHistoryCommand::onInternationalTrainsHistoryResponse));
    }

private:
    void onInternationalTrainsHistoryResponse(RequestMessageResponder* responder) {
        // The release and the closing of the dialog come before the answer is judged, so a failed
        // request also ends the wait. It then shows nothing further.
        _context->release(this);
        _progressModal->close();
        _progressModal = nullptr;
        const Ref<core::IResponseMessage> response = responder->response();
        if (!responder->success() || !response || !response->isOk()) {
            return;
        }
        // Stays empty when no result holds a history, and the screen is then opened with an empty
        // list.
        std::vector<Ref<ITHistoryTrain>> trains;
        if (const Ref<ResponseResults> results = responder->results()) {
            for (const Ref<ResultData>& result : results->resultData()) {
                // Results without this field are passed over. A later result that has it replaces
                // the trains of an earlier one, since the list is assigned, not appended to.
                const Value history =
                    ReflectUtil::getObjectField(result->data, GetInternationalTrainsHistoryMessage::ACTION, false);
                if (!history.isNull()) {
                    trains = TrainParser::parseITHistoryTrains(ReflectUtil::getArrayField(history, "it_history", false),
                                                               _definitionDatabase);
                }
            }
        }
        const std::string locale = _playerModel->player()->locale();
        std::vector<Ref<TrainHistoryDTO>> items;
        // The arrival is kept in seconds and goes to the formatter in milliseconds: 90 becomes
        // 90000. The text is made here in the player's locale, so the items hold it ready for
        // display.
        for (const auto& train : trains) {
            items.push_back(make<TrainHistoryDTO>(
                TrainDescriptor::initByLocoAndWagons(train->locoDef, train->wagonDefs), train->totalLoad,
                TimeFormatUtil::localizedDateTimeFormat(train->arrivalSec * 1000, locale), sender(*train)));
        }
        _guiService->showViewScreen(ScreenName::IT_TRAINS_HISTORY, make<ITHistoryTrainsViewData>(std::move(items)));
    }

    // Looks the sender's id up among contractors or friends, as the train's flag says. The result
    // is null when the model in question is not there, and it goes into the history item as it is,
    // so whoever shows the item must allow for a missing sender.
    Ref<IFriendData> sender(const ITHistoryTrain& train) const {
        if (train.senderIsContractor) {
            return _contractorsModel ? _contractorsModel->getContractor(train.senderId) : nullptr;
        }
        return _friendModel ? _friendModel->getFriend(train.senderId) : nullptr;
    }

    Ref<IGUIService> _guiService;
    Ref<core::IApplicationContext> _context;
    Ref<IConnectionService> _connectionService;
    Ref<FriendModel> _friendModel;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IDefinitionsDatabase> _definitionDatabase;
    Ref<ActionResponder> _progressModal;
};

/// Opens the send screen for a train that has an international slot and something to load.
class OpenTrainInInternationalTrainsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenTrainInInternationalTrainsCommand>& c) {
        c.path("duzeva.game.controller.it.OpenTrainInInternationalTrainsCommand")
            .inject(&OpenTrainInInternationalTrainsCommand::_event)
            .inject(&OpenTrainInInternationalTrainsCommand::_context)
            .inject(&OpenTrainInInternationalTrainsCommand::_trainsModel)
            .inject(&OpenTrainInInternationalTrainsCommand::_playerModel)
            .inject(&OpenTrainInInternationalTrainsCommand::_guiService)
            .inject(&OpenTrainInInternationalTrainsCommand::_materialsModel);
    }

    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUid);
        // An unknown uid ends the command with an exception; everything below relies on the train
        // being there.
        if (!train) {
            throw Exception("No train with this id! " + _event->trainUid);
        }
        // The slots needed are those that IT trains occupy now plus this train's own. With 2
        // occupied and a train of 1 slot the sum is 3: a player with 2 slots is sent to the shop,
        // one with 3 goes on. A train that is of type IT already skips the comparison.
        const int neededSlots = _trainsModel->numSlotsOccupied(TrainType::IT) + train->slots();
        if (train->trainType() != TrainType::IT && _playerModel->duzevaPlayer()->trainSlotsCountIt() < neededSlots) {
            _context->dispatch(
                make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, IT_SLOT_EXTENSION_TYPE));
            return;
        }
        if (!isLoadable(*train)) {
            const auto localization = StaticContext::getLocalization();
            const std::string message =
                localization->getString(train->cargoType() == CargoType::CARGO ? "OM40" : "OM41", {});
            _guiService->showNewDialog(DialogId::ALERT,
                                       AlertData::createError(message, localization->getString("HUD26", {})));
            return;
        }
        _guiService->showViewScreen(
            ScreenName::INTERNATIONAL_TRAINS,
            make<InternationalTrainsViewConfig>(train, _event->closeAllScreensAfterTrainSend, _event->isResend));
    }

private:
    /// A train that carries no material counts as loadable.
    bool isLoadable(const TrainModel& train) const {
        // One material in stock is enough: with amounts of 0, 0 and 5 the loop ends at the third
        // with true. The train is refused only when none of its materials has an amount above
        // zero. The stock that counts is the player's own.
        const auto materialIds = TrainUtil::getMaterialIds(&train);
        if (materialIds.empty()) {
            return true;
        }
        for (const auto& materialId : materialIds) {
            if (_materialsModel->getMaterialAmount(ObjectType::PLAYER, materialId) > 0) {
                return true;
            }
        }
        return false;
    }

    Ref<InternationalTrainsEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<ITrainsModel> _trainsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IGUIService> _guiService;
    Ref<IMaterialsModel> _materialsModel;
};

} // namespace

// Both commands are mapped on the same event class and are told apart by the event's type alone.
void registerInternationalScreens(core::IApplicationContext& context) {
    using Event = InternationalTrainsEvent;
    context.mapCommand<Event, OpenInternationalTrainsHistoryCommand>(Event::IT_TRAINS_HISTORY_REQUEST);
    context.mapCommand<Event, OpenTrainInInternationalTrainsCommand>(Event::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS);
}

} // namespace duzeva::game
