/*
 * Unpacks an offer from nested data and tells whether it is running at a given server time.
 */
#include "game/model/player/CrossPromoOffer.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/train/TrainModel.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

CrossPromoOffer::CrossPromoOffer(const Value& data) {
    const Value& definition = data["cross_promo_def"];
    offerId = ReflectUtil::getTextField(definition, "id", false);
    // The data counts in seconds, `isValid` in milliseconds: 1700 becomes 1700000.
    startTime = ReflectUtil::getFloatField(definition, "valid_from", false) * 1000;
    endTime = ReflectUtil::getFloatField(definition, "valid_to", false) * 1000;
    if (const Value& train = definition["placement"]["data"]; !train.isNull()) {
        promoTrain = TrainModel::parseFromJSON(train, StaticContext::getDefinitions());
    }
    abTestGroup = ReflectUtil::getTextField(data, "player_group", false);
    url = ReflectUtil::getTextField(data["message"], "url", false);
}

bool CrossPromoOffer::isValid(double currentServerTime) const {
    // The start is inside the window and the end is not: from 1000 to 2000, time 1000 is valid and
    // 2000 is not.
    return isAbTestEnabled() && startTime <= currentServerTime && currentServerTime < endTime;
}

} // namespace duzeva::game
