#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

class FilterItem;
class IFiltersStructureCY;
class ICYFilterStorageControllerDelegateZentile;
class IStorageModel;
class ITrain;
class TrainSetDefinition;

/// Builds the entries of the yard's storage list, as both filter panels do: the player's locomotives or wagons that
/// the tier, the era extensions, the category, the filter, the counts and the train let through, sorted, with the buy
/// tile last.
struct CYStorageEntries {
    struct Selection {
        std::string categoryId;
        /// Null lets no item through, and leaves the buy tile alone.
        const FilterItem* filter = nullptr;
        /// 0 for every locomotive tier.
        int tier = 0;
        /// The train's rail type at the panel's last look; none for an empty train.
        std::optional<std::string> railType;
        /// Set on the tablet's entries while the train has a locomotive.
        bool swapMode = false;
        /// Under which the storage list keeps its place.
        std::string categoryUId;
    };

    static void build(ICYFilterStorageControllerDelegateZentile& cyView, const IStorageModel& storageModel,
                      const ITrain* train, const Selection& selection);

    /// The filter of a category: the wagons of the locomotive's train set for "wagons_set", else the structure's
    /// filter at that index, null for no category or one that the structure lacks. Empty for "wagons_set" while the
    /// locomotive has no train set, when the list stays as it is.
    static std::optional<Ref<FilterItem>> filterFor(const IFiltersStructureCY& filters,
                                                    const std::optional<std::string>& category, int index,
                                                    const Ref<TrainSetDefinition>& trainSet);

    /// Opens the shop on the category and filter shown, or for "all" on those that the rules pick for the train.
    static void openShop(ICYFilterStorageControllerDelegateZentile& cyView, const IFiltersStructureCY& filters,
                         const std::optional<std::string>& category, int filterIndex, int tier);
};

} // namespace duzeva::game
