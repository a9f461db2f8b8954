#pragma once

namespace duzeva::game {

class BaseItemDTO;

/// The order of a filtered storage list. Items of different kinds compare equal, so this is no strict weak order:
/// sort with `stableSort`.
struct StorageItemsComparator {
    static int compare(const BaseItemDTO* item1, const BaseItemDTO* item2);
};

} // namespace duzeva::game
