#pragma once

#include "devserver/Rules.h"
#include "devserver/rules/World.h"

namespace duzeva::devserver {

// What the store's packages give, and the offers that the catalogue makes of them.

/// A package of the catalogue by its id, as the client reads packages; fails for an id that it lacks.
Value cataloguePackage(const World& world, const std::string& packageId);
/// The id under which the desktop's store sells a package; empty when it does not.
std::string storeIdOf(const Value& package);

/// Gives the player what the package holds for the desktop: materials, items counted as bought for gems, a
/// subscription with all its claims, or the next level of a station extension, which an "extension" result reports.
void grantPackage(const Turn& turn, const World& world, const Value& package);

/// Writes the gem store's offer, which never ends, from the catalogue.
void writeStandardOffer(const Turn& turn, const World& world);
/// Makes the player's current offer from the catalogue's template of that type, or from its first one for no type,
/// running from the turn's time for the template's duration. Returns the offer; fails for a type that it lacks.
Value newOffer(const Turn& turn, const World& world, const std::string& offerType);

/// The offer that a player is given at the first login: from the catalogue's template of that type (its first for no
/// type) on, the first whose packages sell no locomotive that the player holds already, so that nobody is offered
/// what they own. Null, and no offer made, when none is left.
Value firstOffer(const Turn& turn, const World& world, const std::string& offerType);

/// "order_package/fetch" and "subscription/claim".
void addStorePaymentRules(Rules& rules, const std::shared_ptr<const World>& world);

} // namespace duzeva::devserver
