/*
 * Keeps at most one web view and passes its address changes on as events on the game context.
 * Loading a page first disposes the earlier view, and the same disposal runs before the service is
 * destroyed.
 */
#include "game/model/messages/WebMessagesService.h"

#include "core/context/IApplicationContext.h"
#include "game/model/messages/MessageEvents.h"

namespace duzeva::game {

void WebMessagesService::describe(ClassBuilder<WebMessagesService>& c) {
    c.inject(&WebMessagesService::_htmlFactory)
        .inject(&WebMessagesService::_context)
        .preDestroy(&WebMessagesService::disposeHtmlView);
}

bool WebMessagesService::isSupported() const {
    // The factory may be absent, so it is tested first. loadURL() uses it without that test, so
    // callers need a true answer from here beforehand.
    return _htmlFactory && _htmlFactory->isSupported();
}

void WebMessagesService::loadURL(const std::string& url, HtmlTarget target, const zentile::GRectangle& viewport) {
    // Screens expect no page to stay on screen after they close, so an earlier one must not be left behind.
    disposeHtmlView();
    _htmlView = _htmlFactory->create(viewport);
    // Attached before the page loads, so that the first address is reported too.
    _htmlView->locationChanging().add(bound(this, &WebMessagesService::onLocationChangeInternal));
    _htmlView->loadURL(url, target);
}

void WebMessagesService::disposeHtmlView() {
    // The member is emptied before the view is disposed, so a nested call finds nothing left to
    // close, and a call without a page does nothing.
    if (const auto view = std::exchange(_htmlView, nullptr)) {
        view->locationChanging().remove(bound(this, &WebMessagesService::onLocationChangeInternal));
        view->dispose();
    }
}

void WebMessagesService::onLocationChangeInternal(IHtmlView* view, std::string newLocation) {
    _context->dispatch(make<WebMessageEvent>(WebMessageEvent::LOCATION_CHANGE, std::move(newLocation)));
}

} // namespace duzeva::game
