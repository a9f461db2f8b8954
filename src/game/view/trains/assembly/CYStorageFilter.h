#pragma once

#include <optional>
#include <string>

namespace duzeva::game {

class Definition;
class ExtensionModel;
class ITrain;
class SmallStorageItemDTO;

/// The tests that hide a storage item which cannot be used on the train under construction.
struct CYStorageFilter {
    /// In the category "all" only, and once the train has wagons: no passenger wagon behind a cargo train, no cargo
    /// wagon behind a people train. Experience wagons always pass.
    static bool isWagonTypeAllowedToShow(const std::string& currentCategoryId, const Definition* definition,
                                         const ITrain* train);
    /// Whether the player has the era extension that the item needs: its own era level for a locomotive, the maglev
    /// or hyperloop era for a wagon of those rails.
    static bool checkItemEra(const Definition* definition, const ExtensionModel* extensionModel);
    /// Everything passes an empty train (no rail type); otherwise the rail type must match as well.
    static bool filterStorageItem(const std::optional<std::string>& locoRailType, int minPower, bool isPeople,
                                  bool isCargo, const SmallStorageItemDTO* smallStorageItemDTO);
    /// A locomotive strong enough for `minPower` wagons, or a wagon of the train's kind.
    static bool filterStorageItemByLocoPowerAndCargoType(int minPower, bool isPeople, bool isCargo,
                                                         const SmallStorageItemDTO* smallStorageItemDTO);
};

} // namespace duzeva::game
