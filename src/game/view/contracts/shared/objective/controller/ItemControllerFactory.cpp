/*
 * Matches an objective's action to a row template and a controller class, then lets `fill` take
 * the row and build the controller on it. The constructor does the filling, so the returned
 * controller already shows its objective. The text colour goes into a static of
 * `BaseItemController` that the rows read while they are being built.
 */
#include "game/view/contracts/shared/objective/controller/ItemControllerFactory.h"

#include "game/core/Config.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/contracts/shared/objective/controller/ObjectiveItemControllers.h"
#include "game/view/widgets/AttributeRendererFactory.h"

namespace duzeva::game {

namespace {

// The constructors keep single controls of the row, not the row renderer itself.
template <class Kind>
Ref<IItemController> fill(const char* templateId, ui::UIFactory* uiFactory, AttributeRendererFactory* attFactory,
                          ObjectiveTaskDTO* current) {
    const auto row = attFactory->create(templateId);
    return make<Kind>(uiFactory, row.get(), current);
}

} // namespace

Ref<IItemController> ItemControllerFactory::create(ui::UIFactory* uiFactory, AttributeRendererFactory* attFactory,
                                                   ObjectiveTaskDTO* current) {
    // Must run before any `fill`, since a reached amount is coloured in the constructor. Mobile is
    // tested first and so wins over browser.
    if (Config::IS_MOBILE) {
        BaseItemController::COLOR_TEXT_DEFAULT = 0xFFFFFF;
    } else if (Config::IS_BROWSER()) {
        BaseItemController::COLOR_TEXT_DEFAULT = 0x000000;
    } else {
        BaseItemController::COLOR_TEXT_DEFAULT = 0x666666;
    }
    const auto& action = current->questDefinitionObjective()->action();
    const bool named = current->objectDefinition() != nullptr;
    if (action == QuestAction::GET) {
        return fill<GetMaterialController>(ITEM_ATT_CONTRACT_DELIVER_MATERIAL, uiFactory, attFactory, current);
    }
    if (action == QuestAction::ADD) {
        // With an object definition, adding uses the build template; without one it shares the
        // template of the two removing controllers and shows only a kind icon and amounts.
        return named ? fill<AddObjectController>(ITEM_ATT_CONTRACT_BUILD, uiFactory, attFactory, current)
                     : fill<AddCommonObjectController>(ITEM_ATT_CONTRACT_SELL, uiFactory, attFactory, current);
    }
    if (action == QuestAction::REMOVE) {
        return named ? fill<RemoveObjectController>(ITEM_ATT_CONTRACT_SELL, uiFactory, attFactory, current)
                     : fill<RemoveCommonObjectController>(ITEM_ATT_CONTRACT_SELL, uiFactory, attFactory, current);
    }
    if (action == QuestAction::SEND_TRAIN_SET || action == QuestAction::SEND_LOCO ||
        action == QuestAction::SEND_TRAIN || action == QuestAction::SEND_WAGONS || action == QuestAction::FIND_IN_MD) {
        return fill<DeliveryTrainController>(ITEM_ATT_CONTRACT_DELIVER_TRAIN, uiFactory, attFactory, current);
    }
    // No row has been taken at this point, so the caller has nothing to give back.
    return nullptr;
}

} // namespace duzeva::game
