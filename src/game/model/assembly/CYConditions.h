#pragma once

#include "runtime/Object.h"

#include <array>
#include <string>

namespace duzeva::game {

class Definition;
class ExtensionModel;
class IExtensionsModel;
class IGUIService;
class ITrain;
class LocomotiveDefinition;
class WagonDefinition;

/// The rules of the construction yard: which locomotive or wagon may join a train.
class CYConditions final {
public:
    /// A cargo train carries at most this many different materials.
    static constexpr int MAX_CARGO_MATERIALS = 4;

    CYConditions() = delete;

    /// Set by the game's start, and cleared when the application ends.
    static Ref<IExtensionsModel> extensionsModel;
    static Ref<IGUIService> guiService;

    /// Locomotives and wagons only. `overrideCheck` takes them whatever the train.
    static bool checkAddTrainPart(const ITrain& train, const Definition& definition, bool overrideCheck = false);
    /// Another locomotive of the same rail type, strong enough for the wagons on the train.
    static bool checkAddTrainLoco(const ITrain& train, const LocomotiveDefinition& definition);
    /// May show the alert about too many materials.
    static bool checkAddTrainWagon(const ITrain& train, const WagonDefinition& wagonDefinition);
    static void showTrainTooManyMaterialsAlert();
    /// The player's own.
    static Ref<ExtensionModel> getExtensionModel();
    /// The shop's wagon category and filter for the train: [category, filter].
    static std::array<std::string, 2> getCategoryFilterIdsOnShopClick(const ITrain& train);
    static void clear();
};

} // namespace duzeva::game
