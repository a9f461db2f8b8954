#pragma once

#include "game/view/messages/WebViewController.h"

namespace duzeva::game {

/// Shows the cross promotion's page. Following the page's link takes up the offer; closing reports the offer closed.
class CrossPromoViewController final : public WebViewController {
public:
    static void describe(ClassBuilder<CrossPromoViewController>& c);

protected:
    void onAfterInitFrame() override;
    void onLocationChange(WebMessageEvent* event) override;
    void onCloseButtonTriggered() override;
};

} // namespace duzeva::game
