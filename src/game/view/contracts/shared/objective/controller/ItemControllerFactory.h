#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class IItemController;
class ObjectiveTaskDTO;

/// Chooses, from an objective's action and whether it names an object, the row template of a contract's detail and
/// the controller that fills it.
class ItemControllerFactory final {
public:
    ItemControllerFactory() = delete;

    static constexpr const char* ITEM_ATT_CONTRACT_DELIVER_MATERIAL = "itemAttContractDeliverMaterial";
    static constexpr const char* ITEM_ATT_CONTRACT_SELL = "itemAttContractSell";
    static constexpr const char* ITEM_ATT_CONTRACT_BUILD = "itemAttContractBuild";
    static constexpr const char* ITEM_ATT_CONTRACT_DELIVER_TRAIN = "itemAttContractDeliverTrain";

    /// Takes a row from `attFactory` and fills it; null, and no row taken, for an action that has no row.
    static Ref<IItemController> create(ui::UIFactory* uiFactory, AttributeRendererFactory* attFactory,
                                       ObjectiveTaskDTO* current);
};

} // namespace duzeva::game
