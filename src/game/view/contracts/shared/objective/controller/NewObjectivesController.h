#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <vector>

namespace duzeva::ui {
class ICanHaveChildren;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class BaseItemController;
class ContractObjectiveDTO;
class IItemController;
class QuestDefinitionObjective;

/// The objective rows of a contract's detail, in a container of the detail's view: one row for each objective, with a
/// separator between the rows of an either-or quest. It reports the objective of a tapped row.
class NewObjectivesController final : public virtual Object {
public:
    static constexpr const char* ITEM_ATT_CONTRACT_OR = "itemAttContractOr";

    NewObjectivesController(ui::UIFactory* factory, ui::ICanHaveChildren* container);

    /// Replaces the rows; a finished quest has none.
    void setData(bool isFinished, const ContractObjectiveDTO& objectiveDTO, bool isDualOrCondition);
    void onItem(BaseItemController* item);
    /// Gives back every row and what it loaded.
    void clear();

    core::Signal1<QuestDefinitionObjective*>& onItemTrigger() { return _onItemTrigger; }
    const std::vector<Ref<IItemController>>& controllers() const { return _controllers; }

private:
    core::Signal1<QuestDefinitionObjective*> _onItemTrigger;
    std::vector<Ref<IItemController>> _controllers;
    Ref<AttributeRendererFactory> _attributes;
    Ref<ui::UIFactory> _uiFactory;
};

} // namespace duzeva::game
