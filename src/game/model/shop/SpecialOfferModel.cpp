/*
 * Keeps one offer per id and arms a timer for each, so that a request for the next offer goes out
 * when the current one ends. Data enters through `updateOffer`, which checks it, stores it,
 * replaces the timer and only then announces it. Validity is worked out from the server's clock at
 * each question, so an ended offer can still be read but no longer counts as valid.
 */
#include "game/model/shop/SpecialOfferModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/shop/ShopEvents.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace duzeva::game {
namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<SpecialOfferModel>());
}

std::string describeOffer(const SpecialOfferVO* offer) {
    return fmt::format("[SpecialOfferVO start:{} end:{} prices:{}]", offer->startTime(), offer->endTime(),
                       offer->getPrices().size());
}

/// The delay of a timer that fires once `endTime` has passed; the longest that a timer can wait, at most.
int expiryDelayMs(double endTime, double now) {
    // Rounding up keeps the timer from firing before the end: 1000.4 ms left become 1001.
    const double delay = std::ceil(endTime - now);
    // Compared as a double, because casting a value beyond the range of int is undefined.
    if (delay >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return std::max(0, static_cast<int>(delay));
}

} // namespace

void SpecialOfferModel::describe(ClassBuilder<SpecialOfferModel>& c) {
    c.path("duzeva.game.model.shop.SpecialOfferModel")
        .inject(&SpecialOfferModel::context)
        .inject(&SpecialOfferModel::timeService)
        .preDestroy(&SpecialOfferModel::destroy);
}

void SpecialOfferModel::initialize(const Value& initializeData) {
    // Each field name is an offer id, and each valid offer is announced just as a later one would
    // be.
    for (const std::string& id : core::ReflectUtil::getFields(initializeData)) {
        updateOffer(id, core::ReflectUtil::getObjectField(initializeData, id));
    }
}

void SpecialOfferModel::destroy() {
    for (const auto& [id, timerId] : _expire) {
        core::TimeUtils::clearTimeout(timerId);
    }
    _expire.clear();
}

Ref<SpecialOfferVO> SpecialOfferModel::getOffer(const std::string& id) const {
    const auto found = _offers.find(id);
    return found == _offers.end() ? nullptr : found->second;
}

bool SpecialOfferModel::isOfferValid(const std::string& id) const {
    return isOfferValidVo(getOffer(id));
}

bool SpecialOfferModel::isOfferValidVo(const SpecialOfferVO* offer) const {
    if (!offer) {
        return false;
    }
    const double now = timeService->currentServerTime();
    if (offer->startTime() > now) {
        logger()->warn("Special offer:{0} is invalid! Start time in future! currentServerTime: {1}",
                       {describeOffer(offer), now});
        return false;
    }
    if (offer->endTime() < now) {
        // All offers share this flag and nothing sets it again, so only the first expired offer
        // met is logged. A start in the future is logged at every check.
        if (_logSpecialOfferExpired) {
            _logSpecialOfferExpired = false;
            logger()->warn("Special offer:{0} is expired! currentServerTime:{1}", {describeOffer(offer), now});
        }
        return false;
    }
    return true;
}

void SpecialOfferModel::updateOffer(const std::string& id, const Value& offersData) {
    const auto offer = make<SpecialOfferVO>(id, offersData);
    // Rejected data leaves an earlier offer under this id, and its timer, as they were.
    if (!isOfferValidVo(offer)) {
        return;
    }
    _offers[id] = offer;
    // The old timer must go first. Otherwise it would still fire at the old end, and `destroy`
    // could no longer reach it once its id is overwritten.
    if (const auto armed = _expire.find(id); armed != _expire.end()) {
        core::TimeUtils::clearTimeout(armed->second);
        _expire.erase(armed);
    }
    const int delay = expiryDelayMs(offer->endTime(), timeService->currentServerTime());
    _expire[id] = core::TimeUtils::setTimeout(bound(this, [this, id] { onExpire(id); }), delay);
    // Sent last, so that listeners already find the offer through `getOffer`.
    context->dispatch(make<SpecialOfferModelEvent>(SpecialOfferModelEvent::NEW_OFFER, id));
}

void SpecialOfferModel::onExpire(const std::string& id) {
    logger()->warn("onSOExpire id:{0}", {id});
    if (const auto armed = _expire.find(id); armed != _expire.end()) {
        core::TimeUtils::clearTimeout(armed->second);
    }
    context->dispatch(make<SpecialOfferRequestEvent>(SpecialOfferRequestEvent::REQUEST, id));
}

} // namespace duzeva::game
