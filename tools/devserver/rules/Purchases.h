#pragma once

#include "devserver/Rules.h"
#include "devserver/rules/World.h"

namespace duzeva::game {
class ExtensionData;
class PriceDefinition;
} // namespace duzeva::game

namespace duzeva::devserver {

/// Who owns what stands on a station: "player", or the contractor whose station it is.
std::string stationOwner(const Value& station);

/// Puts a new item on the station, with the id, "x", "y" and "z_index" that the task gives. Flags run out after their
/// lifetime, counted from when they were put down. Fails for an id that the station has already.
void placeOnStation(const Turn& turn, const World& world, const Value& station, const std::string& type,
                    const std::string& defId);

/// Whether a price asks for gems or an event material, which only the player holds.
bool paysInGems(const World& world, const game::PriceDefinition& price);

/// What one copy costs of a material, with the player's discounts, rounded up as the client rounds it.
double priceAmount(const Turn& turn, const World& world, const game::PriceDefinition& price,
                   const std::string& materialId);

/// Takes `copies` times the price. With `gemsFromPlayer`, gems come from the player and the rest from `owner`, as a
/// purchase into storage pays; otherwise all comes from `owner`.
void payPrice(const Turn& turn, const World& world, const game::PriceDefinition& price, int copies,
              const std::string& owner, bool gemsFromPlayer);

/// The extension at the level that a price or a reward names by its old id, or null for an id of none.
Ref<game::ExtensionData> findExtensionOfOldId(const World& world, const std::string& oldId);
/// The same, failing for an id of none.
Ref<game::ExtensionData> extensionOfOldId(const World& world, const std::string& oldId);

/// Adds the extension to what the owner holds. One not held at that level yet has its effects on the owner's stations,
/// storage and train slots. The refit back to classic tracks is not held: it lowers the held hyperloop refit by a
/// level, and takes it away at its first.
void gainExtension(const Turn& turn, const World& world, const std::string& owner,
                   const game::ExtensionData& extension);

} // namespace duzeva::devserver
