#pragma once

#include <string>

namespace duzeva::game {

class BuildableDefinition;
class IStorageModel;
class StationVO;

/// Whose storage and materials the items of a station draw on: the player's on their own stations, the contractor's
/// on a contractor's. Empty for every other station, where nothing may be built.
std::string itemOwner(const StationVO& station);

/// Puts an item from a station back into its owner's storage. An item that the storage never listed (a contract's
/// reward, or a gift placed on a contractor's station) is registered first, so that it is not lost on the way.
void returnToStorage(IStorageModel& storage, const std::string& owner, BuildableDefinition* definition);

} // namespace duzeva::game
