/*
 * Decides, without any state of its own, whether a storage item may be offered for the train being
 * built. The tests are independent of each other: one compares a wagon's kind with the train's,
 * one asks for the era extension, and one compares power, kind and rail type. They differ in what
 * they do with missing input, so a caller must know which null lets an item pass and which one
 * hides it.
 */
#include "game/view/trains/assembly/CYStorageFilter.h"

#include "game/core/ObjectType.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/RailType.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/train/TrainCargoType.h"
#include "game/view/trains/assembly/SmallStorageItemDTO.h"

namespace duzeva::game {

bool CYStorageFilter::isWagonTypeAllowedToShow(const std::string& currentCategoryId, const Definition* definition,
                                               const ITrain* train) {
    const auto wagon = as<WagonDefinition>(definition);
    // Anything that cannot be judged passes: another category, a definition that is not a wagon,
    // no train, or a train without wagons, whose kind is still open.
    if (currentCategoryId != CYConsts::CAT_ALL || !wagon || !train || train->numWagons() == 0) {
        return true;
    }
    if (CargoType::isCargoTrain(train) && wagon->wagonType() == WagonType::PASSENGER_AND_MAIL) {
        return false;
    }
    return !(CargoType::isPeopleTrain(train) && wagon->wagonType() == WagonType::CARGO);
}

bool CYStorageFilter::checkItemEra(const Definition* definition, const ExtensionModel* extensionModel) {
    // No definition means no era to ask for, so the item passes.
    if (!definition) {
        return true;
    }
    if (const auto locomotive = as<LocomotiveDefinition>(definition)) {
        const auto eraLevel = locomotive->eraLevelDef();
        // Fails closed: without an extension model or an era level the locomotive is hidden.
        return extensionModel && eraLevel && extensionModel->hasLocoEra(eraLevel->eraId(), eraLevel->level());
    }
    if (const auto wagon = as<WagonDefinition>(definition)) {
        const std::string rail = wagon->railType();
        // Only these two rail types tie a wagon to an era, and level 1 of it is enough; wagons on
        // other rails pass even without an extension model.
        if (rail == RailType::MAGLEV) {
            return extensionModel && extensionModel->hasLocoEra(LocomotiveEraId::MAGLEV, 1);
        }
        if (rail == RailType::HYPERLOOP) {
            return extensionModel && extensionModel->hasLocoEra(LocomotiveEraId::HYPERLOOP, 1);
        }
    }
    return true;
}

bool CYStorageFilter::filterStorageItem(const std::optional<std::string>& locoRailType, int minPower, bool isPeople,
                                        bool isCargo, const SmallStorageItemDTO* smallStorageItemDTO) {
    if (!locoRailType) {
        return true;
    }
    // The item is dereferenced here without a check, so it may be null only while there is no rail
    // type.
    return filterStorageItemByLocoPowerAndCargoType(minPower, isPeople, isCargo, smallStorageItemDTO) &&
           smallStorageItemDTO->railType() == *locoRailType;
}

bool CYStorageFilter::filterStorageItemByLocoPowerAndCargoType(int minPower, bool isPeople, bool isCargo,
                                                               const SmallStorageItemDTO* smallStorageItemDTO) {
    const std::string type = smallStorageItemDTO->objectTypeId();
    if (type == ObjectType::LOCOMOTIVE) {
        // With `minPower` 3, a locomotive of power 3 passes and one of power 2 does not.
        return smallStorageItemDTO->power() >= minPower;
    }
    if (type != ObjectType::WAGON) {
        return false;
    }
    // Without a required power, or while the train is neither kind, every wagon passes. With
    // `minPower` 3 and only `isCargo` set, cargo and experience wagons pass and passenger wagons
    // do not; with both flags set, all three types do.
    if (minPower == 0 || (!isPeople && !isCargo)) {
        return true;
    }
    const std::string wagonType = smallStorageItemDTO->wagonType();
    return (isPeople && wagonType == WagonType::PASSENGER_AND_MAIL) || (isCargo && wagonType == WagonType::CARGO) ||
           wagonType == WagonType::XP;
}

} // namespace duzeva::game
