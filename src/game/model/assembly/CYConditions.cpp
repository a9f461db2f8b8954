/*
 * Decides whether a locomotive or wagon may join a train, and which shop category suits the train
 * as it stands. The general check sorts a part by kind and hands it to the locomotive or wagon
 * rules, which read the train and leave it unchanged. Refusals are plain false results, except
 * that a cargo wagon bringing one material too many also raises an alert. That alert and the
 * extension lookup go through two shared static services, which must be set beforehand.
 */
#include "game/model/assembly/CYConditions.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainUtil.h"

namespace duzeva::game {

Ref<IExtensionsModel> CYConditions::extensionsModel;
Ref<IGUIService> CYConditions::guiService;

bool CYConditions::checkAddTrainPart(const ITrain& train, const Definition& definition, bool overrideCheck) {
    if (const auto* locomotive = dynamic_cast<const LocomotiveDefinition*>(&definition);
        locomotive && definition.objectTypeId() == ObjectType::LOCOMOTIVE) {
        // The override skips the train's rules but not the kind test, so a definition of another
        // kind is still refused.
        return overrideCheck || checkAddTrainLoco(train, *locomotive);
    }
    const auto* wagon = dynamic_cast<const WagonDefinition*>(&definition);
    if (!wagon || definition.objectTypeId() != ObjectType::WAGON) {
        return false;
    }
    return overrideCheck || checkAddTrainWagon(train, *wagon);
}

bool CYConditions::checkAddTrainLoco(const ITrain& train, const LocomotiveDefinition& definition) {
    const Ref<LocomotiveDefinition> current = train.getLocoDefinition();
    // With no locomotive to compare against, neither rail type nor power is tested, even if wagons
    // are present.
    if (!current) {
        return true;
    }
    // Power counts the wagons a locomotive can pull: with 3 wagons, power 3 passes and power 2
    // fails.
    if (definition.power() < train.numWagons()) {
        return false;
    }
    return definition.railType() == current->railType();
}

bool CYConditions::checkAddTrainWagon(const ITrain& train, const WagonDefinition& wagonDefinition) {
    const Ref<LocomotiveDefinition> locomotive = train.getLocoDefinition();
    // The locomotive test must come first, since the other two dereference it. Here equality
    // refuses, because the new wagon is not yet counted: power 3 with 3 wagons is full.
    if (!locomotive || wagonDefinition.railType() != locomotive->railType() ||
        train.numWagons() >= locomotive->power()) {
        return false;
    }
    // XP wagons leave here, so they skip the cargo type and material rules below, but not rail
    // type and power.
    if (train.numWagons() == 0 || wagonDefinition.wagonType() == WagonType::XP) {
        return true;
    }
    if (CargoType::isPeopleTrain(&train)) {
        return wagonDefinition.wagonType() == WagonType::PASSENGER_AND_MAIL;
    }
    if (!CargoType::isCargoTrain(&train)) {
        return true;
    }
    if (wagonDefinition.wagonType() != WagonType::CARGO) {
        return false;
    }
    // The set ignores repeats: with materials A, B, C and D aboard, another A keeps the size at 4
    // and passes, while E makes it 5 and is refused.
    std::set<std::string> materials = TrainUtil::getMaterialIdsSet(&train);
    materials.insert(wagonDefinition.materialId());
    if (std::ssize(materials) <= MAX_CARGO_MATERIALS) {
        return true;
    }
    showTrainTooManyMaterialsAlert();
    return false;
}

void CYConditions::showTrainTooManyMaterialsAlert() {
    const std::string message =
        StaticContext::getLocalization()->getString("CY11", {std::to_string(MAX_CARGO_MATERIALS)});
    guiService->showNewDialog(DialogId::ALERT, AlertData::createError(message));
}

Ref<ExtensionModel> CYConditions::getExtensionModel() {
    return extensionsModel->getExtensionModel(ObjectType::PLAYER);
}

std::array<std::string, 2> CYConditions::getCategoryFilterIdsOnShopClick(const ITrain& train) {
    const std::array<std::string, 2> people{CYConsts::CAT_WAGONS_PASSANDMAIL, CYConsts::WAGONS_PASSANDMAIL_ALL};
    const std::array<std::string, 2> cargo{CYConsts::CAT_WAGONS_CARGO, CYConsts::WAGONS_CARGO_ALL};
    // Wagons already on the train outrank the locomotive's era, which decides only for a train
    // without wagons.
    if (train.numWagons() >= 1) {
        return CargoType::getTrainCargoType(&train) == CargoType::CARGO ? cargo : people;
    }
    const Ref<LocomotiveDefinition> locomotive = train.getLocoDefinition();
    // A train with neither locomotive nor wagon has nothing to look for.
    const std::string era = locomotive ? locomotive->eraId() : std::string();
    if (era == LocomotiveEraId::STEAM || era == LocomotiveEraId::ELECTRIC) {
        return people;
    }
    if (era == LocomotiveEraId::DIESEL || era == LocomotiveEraId::HYPERLOOP) {
        return cargo;
    }
    if (era == LocomotiveEraId::MAGLEV) {
        return {CYConsts::CAT_WAGONS_SET, ""};
    }
    return {"", ""};
}

// Statics would otherwise hold their references until static destruction, after the application
// has ended.
void CYConditions::clear() {
    extensionsModel = nullptr;
    guiService = nullptr;
}

} // namespace duzeva::game
