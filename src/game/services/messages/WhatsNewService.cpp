/*
 * Keeps a list of price definitions and dispatches events about it: one to show the list, one to
 * ask for a new one. A repeating timer can send either, and showIfAvailable can show the list
 * sooner. Both ways share _wasShown, so a list is shown once, until init or clear resets it.
 */
#include "game/services/messages/WhatsNewService.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/messages/MessageEvents.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

void WhatsNewService::describe(ClassBuilder<WhatsNewService>& c) {
    c.inject(&WhatsNewService::context)
        .inject(&WhatsNewService::timeService)
        .inject(&WhatsNewService::pricesDefinitionsService)
        .inject(&WhatsNewService::guiService)
        .inject(&WhatsNewService::definitions)
        .preDestroy(&WhatsNewService::destroy);
}

void WhatsNewService::init(const Value& data) {
    // Clearing comes first, so null data also removes the old list and its time.
    clear();
    if (data.isNull()) {
        return;
    }
    const std::string items = ReflectUtil::getTextField(data, "items", false);
    const std::vector<std::string> ids = items.empty() ? std::vector<std::string>{} : text::split(items, ",");
    // Seconds become milliseconds: 1700 gives 1700000. The default of -1 becomes -1000, which the
    // check in intervalTriggered takes as never.
    _nextTime = ReflectUtil::getFloatField(data, "next_time", false, -1) * 1000;
    for (const std::string& id : ids) {
        if (const auto price = definitions->get<PriceDefinition>(id)) {
            _whatsNewItems.push_back(price);
        }
    }
    // Gets the ids as they were sent, including those without a definition, which _whatsNewItems
    // leaves out.
    pricesDefinitionsService->addNewPrices(ids);
    // A later init finds the timer running and keeps it, so there is never a second one.
    if (_triggerInterval == NO_TIMER) {
        _triggerInterval =
            core::TimeUtils::setInterval(bound(this, &WhatsNewService::intervalTriggered), TRIGGER_INTERVAL);
    }
}

void WhatsNewService::intervalTriggered() {
    // Expiry is checked before showing, so an outdated list is dropped. clear also sets _nextTime
    // to -1, so GET_INFO is not sent again until init brings a new time.
    if (_nextTime > 0 && _nextTime < timeService->currentServerTime()) {
        clear();
        dispatch(WhatsNewEvent::GET_INFO);
        return;
    }
    if (!_wasShown && hasNewItem() && guiService->isStationShown()) {
        // Set before the dispatch, so a handler that calls back into this service cannot show the
        // list twice.
        _wasShown = true;
        dispatch(WhatsNewEvent::SHOW);
    }
}

void WhatsNewService::showIfAvailable() {
    if (!_wasShown && hasNewItem()) {
        _wasShown = true;
        dispatch(WhatsNewEvent::SHOW);
    }
}

void WhatsNewService::clear() {
    _whatsNewItems.clear();
    _wasShown = false;
    _nextTime = -1;
}

void WhatsNewService::destroy() {
    if (_triggerInterval != NO_TIMER) {
        core::TimeUtils::clearInterval(_triggerInterval);
        _triggerInterval = NO_TIMER;
    }
    clear();
}

void WhatsNewService::dispatch(const char* type) {
    context->dispatch(make<WhatsNewEvent>(type));
}

} // namespace duzeva::game
