#include "support/game/model/TestServices.h"

#include "core/net/IMessageResponder.h"
#include "core/net/IRequestMessage.h"
#include "core/tasks/ITask.h"
#include "core/time/TimeUtils.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/definitions/OrderPackageData.h"

namespace duzeva::game {

Ref<core::IMessageResponder> RecordingConnection::doConnect(const std::string& clientType,
                                                            core::IConnection* connection,
                                                            IConnectionServiceConfig* config) {
    return _real->doConnect(clientType, connection, config);
}

Ref<RequestMessageResponder> RecordingConnection::sendRequestMessage(core::IRequestMessage* message) {
    // Noted before it is forwarded, so the request is already listed if sending it sets off a
    // reply.
    requests.emplace_back(message);
    return _real->sendRequestMessage(message);
}

void RecordingConnection::addTask(core::ITask* task, bool force) {
    tasks.push_back({task, force});
}

double DrivenServerTime::currentServerTime() const {
    return core::TimeUtils::getNowTime() + _offset;
}

void DrivenServerTime::set(double milliseconds) {
    // Only the distance to the local clock is kept. Set to 9000 when local time is 4000, the
    // offset is 5000, and 3000 ms later the server time reads 12000.
    _offset = milliseconds - core::TimeUtils::getNowTime();
}

DrivenFrames::DrivenFrames() {
    // Listeners are handed 0 on every tick, whatever time has passed.
    core::TimeUtils::setInterval(bound(this, [this] { _onUpdate.dispatch(0); }), 0);
}

void RecordingGUI::showViewScreen(const std::string& screenName, Ref<IViewData> data) {
    screens.push_back({screenName, std::move(data), nullptr});
}

void RecordingGUI::showPopupWindow(const std::string& popupId, Ref<IViewData> data) {
    popups.push_back({popupId, std::move(data), nullptr});
}

Ref<ActionResponder> RecordingGUI::showNewDialog(const std::string& dialogId, Ref<IViewData> data) {
    dialogs.push_back({dialogId, data, make<ActionResponder>(nullptr, data)});
    return dialogs.back().responder;
}

Ref<ActionResponder> RecordingGUI::showProgressModalDialog(Ref<IViewData> data) {
    // As the real one, a modal that is up already is handed out again.
    if (!progressDialogs.empty() && !closedProgressDialogs.contains(progressDialogs.back().get())) {
        return progressDialogs.back();
    }
    const auto modal = progressDialogs.emplace_back(make<ActionResponder>(nullptr, std::move(data)));
    // Whichever action comes first marks this modal as closed, so the next call makes a new one.
    modal->onAction().add(unowned([this](ActionResponder* responder, const std::string& /*action*/) {
        closedProgressDialogs.insert(responder);
    }));
    return modal;
}

void ClosedStore::addPackage(OrderPackageData* package) {
    // The first package registered under an id stays; a later one with the same id is ignored.
    _packages.try_emplace(package->id(), package);
}

Ref<OrderPackageData> ClosedStore::getPackage(const std::string& packageId) const {
    return _packages.contains(packageId) ? _packages.at(packageId) : nullptr;
}

} // namespace duzeva::game
