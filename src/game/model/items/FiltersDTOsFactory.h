#pragma once

#include "runtime/Ref.h"

#include <vector>

namespace duzeva::game {

class FiltersSetDTO;
class IFiltersStructure;

/// Turns a filter layout into a filter bar's icons: one main category for each set, in layout order.
struct FiltersDTOsFactory {
    /// The atlas of every filter icon.
    static constexpr const char* ATLAS = "ui";

    static std::vector<Ref<FiltersSetDTO>> createDTOs(const IFiltersStructure* filtersStructure);
};

/// The storage screen's name for the same factory.
using FiltersDTOsFactoryZentile = FiltersDTOsFactory;

} // namespace duzeva::game
