/*
 * Copies the sets of a source layout, drops what does not suit a given train, and indexes the rest
 * by position, by set id, and by set id to view model. reloadData rebuilds all of these. Both data
 * provider calls reload for the train they are given, so they also change what the index and id
 * getters answer afterwards. The source must list the locomotive set first, because one provider
 * takes the front set and the other strips it. The train-set entry is added to the view models
 * alone, not to the copied sets.
 */
#include "game/model/items/FiltersStructureCY.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/FiltersDTOsFactory.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainUtil.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {
namespace {

bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

FiltersStructureCY::FiltersStructureCY(IFiltersStructure* filterStructure) : _filterStructure(filterStructure) {
    reloadData(nullptr);
}

const std::string& FiltersStructureCY::id() const {
    static const std::string id = ID;
    return id;
}

std::vector<std::string> FiltersStructureCY::getWagonsToRemove(const ITrain* train) {
    if (!train) {
        return {};
    }
    // Tested before the wagon count, so a hyperloop train loses these categories even while it has
    // no wagons.
    if (TrainUtil::getRailType(train) == RailType::HYPERLOOP) {
        return {CYConsts::CAT_WAGONS_PASSANDMAIL, CYConsts::CAT_WAGONS_XP};
    }
    if (train->numWagons() == 0) {
        return {};
    }
    // The wagons already attached fix the cargo type: a cargo train loses passengers and mail,
    // while another type loses cargo. The XP category stays for both.
    if (CargoType::getTrainCargoType(train) == CargoType::CARGO) {
        return {CYConsts::CAT_WAGONS_PASSANDMAIL};
    }
    return {CYConsts::CAT_WAGONS_CARGO};
}

std::vector<std::string> FiltersStructureCY::getLocosToRemove(const ITrain* train) {
    // Locomotive categories are narrowed just while wagons wait for a locomotive; with no wagons,
    // or with a locomotive in place, all of them stay.
    if (!train || train->numWagons() == 0 || train->getLocoDefinition()) {
        return {};
    }
    // The first wagon speaks for the whole train. If it has no definition, the rail type stays
    // empty, matches none of the cases below, and nothing is removed.
    const Ref<WagonDefinition> first = train->getWagonDefinition(0);
    const std::string railType = first ? first->railType() : std::string();
    if (railType == RailType::HYPERLOOP) {
        return {CYConsts::LOCOMOTIVES_MAGLEV, CYConsts::LOCOMOTIVES_STEAM, CYConsts::LOCOMOTIVES_DIESEL,
                CYConsts::LOCOMOTIVES_ELECTRIC};
    }
    if (railType == RailType::MAGLEV) {
        return {CYConsts::LOCOMOTIVES_HYPERLOOP, CYConsts::LOCOMOTIVES_STEAM, CYConsts::LOCOMOTIVES_DIESEL,
                CYConsts::LOCOMOTIVES_ELECTRIC};
    }
    if (railType == RailType::CASSIC) {
        return {CYConsts::LOCOMOTIVES_HYPERLOOP, CYConsts::LOCOMOTIVES_MAGLEV};
    }
    return {};
}

bool FiltersStructureCY::isLocoRailTypeMatchingWithWagon(const ITrain* train, const FilterItem* item) {
    if (!train || !train->getLocoDefinition()) {
        return true;
    }
    const bool hyperloopLocomotive = train->getLocoDefinition()->eraId() == LocomotiveEraId::HYPERLOOP;
    const auto materialId = CYConsts::getMaterialIdFromWagon(item->id());
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    // A category that carries no known material fits no locomotive.
    if (!materialId || !definitions->hasDefinition(ObjectType::MATERIAL, *materialId)) {
        return false;
    }
    // Both sides must agree: a hyperloop locomotive needs a hyperloop material, and another
    // locomotive needs a material that is not one. Hyperloop with an ordinary material compares
    // true with false and is refused.
    return hyperloopLocomotive == definitions->get<MaterialDefinition>(*materialId)->isHyperloop();
}

void FiltersStructureCY::reloadData(const ITrain* train) {
    _filtersSetsArray.clear();
    _filtersSetsMap.clear();
    const std::vector<std::string> wagonsToRemove = getWagonsToRemove(train);
    const std::vector<std::string> locosToRemove = getLocosToRemove(train);
    for (const Ref<FiltersSet>& original : _filterStructure->getAllFiltersSet()) {
        if (listed(wagonsToRemove, original->id())) {
            continue;
        }
        // The filter removals below work on this copy, so the source layout can serve the next
        // train in full.
        const Ref<FiltersSet> set = original->clone();
        _filtersSetsArray.push_back(set);
        // A set without an id can still be reached by its position.
        if (!set->id().empty()) {
            _filtersSetsMap[set->id()] = set;
        }
        // Runs from the end because a removal shifts the later entries down. Removing index 2 of 4
        // moves entry 3 to place 2, and that entry has already been checked.
        for (int index = static_cast<int>(set->filters().size()) - 1; index >= 0; --index) {
            const Ref<FilterItem> filter = set->filters()[index];
            // The first filter of the cargo set is exempt from the material test, so it stays
            // whatever locomotive is attached.
            const bool isOtherCargo = set->id() == CYConsts::CAT_WAGONS_CARGO && index > 0;
            if (listed(locosToRemove, filter->id()) ||
                (isOtherCargo && !isLocoRailTypeMatchingWithWagon(train, filter))) {
                set->removeFilterAt(index);
            }
        }
    }
    // Comes last because the view models are made from the sets as they stand after the removals.
    generateFiltersSetDTO();
}

void FiltersStructureCY::generateFiltersSetDTO() {
    _filtersSetDTOsMap.clear();
    for (const Ref<FiltersSetDTO>& dto : FiltersDTOsFactory::createDTOs(this)) {
        _filtersSetDTOsMap[dto->id()] = dto;
    }
    _trainSetFilterSetDTO =
        make<FiltersSetDTO>(FiltersDTOsFactory::ATLAS, TRAIN_SET_ICON, TRAIN_SET_NAME, FiltersSetDTO::Children());
    _trainSetFilterSetDTO->setId(CYConsts::CAT_WAGONS_SET);
    // Stored after the loop, so this entry wins over a layout set with the same id.
    _filtersSetDTOsMap[CYConsts::CAT_WAGONS_SET] = _trainSetFilterSetDTO;
}

IFiltersStructureCY::SetDTOs FiltersStructureCY::getFiltersDataProviderTrains(const ITrain* train) {
    reloadData(train);
    const Ref<FiltersSetDTO> locomotives =
        _filtersSetsArray.empty() ? nullptr : getFilterSetDTOById(_filtersSetsArray.front()->id());
    if (!locomotives) {
        return {};
    }
    return {locomotives};
}

IFiltersStructureCY::SetDTOs FiltersStructureCY::getFiltersDataProviderWagons(const ITrain* train) {
    reloadData(train);
    // These are new view models, separate from the ones that getFilterSetDTOById returns; just the
    // train-set entry below is the same object in both.
    SetDTOs wagons = FiltersDTOsFactory::createDTOs(this);
    if (!wagons.empty()) {
        wagons.erase(wagons.begin());
    }
    if (train && TrainUtil::getLocoTrainSetDef(train)) {
        // On mobile the entry follows the first wagon category, elsewhere it goes last: categories
        // A and B become A, set, B or A, B, set. The empty check matters because begin() + 1 would
        // run past the end of an empty list.
        const auto at = ui::ViewFactory::isMobile() && !wagons.empty() ? wagons.begin() + 1 : wagons.end();
        wagons.insert(at, _trainSetFilterSetDTO);
    }
    return wagons;
}

Ref<FiltersSetDTO> FiltersStructureCY::getFilterSetDTOById(const std::string& setId) const {
    const auto found = _filtersSetDTOsMap.find(setId);
    return found == _filtersSetDTOsMap.end() ? nullptr : found->second;
}

Ref<FilterItem> FiltersStructureCY::getFilterById(const std::string& setId, int itemIndex) const {
    const Ref<FiltersSet> set = getFilterSetById(setId);
    return set ? set->getFilterItem(itemIndex) : nullptr;
}

Ref<FilterItem> FiltersStructureCY::getFilter(int setIndex, int itemIndex) const {
    const Ref<FiltersSet> set = getFilterSet(setIndex);
    return set ? set->getFilterItem(itemIndex) : nullptr;
}

// Positions count the sets left by the last reload: when the second of three is dropped, index 1
// names the former third.
Ref<FiltersSet> FiltersStructureCY::getFilterSet(int index) const {
    if (index < 0 || index >= static_cast<int>(_filtersSetsArray.size())) {
        return nullptr;
    }
    return _filtersSetsArray[index];
}

Ref<FiltersSet> FiltersStructureCY::getFilterSetById(const std::string& setId) const {
    const auto found = _filtersSetsMap.find(setId);
    return found == _filtersSetsMap.end() ? nullptr : found->second;
}

} // namespace duzeva::game
