#pragma once

#include "game/definitions/filter/IFiltersStructure.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::game {

class FiltersSetDTO;
class ITrain;

/// The construction yard's filter bars, fitted to the train under assembly.
class IFiltersStructureCY : public virtual Object {
public:
    using SetDTOs = std::vector<Ref<FiltersSetDTO>>;

    /// The locomotive categories that suit the train, alone.
    virtual SetDTOs getFiltersDataProviderTrains(const ITrain* train) = 0;
    /// The wagon categories that suit the train, and the train-set entry when its locomotive has a set.
    virtual SetDTOs getFiltersDataProviderWagons(const ITrain* train) = 0;
    /// Also the train-set entry, under "wagons_set". Null for another id.
    virtual Ref<FiltersSetDTO> getFilterSetDTOById(const std::string& setId) const = 0;
    virtual Ref<FilterItem> getFilterById(const std::string& setId, int itemIndex) const = 0;
};

/// Copies of the construction yard's sets, less the categories that the last train given cannot take.
class FiltersStructureCY final : public IFiltersStructureCY, public IFiltersStructure {
public:
    static constexpr const char* ID = "filter_structure_cy";
    static constexpr const char* TRAIN_SET_ICON = "filter-set-icon";
    static constexpr const char* TRAIN_SET_NAME = "CY77";

    /// Until a train is given, every set and filter is there.
    explicit FiltersStructureCY(IFiltersStructure* filterStructure);

    /// Fits the sets to the train; none keeps them all.
    void reloadData(const ITrain* train);
    static std::vector<std::string> getWagonsToRemove(const ITrain* train);
    static std::vector<std::string> getLocosToRemove(const ITrain* train);
    /// Whether the wagons of a cargo category can run behind the train's locomotive.
    static bool isLocoRailTypeMatchingWithWagon(const ITrain* train, const FilterItem* item);

    SetDTOs getFiltersDataProviderTrains(const ITrain* train) override;
    SetDTOs getFiltersDataProviderWagons(const ITrain* train) override;
    Ref<FiltersSetDTO> getFilterSetDTOById(const std::string& setId) const override;
    Ref<FilterItem> getFilterById(const std::string& setId, int itemIndex) const override;

    const std::string& id() const override;
    Ref<FilterItem> getFilter(int setIndex, int itemIndex) const override;
    Ref<FiltersSet> getFilterSet(int index) const override;
    Ref<FiltersSet> getFilterSetById(const std::string& setId) const override;
    const Sets& getAllFiltersSet() const override { return _filtersSetsArray; }

private:
    void generateFiltersSetDTO();

    Ref<IFiltersStructure> _filterStructure;
    Sets _filtersSetsArray;
    std::map<std::string, Ref<FiltersSet>> _filtersSetsMap;
    std::map<std::string, Ref<FiltersSetDTO>> _filtersSetDTOsMap;
    Ref<FiltersSetDTO> _trainSetFilterSetDTO;
};

} // namespace duzeva::game
