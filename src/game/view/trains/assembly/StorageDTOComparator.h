#pragma once

namespace duzeva::game {

class IStorageItemDTO;

/// The order of the yard's storage list. Not a strict weak order (a locomotive and a wagon compare equal), so lists
/// are sorted with `stableSort`. Negative puts `a` first. Ids compare by UTF-16 units: "9" after "10" ascending.
struct StorageDTOComparator {
    static int compare(const IStorageItemDTO* a, const IStorageItemDTO* b);
    /// Stronger by `StorageSorter::getPower`, then cheaper to send, then the greater id.
    static int sortLoco(const IStorageItemDTO* a, const IStorageItemDTO* b);
    static int sortGoods(const IStorageItemDTO* a, const IStorageItemDTO* b);
    static int sortPeople(const IStorageItemDTO* a, const IStorageItemDTO* b);
    /// By bonus, not total bonus.
    static int sortXp(const IStorageItemDTO* a, const IStorageItemDTO* b);
    /// Wagons of two kinds.
    static int sortSets(const IStorageItemDTO* a, const IStorageItemDTO* b);
};

} // namespace duzeva::game
