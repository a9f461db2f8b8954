/*
 * Shows the news page and lets it command the game through the addresses it moves to. Each
 * location change is searched for the QPN parameter, whose comma-separated actions are run in turn
 * against that same address. Only http and https addresses may be loaded or handed to the browser.
 */
#include "game/view/messages/NewsSystemViewController.h"

#include "core/log/Logger.h"
#include "core/platform/GetUrlUtil.h"
#include "core/util/URLUtils.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/model/gui/PopupId.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

/// The page may name any address, but the game opens only web pages: no local file and no other application.
bool isWebAddress(const std::string& url) {
    const std::string scheme = text::toLower(url.substr(0, url.find(':')));
    // Without a colon, find() returns npos and substr() yields the whole string, so a bare "http"
    // would pass the scheme test alone; hence the test for the colon. Lower-casing lets "HTTPS:"
    // pass, while "file:" is refused.
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

} // namespace

void NewsSystemViewController::describe(ClassBuilder<NewsSystemViewController>& c) {
    c.base<WebViewController>()
        .inject(&NewsSystemViewController::playerModel)
        .inject(&NewsSystemViewController::connectionService);
}

void NewsSystemViewController::onAfterInitFrame() {
    if (const auto news = as<NewsSystemViewData>(data())) {
        loadUrl(news->url, HtmlTarget::NEWS_MESSAGES);
    }
    // Runs even when the data is no NewsSystemViewData and no page is loaded.
    playerModel->onMessagesShowed();
}

void NewsSystemViewController::onLocationChange(WebMessageEvent* event) {
    const auto query = core::URLUtils::getQueryStringMap(event->newLocation);
    const auto actions = query.find(QPN);
    if (actions == query.end()) {
        return;
    }
    // The order in the address counts: "ping,close" pings and then closes. An address without the
    // parameter does nothing.
    for (const std::string& action : text::split(actions->second, ",")) {
        executeAction(action, event->newLocation);
    }
}

// Names that match no constant are ignored. The address is checked only for the two actions that
// open it, so close and ping work from any location.
void NewsSystemViewController::executeAction(const std::string& action, const std::string& locationUrl) {
    const bool opensAddress = action == CALL || action == OPEN_IN_BROWSER;
    if (opensAddress && !isWebAddress(locationUrl)) {
        core::Logger::getLogger(getClass())
            ->warn("The news page asked to open a page that is not on the web: {0}", {locationUrl});
        return;
    }
    if (action == CALL) {
        loadUrl(locationUrl, HtmlTarget::NEWS_MESSAGES);
    } else if (action == CLOSE) {
        // Calls the base class's version, so a close asked for by the page sends no ping; the page
        // can add the ping action itself.
        WebViewController::onCloseButtonTriggered();
    } else if (action == OPEN_IN_BROWSER) {
        core::GetUrlUtil::getUrl(locationUrl);
    } else if (action == PING) {
        ping();
    }
}

void NewsSystemViewController::onCloseButtonTriggered() {
    WebViewController::onCloseButtonTriggered();
    ping();
}

void NewsSystemViewController::ping() {
    connectionService->sendRequestMessage(make<PingMessage>());
}

void registerMessageViews(ControllerTables& tables) {
    tables.popups->mapClass<NewsSystemViewController>(PopupId::NEWS_SYSTEM);
}

} // namespace duzeva::game
