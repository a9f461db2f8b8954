/*
 * Turns catalogue entries into what the player owns and is offered: it looks packages up, hands
 * out their desktop products, builds offers from templates, and answers the tasks registered at
 * the end. Granting runs from grantPackage through grantProduct to a branch per product type.
 * Offers come from offerOf, which resolves its package ids through cataloguePackage, so an unknown
 * id stops the whole offer. The state lives in the turn's sections: newOffer overwrites the
 * current offer, and grantSubscription writes the entry that claimSubscription later counts down
 * and removes.
 */
#include "devserver/rules/StorePayments.h"

#include "devserver/rules/Purchases.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/SubscriptionDefinition.h"
#include "game/model/station/ExtensionData.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::devserver {

namespace {

using game::ObjectType;

constexpr const char* OFFER = "offer";
// Both the catalogue's key for the template and the name of the section that the finished offer
// goes to.
constexpr const char* STANDARD_OFFER = "standard_offer";
constexpr const char* SUBSCRIPTIONS = "subscription";
/// The desktop's bit among the platforms under which a package lists its store ids and products.
constexpr std::int64_t DESKTOP_PLATFORM = 1;

// The mask is a map key, so it comes as text. "3" has the desktop's bit and "2" has not; text that
// is no number counts as 0 and lists no platform.
bool listsDesktop(const std::string& mask) {
    return (parseInt(mask).value_or(0) & DESKTOP_PLATFORM) != 0;
}

/// An offer's entry of a package, as `PackageReference` reads it.
Value offerEntry(const World& world, const std::string& offerId, const std::string& packageId, double priceKoef) {
    const Value package = cataloguePackage(world, packageId);
    // The identifier joins both ids, so offer "7" with package "12" gives "7_12". The definition
    // is a deep copy, which keeps later changes to the offer out of the shared catalogue.
    return Value::map({{"package_id", packageId},
                       {"package_identifier", fmt::format("{}_{}", offerId, packageId)},
                       {"payment_title", package["loca_title"]},
                       {"payment_desc", package["loca_desc"]},
                       {"price_koef", priceKoef},
                       {"definition", package.deepCopy()}});
}

/// An offer of the catalogue's form, whose "packages" are package ids, as the client reads offers.
Value offerOf(const World& world, const Value& form, double endTimeSeconds) {
    const std::string offerId = form["offer_id"].toText();
    // A template without a price factor sells at factor 1, the same for all packages of the offer.
    const double priceKoef = form.has("price_koef") ? numberOf(form["price_koef"]) : 1;
    const Value entries = Value::list();
    for (const Value& packageId : form["packages"].items()) {
        entries.push(offerEntry(world, offerId, packageId.toText(), priceKoef));
    }
    const Value offer = Value::map({{"offer_id", offerId},
                                    {"offer_type", form["offer_type"].toText()},
                                    {"title_loc", form["title_loc"]},
                                    {"desc_loc", form["desc_loc"]},
                                    {"header_id", form["header_id"]},
                                    {"end_time", endTimeSeconds},
                                    {"was_bought", false},
                                    {"packages", entries}});
    // The key is left out, rather than set to null, when the template has no logo.
    if (form.has("logo")) {
        offer.set("logo", form["logo"]);
    }
    return offer;
}

void grantExtension(const Turn& turn, const World& world, const std::string& defId) {
    const auto definition = findDefinition<game::ExtensionDefinition2>(world, defId);
    // An extension that the player does not hold yet has no number here and counts as level 0, so
    // the first purchase gives level 1 and a holder of level 2 gets level 3.
    const Value& held = turn.sections[ObjectType::EXTENSION2][PLAYER]["owned_extension"][defId];
    const int level = (held.isNumber() ? held.asInt() : 0) + 1;
    // At the top level there is nothing more to give: the purchase changes nothing and adds no
    // result.
    if (level > definition->numLevels()) {
        return;
    }
    gainExtension(turn, world, PLAYER, game::ExtensionData(definition, level));
    const Value owned = Value::map({{defId, level}});
    turn.addResult(
        game::ModuleName::EXTENSION,
        Value::map({{ObjectType::EXTENSION2, Value::map({{PLAYER, Value::map({{"owned_extension", owned}})}})}}));
}

void grantSubscription(const Turn& turn, const World& world, const std::string& defId) {
    const auto definition = findDefinition<game::SubscriptionDefinition>(world, defId);
    // Overwrites an entry that is already there, so claims left from an earlier purchase are not
    // added up. A last claim of 0 puts the first period far in the past, which makes the first
    // reward due at once.
    sectionOf(turn, SUBSCRIPTIONS)
        .set(defId, Value::map({{"def_id", defId}, {"remaining_claims", definition->claimCount()}, {"last_claim", 0}}));
}

void grantProduct(const Turn& turn, const World& world, const Value& product) {
    const std::string type = product["object_type_id"].toText();
    const std::string defId = product["object_def_id"].toText();
    // The amount matters for materials and stored items; a subscription or an extension is granted
    // once, whatever it says.
    const std::int64_t amount = wholeNumber(product["amount"]);
    if (type == ObjectType::MATERIAL) {
        changeMaterial(turn, world, defId, static_cast<double>(amount));
    } else if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::LOCOMOTIVE ||
               type == ObjectType::WAGON) {
        // Bought with real money counts as bought for gems: it takes no room in storage.
        changeStored(turn, type, defId, amount, amount);
        addStoredForGems(turn, type, defId, amount);
        // The client puts the package's items into storage itself, but learns of a new museum piece from the answer.
        addRewardToMuseum(turn, world, type, defId);
    } else if (type == ObjectType::SUBSCRIPTION) {
        grantSubscription(turn, world, defId);
    } else if (type == ObjectType::EXTENSION2) {
        grantExtension(turn, world, defId);
    } else {
        // An unknown type fails loudly instead of being passed over, so a new kind of product in
        // the catalogue needs a branch here.
        fail("A package gives {} {}, which the store cannot grant.", type, defId);
    }
}

/// Claims a subscription's reward once its period has passed since the last claim.
void claimSubscription(const Turn& turn, const World& world) {
    const std::string defId = textParam(turn.params, "def_id");
    const Value held = sectionOf(turn, SUBSCRIPTIONS)[defId];
    if (!held.isMap()) {
        fail("The player holds no subscription {}.", defId);
    }
    const auto definition = findDefinition<game::SubscriptionDefinition>(world, defId);
    // The turn counts milliseconds, while the last claim and the period are in seconds.
    const double nowSeconds = static_cast<double>(turn.timeMs) / 1000;
    const std::int64_t remaining = wholeNumber(held["remaining_claims"]);
    // With a last claim at 1000 and a period of 600, the next is due from 1600 on, that second
    // included. A negative count of remaining claims passes this check and is not lowered below,
    // so it sets no limit.
    if (remaining == 0 || numberOf(held["last_claim"]) + definition->period() > nowSeconds) {
        fail("Subscription {} has no claim due.", defId);
    }
    changeMaterial(turn, world, std::to_string(definition->rewardDefId()), definition->rewardAmount());
    held.set("last_claim", nowSeconds);
    if (remaining > 0) {
        held.set("remaining_claims", remaining - 1);
        // The last claim takes the whole entry away, so a further one fails above as a
        // subscription that is not held.
        if (remaining == 1) {
            turn.sections[SUBSCRIPTIONS].remove(defId);
        }
    }
}

/// The packages that the client asks for by id, as the catalogue lists them.
void fetchPackages(const Turn& turn, const World& world) {
    const Value found = Value::map();
    // One unknown id fails the whole request; an id named twice appears once in the answer.
    for (const std::string& id : text::split(textParam(turn.params, "packages"), ",")) {
        found.set(id, cataloguePackage(world, id).deepCopy());
    }
    turn.addResult(game::ModuleName::ORDER_PACKAGE, Value::map({{"fetch", found}}));
}

} // namespace

Value cataloguePackage(const World& world, const std::string& packageId) {
    const Value package = world.catalogue["packages"][packageId];
    if (!package.isMap()) {
        fail("The store has no package {}.", packageId);
    }
    return package;
}

std::string storeIdOf(const Value& package) {
    // The first entry whose mask includes the desktop wins, so the order of the entries decides
    // between several.
    for (const auto& [mask, storeId] : package["store_id"].entries()) {
        if (listsDesktop(mask)) {
            return storeId.toText();
        }
    }
    return {};
}

void grantPackage(const Turn& turn, const World& world, const Value& package) {
    // Goes through all the masks that include the desktop, without stopping at the first: products
    // under "1" and under "3" are both granted.
    for (const auto& [mask, products] : package["product"].entries()) {
        if (!listsDesktop(mask)) {
            continue;
        }
        for (const Value& product : products.items()) {
            grantProduct(turn, world, product);
        }
    }
}

void writeStandardOffer(const Turn& turn, const World& world) {
    const Value form = world.catalogue[STANDARD_OFFER];
    if (form.isMap()) {
        // The 0 stands for no end. Without a template in the catalogue the section stays as it
        // was.
        turn.sections.set(STANDARD_OFFER, offerOf(world, form, 0));
    }
}

Value newOffer(const Turn& turn, const World& world, const std::string& offerType) {
    for (const Value& form : world.catalogue["offers"].items()) {
        if (offerType.empty() || form["offer_type"].toText() == offerType) {
            // A turn at 5000 ms and a duration of 60 give an end time of 65 seconds.
            const double end = static_cast<double>(turn.timeMs) / 1000 + numberOf(form["duration"]);
            const Value offer = offerOf(world, form, end);
            turn.sections.set(OFFER, offer);
            return offer;
        }
    }
    fail("The store has no offer of type {}.", offerType);
}

namespace {

/// Whether a package's main product for the desktop is a locomotive of which the player holds one.
bool sellsHeldLocomotive(const Turn& turn, const World& world, const std::string& packageId) {
    // The player's stored locomotives by definition id; a count_total above 0 makes one held.
    const Value held = turn.sections["storage"][PLAYER][ObjectType::LOCOMOTIVE];
    for (const auto& [mask, products] : cataloguePackage(world, packageId)["product"].entries()) {
        if (!listsDesktop(mask)) {
            continue;
        }
        for (const Value& product : products.items()) {
            if (product["object_type_id"].toText() == ObjectType::LOCOMOTIVE &&
                wholeNumber(held[product["object_def_id"].toText()]["count_total"]) > 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Value firstOffer(const Turn& turn, const World& world, const std::string& offerType) {
    const auto& forms = world.catalogue["offers"].items();
    auto form = forms.begin();
    // Finds where to start. The type matters only here: with templates A, B and C and type B, A is
    // skipped, and C is tried if B sells a held locomotive.
    while (form != forms.end() && !offerType.empty() && (*form)["offer_type"].toText() != offerType) {
        ++form;
    }
    for (; form != forms.end(); ++form) {
        bool held = false;
        for (const Value& packageId : (*form)["packages"].items()) {
            held = held || sellsHeldLocomotive(turn, world, packageId.toText());
        }
        if (!held) {
            // newOffer searches by type again and takes the first match, so this relies on the
            // catalogue using each offer type once.
            return newOffer(turn, world, (*form)["offer_type"].toText());
        }
    }
    return {};
}

void addStorePaymentRules(Rules& rules, const std::shared_ptr<const World>& world) {
    // The rules capture the shared pointer by value, which keeps the world alive as long as they
    // are.
    addRule(rules, "order_package/fetch", [world](const Turn& turn) { fetchPackages(turn, *world); });
    addRule(rules, "subscription/claim", [world](const Turn& turn) { claimSubscription(turn, *world); });
}

} // namespace duzeva::devserver
