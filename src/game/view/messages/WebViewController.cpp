/*
 * Shows a web page over a screen's content area when the device supports it, and otherwise reveals
 * a button that opens the same address outside the game. Subclasses call loadUrl, which stores the
 * address, picks one of the two ways and hands the service a viewport measured at that moment. A
 * press of the close button and a CLOSE event end in the same overridable handler.
 */
#include "game/view/messages/WebViewController.h"

#include "core/platform/GetUrlUtil.h"
#include "core/time/TimeUtils.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/messages/IWebMessagesService.h"
#include "game/model/messages/MessageEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {

void WebViewController::describe(ClassBuilder<WebViewController>& c) {
    c.base<BaseViewController>()
        .inject(&WebViewController::webMessagesService)
        .view(&WebViewController::_view, "messages")
        .component(&WebViewController::btnClose, "btnClose")
        .component(&WebViewController::btnOpenExternal, "btnOpenExternal")
        .component(&WebViewController::grpNews, "grpNews")
        .extension(OptionalControls{{"btnClose", "btnOpenExternal", "grpNews"}});
}

void WebViewController::created() {
    BaseViewController::created();
    if (btnClose) {
        btnClose->onTriggered().add(bound(this, &WebViewController::onCloseButtonTriggered));
    }
    if (btnOpenExternal) {
        // Stays hidden until loadUrl knows whether the page can be shown in the game.
        btnOpenExternal->setVisible(false);
        btnOpenExternal->onTriggered().add(bound(this, &WebViewController::onOpenExternalButtonTriggered));
    }
    addContextListener(WebMessageEvent::LOCATION_CHANGE, bound(this, &WebViewController::onLocationChange));
    addContextListener(WebMessageEvent::CLOSE, bound(this, &WebViewController::onMessageClose));
}

void WebViewController::init() {
    BaseViewController::init();
    core::TimeUtils::onNextFrame(bound(this, &WebViewController::afterInitFrame));
}

void WebViewController::afterInitFrame() {
    onAfterInitFrame();
}

void WebViewController::deinit() {
    // The page is held by the service and not by _view, so it has to be taken down here
    // separately.
    webMessagesService->disposeHtmlView();
    BaseViewController::deinit();
}

void WebViewController::destroy() {
    if (_view) {
        _view->dispose();
    }
    BaseViewController::destroy();
}

void WebViewController::onCloseButtonTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

void WebViewController::onOpenExternalButtonTriggered() {
    core::GetUrlUtil::getUrl(_url);
}

void WebViewController::loadUrl(const std::string& url, HtmlTarget target) {
    _url = url;
    const bool inGame = webMessagesService->isSupported();
    if (btnOpenExternal) {
        btnOpenExternal->setVisible(!inGame);
    }
    if (inGame) {
        webMessagesService->loadURL(url, target, getContentViewport());
    }
}

zentile::GRectangle WebViewController::getContentViewport() const {
    if (!grpNews) {
        return {0, 0, 0, 0};
    }
    // The group's position and size are multiplied by the device scale to get screen pixels: with
    // a scale of 2, a group at (10, 50) measuring 300 by 400 gives {20, 100, 600, 800}.
    const double scale = _uiFactory->framework()->deviceScale();
    const zentile::GPoint corner = grpNews->localToGlobal({0, 0});
    return {corner.x * scale, corner.y * scale, grpNews->width() * scale, grpNews->height() * scale};
}

} // namespace duzeva::game
