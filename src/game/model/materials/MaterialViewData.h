#pragma once

#include "game/model/gui/IViewData.h"
#include "game/model/materials/MaterialMaximumCapLevel.h"

#include <string>

namespace duzeva::game {

class MaterialDefinition;

/// Opens the materials screen for the player or a contractor.
class MaterialsViewConfig final : public IViewData {
public:
    explicit MaterialsViewConfig(std::string ownerId) : ownerId(std::move(ownerId)) {}

    std::string ownerId;
};

/// The material whose cap the dialog warns of.
class MaterialLimitReachedInfoDialogDTO final : public IViewData {
public:
    MaterialLimitReachedInfoDialogDTO(std::string materialId, MaterialMaximumCapLevel level,
                                      double needCollectToLimitReach = 0)
        : materialId(std::move(materialId)), level(level), needCollectToLimitReach(needCollectToLimitReach) {}

    std::string materialId;
    MaterialMaximumCapLevel level;
    /// How much more fits below the cap.
    double needCollectToLimitReach;
};

/// The material that the sell dialog offers, and whose amount it sells.
class SellMaterialDialogViewData final : public IViewData {
public:
    SellMaterialDialogViewData(std::string ownerId, std::string materialId, Ref<MaterialDefinition> materialDef)
        : ownerId(std::move(ownerId)), materialId(std::move(materialId)), materialDef(std::move(materialDef)) {}

    std::string ownerId;
    std::string materialId;
    Ref<MaterialDefinition> materialDef;
};

/// The event material that the dialog explains.
class EventMaterialsInfoDialogViewData final : public IViewData {
public:
    explicit EventMaterialsInfoDialogViewData(Ref<MaterialDefinition> def) : def(std::move(def)) {}

    Ref<MaterialDefinition> def;
};

} // namespace duzeva::game
