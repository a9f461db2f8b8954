/*
 * Describes a shown cross promotion as a map with a fixed action, the offer's test group and its
 * id.
 */
#include "game/model/tracking/CrossPromoTrackingAction.h"

#include "game/model/player/CrossPromoOffer.h"

namespace duzeva::game {

Value CrossPromoTrackingAction::createData(const CrossPromoOffer* offer) {
    return Value::map({{"action", "presented"}, {"group", offer->abTestGroup}, {"crosspromo_id", offer->offerId}});
}

} // namespace duzeva::game
