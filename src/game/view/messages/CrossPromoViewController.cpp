/*
 * Loads the promotion's address into the web view and turns the player's next step into an event.
 * A change of location is taken as a claim and a press of the close button as a refusal, and both
 * end with the popup closing.
 */
#include "game/view/messages/CrossPromoViewController.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "runtime/ClassBuilder.h"
#include "ui/view/View.h"

namespace duzeva::game {

void CrossPromoViewController::describe(ClassBuilder<CrossPromoViewController>& c) {
    // Its own view, so that the news window's title does not head a promotion.
    c.base<WebViewController>().view(&CrossPromoViewController::_view, "crossPromoView");
}

void CrossPromoViewController::onAfterInitFrame() {
    if (const auto promo = as<CrossPromoViewData>(data())) {
        loadUrl(promo->url, HtmlTarget::CROSS_PROMO);
    }
}

// Closes through the responder and not through onCloseButtonTriggered(), so a claimed offer is not
// reported as closed too.
void CrossPromoViewController::onLocationChange(WebMessageEvent* event) {
    dispatch(make<CrossPromoEvent>(CrossPromoEvent::CLAIM, event->newLocation));
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void CrossPromoViewController::onCloseButtonTriggered() {
    dispatch(make<PromoOfferEvent>(PromoOfferEvent::PROMO_OFFER_CLOSED, PromoOfferType::CROSS_PROMO_OFFER));
    WebViewController::onCloseButtonTriggered();
}

} // namespace duzeva::game
