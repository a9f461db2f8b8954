#pragma once

#include "game/model/gui/IViewData.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class Definition;
class FiltersStructureStorage;

/// Opens the storage of the player or a contractor.
class StorageViewConfig final : public IViewData {
public:
    StorageViewConfig(std::string ownerId, std::string stationUId, Ref<FiltersStructureStorage> filterDefinition)
        : ownerId(std::move(ownerId)),
          stationUId(std::move(stationUId)),
          filterDefinition(std::move(filterDefinition)) {}

    /// The owner and the filter layout, under which the filter bar keeps its positions: each storage keeps its own.
    std::string uid() const;
    /// The search bar's category icons for the owner.
    Ref<ui::ListProvider> searchFilterData() const;

    std::string ownerId;
    std::string stationUId;
    Ref<FiltersStructureStorage> filterDefinition;
    /// When given, the stored items of these definitions are listed in place of a filter's.
    std::optional<std::vector<Ref<Definition>>> forcedDefinitions;
};

} // namespace duzeva::game
