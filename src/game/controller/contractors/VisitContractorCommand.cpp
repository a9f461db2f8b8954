/*
 * Visiting a contractor's station runs as a sequence of one step. The sequence queues either the
 * notice for an expired seasonal contractor or the load command, which completes at once when the
 * station model holds the station and after a server round trip otherwise. The result comes back
 * through the overridden dispatchComplete, which makes the station current before it reports the
 * outcome. The station model is where the two commands meet: the loader puts the station there,
 * and the visit looks it up again by the same uid.
 */
#include "game/controller/contractors/VisitContractorCommand.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/contractors/ContractorExpiryCommands.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationParser.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

constexpr const char* STATION_NOT_FOUND = "Contractor station not found! contractorId: {0}";

} // namespace

Value GetContractorStationMessage::variables() const {
    // ACTION is both the end of this path and the key under which the response class looks for its
    // data, so the two uses must stay equal.
    return Value::map({{"data", std::string(ModuleName::CONTRACTOR) + "/" + ACTION}, {"station_id", _stationId}});
}

std::string GetContractorStationMessage::toString() const {
    return "[GetContractorStationMessage _stationId:'" + _stationId + "']";
}

GetContractorStationResponseMessage::GetContractorStationResponseMessage(const ResponseResults* results) {
    if (!results || !results->done()) {
        return;
    }
    for (const Ref<ResultData>& result : results->resultData()) {
        if (result->module == ModuleName::CONTRACTOR) {
            parseData(ReflectUtil::getObjectField(result->data, GetContractorStationMessage::ACTION));
            // Set for a contractor result even when parseData found no station in it, so success
            // alone does not prove that a station came.
            _success = true;
            return;
        }
    }
}

void GetContractorStationResponseMessage::parseData(const Value& data) {
    if (!data.isNull()) {
        _stations = ReflectUtil::getObjectField(data, "station");
    }
}

void GetContractorStationCommand::describe(ClassBuilder<GetContractorStationCommand>& c) {
    c.base<core::AsyncCommand>()
        .path("duzeva.game.controller.contractors.GetContractorStationCommand")
        .inject(&GetContractorStationCommand::_payloadData)
        .inject(&GetContractorStationCommand::_stationModel)
        .inject(&GetContractorStationCommand::_guiService)
        .inject(&GetContractorStationCommand::_connectionService)
        .inject(&GetContractorStationCommand::_contractorsModel)
        .inject(&GetContractorStationCommand::_definitionsDatabase);
}

void GetContractorStationCommand::execute() {
    const std::string& contractorId = _payloadData->contractorId();
    // The contractor itself is needed for its stationId, which the request sends; the uid for the
    // station model is derived from contractorId instead.
    const auto contractor = _contractorsModel->getContractor(contractorId);
    if (!contractor) {
        // Whoever waits for the station must hear that it will not come.
        core::Logger::getLogger(classOf<GetContractorStationCommand>())
            ->error("Can't visit contractors no data! contractorId: {0}", {contractorId});
        dispatchComplete(false);
        return;
    }
    // A station already in the model needs neither a request nor a modal, and the command
    // completes before execute returns.
    if (_stationModel->getStation(_stationModel->getContractorStationUid(contractorId))) {
        dispatchComplete(true);
        return;
    }
    if (_progressModal) {
        core::Logger::getLogger(classOf<GetContractorStationCommand>())->error("Progress modal dialog exist!");
        return;
    }
    // Stored before the request goes out, so that onResponse finds the modal to close however soon
    // the answer comes.
    _progressModal = _guiService->showProgressModalDialog();
    _connectionService->sendRequestMessage(make<GetContractorStationMessage>(contractor->stationId()))
        ->onResponse()
        .addOnce(bound(this, &GetContractorStationCommand::onResponse));
}

void GetContractorStationCommand::onResponse(RequestMessageResponder* responder) {
    // The member is emptied before close runs, so whatever close sets off no longer sees a modal
    // here.
    if (const auto modal = std::exchange(_progressModal, nullptr)) {
        modal->close();
    }
    if (responder->success()) {
        const GetContractorStationResponseMessage answer(responder->results().get());
        _stationModel->processStations(
            StationParser::parseInitialDataStations(answer.stations(), _definitionsDatabase.get()));
    }
    // A refused answer, or one without the station, leaves nothing to visit or to collect at.
    const std::string& contractorId = _payloadData->contractorId();
    // Asked of the model rather than of the answer, so true means that visitStation can look the
    // station up under this same uid.
    if (!_stationModel->getStation(_stationModel->getContractorStationUid(contractorId))) {
        core::Logger::getLogger(classOf<GetContractorStationCommand>())->error(STATION_NOT_FOUND, {contractorId});
        dispatchComplete(false);
        return;
    }
    dispatchComplete(true);
}

void VisitContractorCommand::describe(ClassBuilder<VisitContractorCommand>& c) {
    c.base<core::SequenceMacro>()
        .path("duzeva.game.controller.contractors.VisitContractorCommand")
        .inject(&VisitContractorCommand::_event)
        .inject(&VisitContractorCommand::_stationModel)
        .inject(&VisitContractorCommand::_guiService)
        .inject(&VisitContractorCommand::_timeService)
        .inject(&VisitContractorCommand::_contractorsModel);
}

void VisitContractorCommand::prepare() {
    const std::string& contractorId = _event->contractorId;
    const auto contractor = _contractorsModel->getContractor(contractorId);
    // Time is up at 0: a remaining time of 0 or less queues the notice, while 1 still loads the
    // station. An unknown contractor is not stopped here; it goes on to the load command, which
    // logs it and completes with false.
    if (contractor && contractor->isSeasonal() &&
        contractor->getRemainingTime(_timeService->currentServerTime()) <= 0) {
        add<ShowContractorExpiredCommand>();
        return;
    }
    // The payload type named here is the one that the load command injects as _payloadData.
    add<GetContractorStationCommand>().withPayloads(
        core::Payload().with<GetContractorStationPayload>(make<GetContractorStationPayload>(contractorId)));
}

void VisitContractorCommand::dispatchComplete(bool success) {
    onComplete(success);
}

void VisitContractorCommand::onComplete(bool success) {
    // The base version is named outright because a plain dispatchComplete would land in the
    // override and recurse without end. After a failed load visitStation is not called, so this
    // command leaves the screens and the current station alone.
    SequenceMacro::dispatchComplete(success && visitStation());
}

bool VisitContractorCommand::visitStation() {
    const std::string stationUid = _stationModel->getContractorStationUid(_event->contractorId);
    // Checked before anything is closed, so a missing station leaves the open screens as they are.
    if (!_stationModel->getStation(stationUid)) {
        core::Logger::getLogger(classOf<VisitContractorCommand>())->error(STATION_NOT_FOUND, {_event->contractorId});
        return false;
    }
    _guiService->closeScreens();
    _stationModel->changeCurrentStation(stationUid);
    return true;
}

} // namespace duzeva::game
