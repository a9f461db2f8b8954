/*
 * Opens the storage screen for the station on show, with filters that depend on whose station it
 * is and whether it is being edited. The command picks an owner and a filter layout from the
 * station's type, and in edit mode narrows the player's layout to what can be built. It then has
 * the filters recalculated against the storage model for that owner and hands them to the GUI
 * service.
 */
#include "game/controller/storage/StorageCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/controller/shop/ShopCommands.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticObjectId.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/filter/FiltersSet.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageViewConfig.h"
#include "runtime/ClassBuilder.h"

#include <array>

namespace duzeva::game {

namespace {

constexpr const char* BUILDABLE_SUFFIX = "_buildable";
// The order is the index that getFilterSet() takes: 0 is buildings, 1 decorations, 2 flags.
// Reordering the names moves the sets in getAllFiltersSet() as well.
constexpr std::array BUILDABLE_SETS = {"buildings", "decorations", "flags"};

} // namespace

BuildableFilter::BuildableFilter(const IFiltersStructure& layout) : _id(layout.id() + BUILDABLE_SUFFIX) {
    for (std::size_t position = 0; position < BUILDABLE_SETS.size(); ++position) {
        // Whatever the layout returns is stored in both containers, even null, so the map's keys
        // and the array's positions stay in step.
        const auto set = layout.getFilterSetById(BUILDABLE_SETS[position]);
        _filtersSets[std::to_string(position)] = set;
        _filtersSetsArray.push_back(set);
    }
}

Ref<FiltersSet> BuildableFilter::getFilterSet(int index) const {
    // An index outside the list, such as 3 or -1, becomes a key that the map lacks and gives null.
    const auto found = _filtersSets.find(std::to_string(index));
    return found == _filtersSets.end() ? nullptr : found->second;
}

Ref<FilterItem> BuildableFilter::getFilter(int setIndex, int itemIndex) const {
    const auto set = getFilterSet(setIndex);
    return set ? set->getFilterItem(itemIndex) : nullptr;
}

Ref<FiltersSet> BuildableFilter::getFilterSetById(const std::string& setId) const {
    // The offset of the name is the set's position: "flags" is found at 2 and answered by
    // getFilterSet(2). Other ids give null, even if the full layout has such a set.
    const auto found = std::ranges::find(BUILDABLE_SETS, setId);
    return found == BUILDABLE_SETS.end() ? nullptr : getFilterSet(static_cast<int>(found - BUILDABLE_SETS.begin()));
}

void OpenStorageCommand::describe(ClassBuilder<OpenStorageCommand>& c) {
    c.path("duzeva.game.controller.OpenStorageCommand")
        .inject(&OpenStorageCommand::_guiService)
        .inject(&OpenStorageCommand::_stationModel)
        .inject(&OpenStorageCommand::_staticDataDatabase)
        .inject(&OpenStorageCommand::_storageModel)
        .inject(&OpenStorageCommand::_context);
}

void OpenStorageCommand::execute() {
    const auto station = _stationModel->getStation(_stationModel->currentStationUid());
    cancelPlacing(*_context, *_stationModel);
    // A missing station becomes an empty type. The branches below use the station without a null
    // check, so the station type constants they compare with must not be empty.
    const std::string type = station ? station->stationType() : "";
    std::string owner;
    Ref<IFiltersStructure> layout;
    if (type == StationType::CONTRACTOR) {
        owner = station->contractorId();
        layout = cast<IFiltersStructure>(
            _staticDataDatabase->getObject(StaticObjectType::FILTER, StaticObjectId::STORAGE_CONTRACTOR));
    } else if (type == StationType::PLAYER) {
        owner = ObjectType::PLAYER;
        layout = cast<IFiltersStructure>(
            _staticDataDatabase->getObject(StaticObjectType::FILTER, StaticObjectId::STORAGE_PLAYER));
        if (_stationModel->inEditMode()) {
            // The sets are taken from the full layout before the assignment replaces it, so the
            // layout must not be null here.
            layout = make<BuildableFilter>(*layout);
        }
    } else {
        core::Logger::getLogger(classOf<OpenStorageCommand>())->warn("No handle stationType:" + type);
        return;
    }
    // A contractor station without a contractor id ends here, with no screen and no log entry.
    if (owner.empty()) {
        return;
    }
    const auto filters = make<FiltersStructureStorage>(layout);
    // This comes before the screen is requested, so the config carries filters already worked out
    // for this owner.
    filters->recalculateItems(_storageModel, owner);
    _guiService->showViewScreen(ScreenName::STORAGE, make<StorageViewConfig>(owner, station->uniqueId(), filters));
}

void registerStorage(core::IApplicationContext& context) {
    context.mapCommand<MainUIMediatorEvent, OpenStorageCommand>(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE);
    registerStoredItems(context);
}

} // namespace duzeva::game
