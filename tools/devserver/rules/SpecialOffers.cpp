#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/RuleKit.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"

namespace duzeva::devserver {

namespace {

/// The player's offers by id: "start_time" and "end_time" in milliseconds, unlike the other sections, and "prices".
constexpr const char* OFFERS = game::ObjectType::SPECIAL_OFFER;

/// The current offer of an id. One that has run out comes round again, with the same prices and for as long.
void currentOffer(const Turn& turn) {
    const std::string id = textParam(turn.params, "so_id");
    const Value found = Value::map();
    if (const Value offer = turn.sections[OFFERS][id]; offer.isMap()) {
        const auto now = static_cast<double>(turn.timeMs);
        if (numberOf(offer["end_time"]) < now) {
            const double length = numberOf(offer["end_time"]) - numberOf(offer["start_time"]);
            offer.set("start_time", now);
            offer.set("end_time", now + std::max<double>(length, 0));
        }
        found.set(id, offer);
    }
    turn.addResult(game::ModuleName::SHOP,
                   Value::map({{"get_current_so", Value::map({{game::ObjectType::SPECIAL_OFFER, found}})}}));
}

} // namespace

void addSpecialOfferRules(Rules& rules, const std::shared_ptr<const World>& /*world*/) {
    addRule(rules, "shop/get_current_so", currentOffer);
}

} // namespace duzeva::devserver
