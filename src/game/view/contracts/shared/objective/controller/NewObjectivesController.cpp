/*
 * Keeps the list of objective rows in step with one contract: `setData` clears the old rows, has
 * `ItemControllerFactory` make a new one per objective and listens to each. A tap travels from the
 * row's button through its controller to `onItem`, which passes on the quest objective.
 * Controllers and rows are held separately, in `_controllers` and `_attributes`, and are cleared
 * together.
 */
#include "game/view/contracts/shared/objective/controller/NewObjectivesController.h"

#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/contracts/shared/objective/controller/ItemControllerFactory.h"
#include "game/view/contracts/shared/objective/controller/ObjectiveItemControllers.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

NewObjectivesController::NewObjectivesController(ui::UIFactory* factory, ui::ICanHaveChildren* container)
    : _attributes(make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, container))), _uiFactory(factory) {}

void NewObjectivesController::setData(bool isFinished, const ContractObjectiveDTO& objectiveDTO,
                                      bool isDualOrCondition) {
    clear();
    if (isFinished) {
        return;
    }
    const auto objectives = objectiveDTO.objectives();
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        // Separators go before each objective but the first: three objectives in an either-or
        // quest get two.
        if (i > 0 && isDualOrCondition) {
            _attributes->create(ITEM_ATT_CONTRACT_OR);
        }
        const auto controller = ItemControllerFactory::create(_uiFactory, _attributes, objectives[i]);
        if (const auto item = as<BaseItemController>(controller)) {
            item->onTrigger().add(bound(this, &NewObjectivesController::onItem));
            _controllers.push_back(controller);
        }
    }
    _attributes->forceLayout();
}

void NewObjectivesController::onItem(BaseItemController* item) {
    // A cleared controller has dropped its objective, so there is nothing to report.
    if (item->current()) {
        _onItemTrigger.dispatch(item->current()->questDefinitionObjective().get());
    }
}

void NewObjectivesController::clear() {
    // Controllers go first, while their rows still hold the controls whose pictures they release.
    // The loop runs over a copy, so a change to `_controllers` during a `clear` cannot invalidate
    // it.
    for (const auto& controller : std::vector(_controllers)) {
        controller->clear();
    }
    _controllers.clear();
    _attributes->clear();
}

} // namespace duzeva::game
