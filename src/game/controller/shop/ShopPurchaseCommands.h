#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps buying for game currency: from the shop onto the station or into storage, in bulk, extensions, mystery
/// depots and stations, and the item information that the shop opens.
void registerShopPurchases(core::IApplicationContext& context);

/// Maps the commands that open the shop on something particular: an extension's next level, the flags, what the
/// construction yard lacks, a museum locomotive, the special offer.
void registerShopOpening(core::IApplicationContext& context);

} // namespace duzeva::game
