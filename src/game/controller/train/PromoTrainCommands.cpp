/*
 * Two commands move offer trains in and out of the station in answer to events. A changed offer
 * hands the service's list of trains to the trains model and may then refresh the rails of the
 * current station. A closed offer sends away the trains of its type and delays their next arrival.
 * What carries over from one run to the next, such as the seen mark of an offer type, is held by
 * the injected services.
 */
#include "core/context/IApplicationContext.h"
#include "game/controller/train/TrainCommandGroups.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/IPromoTrainTimerService.h"
#include "game/model/train/IPromoTrainsService.h"
#include "game/model/train/ITrainsModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// Brings in the trains of the offers that are valid now, whenever an offer is set.
class ProcessPromoTrainsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ProcessPromoTrainsCommand>& c) {
        c.inject(&ProcessPromoTrainsCommand::_trainsModel)
            .inject(&ProcessPromoTrainsCommand::_promoTrainService)
            .inject(&ProcessPromoTrainsCommand::_stationModel);
    }

    void execute() override {
        _trainsModel->processTrains(_promoTrainService->getTrainsByPriority());
        // The lookup can yield no station, in which case the trains are still processed and only
        // the rail update is skipped.
        const auto station = _stationModel->getStation(_stationModel->currentStationUid());
        if (station && station->stationType() == StationType::PLAYER && station->isMain()) {
            _stationModel->updateRails(station->uniqueId());
        }
    }

private:
    Ref<ITrainsModel> _trainsModel;
    Ref<IPromoTrainsService> _promoTrainService;
    Ref<IStationModel> _stationModel;
};

/// Sends an offer's train away when its popup is closed, from the second time on for a package offer, and keeps it
/// away for the offer's delay.
class DepartPromoTrainsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<DepartPromoTrainsCommand>& c) {
        c.inject(&DepartPromoTrainsCommand::_event)
            .inject(&DepartPromoTrainsCommand::_trainsModel)
            .inject(&DepartPromoTrainsCommand::_promoTrainsTimeService)
            .inject(&DepartPromoTrainsCommand::_promoTrainsService);
    }

    void execute() override {
        const std::string& kind = _event->promoOfferType;
        // Read before the loop and set after it, so this run sees only earlier closings. The first
        // closing of a type finds false, leaves the trains standing and sets the mark; the second
        // finds true and sends them off. Marking first would lose that grace.
        const bool seen = _promoTrainsTimeService->getOfferSeen(kind);
        for (const auto& train : _trainsModel->getPromoTrainsAtStation()) {
            if (seen && _promoTrainsService->getTrainPromoOfferType(train) == kind) {
                // Runs only for a matching train at the station, so a closing that finds none
                // starts no delay.
                _promoTrainsTimeService->delayNextArrival(kind);
                _trainsModel->sendPromoTrainAwayFromStation(train);
            }
        }
        _promoTrainsTimeService->setOfferSeen(kind);
    }

private:
    Ref<PromoOfferEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<IPromoTrainTimerService> _promoTrainsTimeService;
    Ref<IPromoTrainsService> _promoTrainsService;
};

} // namespace

void mapPromoTrainCommands(core::IApplicationContext& context) {
    // One command can answer both changes because it reads nothing from the event and fetches the
    // whole list again.
    context.mapCommand<PlayerModelEvent, ProcessPromoTrainsCommand>(PlayerModelEvent::PACKAGE_OFFER_CHANGED);
    context.mapCommand<PlayerModelEvent, ProcessPromoTrainsCommand>(PlayerModelEvent::CROSS_PROMO_CHANGED);
    context.mapCommand<PromoOfferEvent, DepartPromoTrainsCommand>(PromoOfferEvent::PROMO_OFFER_CLOSED);
}

} // namespace duzeva::game
