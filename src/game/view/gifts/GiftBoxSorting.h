#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class GiftDefinition;
class GiftReceivedDTO;
class IDefinitionsDatabase;

/// The two orders of the gift lists. Each comparator is below zero when `a` comes first, above zero when `b` does,
/// and 0 for no preference; sort with the runtime's stable sort.
namespace GiftBoxSorting {

/// The gifts to send: flags, wagons, buildings, decorations, packages, then materials by level, lowest first. A type
/// outside that list comes last. A material that the definitions lack counts as level 0.
int compareGiftsToSend(const GiftDefinition& a, const GiftDefinition& b, const IDefinitionsDatabase& definitions);
/// The gift box: gems first, those that may be passed on before the rest, then the newest first.
int giftBoxSort(const GiftReceivedDTO& a, const GiftReceivedDTO& b);

/// Sorts the gifts to send in place.
void sortGiftsToSend(std::vector<Ref<GiftDefinition>>& gifts, const IDefinitionsDatabase& definitions);
/// Sorts the gift box in place.
void sortGiftBox(std::vector<Ref<GiftReceivedDTO>>& gifts);

} // namespace GiftBoxSorting

} // namespace duzeva::game
