/*
 * Reads an offer's start, end and price ids from the data it is given, turning each entry of the
 * price array into text, in order.
 */
#include "game/model/shop/SpecialOfferVO.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

SpecialOfferVO::SpecialOfferVO(std::string id, const Value& data)
    : _id(std::move(id)),
      _startTime(core::ReflectUtil::getFloatField(data, START_TIME)),
      _endTime(core::ReflectUtil::getFloatField(data, END_TIME)) {
    const Value prices = core::ReflectUtil::getArrayField(data, PRICES);
    for (const Value& priceId : prices.items()) {
        _prices.push_back(priceId.toText());
    }
}

} // namespace duzeva::game
