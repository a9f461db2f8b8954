#pragma once

#include "core/context/ICommand.h"
#include "game/definitions/filter/IFiltersStructure.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class IGUIService;
class IStaticDataDatabase;
class IStationModel;
class IStorageModel;

/// The player's storage filters while the station is being edited: only the sets of what can be placed there, the
/// buildings, the decorations and the flags. It shares those sets with the layout that it narrows.
class BuildableFilter final : public IFiltersStructure {
public:
    explicit BuildableFilter(const IFiltersStructure& layout);

    const std::string& id() const override { return _id; }
    Ref<FilterItem> getFilter(int setIndex, int itemIndex) const override;
    Ref<FiltersSet> getFilterSet(int index) const override;
    /// Nothing asks this of the narrowed filters; it answers as the position's set would.
    Ref<FiltersSet> getFilterSetById(const std::string& setId) const override;
    const Sets& getAllFiltersSet() const override { return _filtersSetsArray; }

private:
    std::string _id;
    std::map<std::string, Ref<FiltersSet>> _filtersSets;
    Sets _filtersSetsArray;
};

/// Opens the storage of the station that is shown: the contractor's, or the player's, which in edit mode lists only
/// what can be placed.
class OpenStorageCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenStorageCommand>& c);

    void execute() override;

private:
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IStaticDataDatabase> _staticDataDatabase;
    Ref<IStorageModel> _storageModel;
    Ref<core::IApplicationContext> _context;
};

/// Maps the commands that open the storage, and place and sell what it holds.
void registerStorage(core::IApplicationContext& context);

/// Maps placing a stored item on the station, and selling stored items.
void registerStoredItems(core::IApplicationContext& context);

} // namespace duzeva::game
