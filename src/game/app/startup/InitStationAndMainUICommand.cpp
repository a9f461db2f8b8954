#include "game/app/startup/InitStationAndMainUICommand.h"

#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "game/core/ICoreModel.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/MessagesData.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

constexpr const char* STEP_NAME = "InitStationAndMainUI";

} // namespace

void InitStationAndMainUICommand::describe(ClassBuilder<InitStationAndMainUICommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitStationAndMainUICommand::_stationModel)
        .inject(&InitStationAndMainUICommand::_guiService)
        .inject(&InitStationAndMainUICommand::_playerModel)
        .inject(&InitStationAndMainUICommand::_coreModel)
        .inject(&InitStationAndMainUICommand::_connection)
        .inject(&InitStationAndMainUICommand::_balloonsModel)
        .inject(&InitStationAndMainUICommand::_trackingService);
}

void InitStationAndMainUICommand::execute() {
    if (_trackingService) {
        _trackingService->trackPreloaderStep(STEP_NAME, false);
    }
    _coreModel->hideCoreStatus();
    startGame();
}

void InitStationAndMainUICommand::startGame() {
    if (_playerModel->isMarkedForRemoval()) {
        if (_guiService) {
            _guiService->showViewScreen(ScreenName::DELETE_ACCOUNT_VIEW);
        }
        return;
    }
    const std::string mainStation = _stationModel->getPlayerMainStationUid();
    if (mainStation.empty()) {
        _coreModel->reportError(ErrorType::FATAL, core::AbstractError::m("No main station!"));
        return;
    }
    _stationModel->changeCurrentStation(mainStation);

    if (const auto offer = _playerModel->packagesOffer(); offer && !offer->isBought) {
        context->dispatch(make<ShowPackageOfferEvent>(ShowPackageOfferEvent::OPEN_PACKAGE_OFFER));
    }
    if (const auto messages = _playerModel->messages(); messages && messages->isForced() && _guiService) {
        _guiService->showPopupWindow(PopupId::NEWS_SYSTEM, make<NewsSystemViewData>(messages->webUrl()));
    }
    _connection->sendRequestMessage(make<PingMessage>());
    _balloonsModel->init();
    if (_trackingService) {
        _trackingService->trackPreloaderStep(STEP_NAME, true);
    }
    dispatchComplete(true);
}

} // namespace duzeva::game
