#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::game {

class AttributeRendererFactory;
class TrainPartDefinition;

/// The attribute rows of the museum's detail: a locomotive's load bonus, power, dispatch tax and experience, then its
/// train sets. Anything that is no locomotive has none.
class MuseumTrainDetailAttributesControllerZentile final : public virtual Object {
public:
    MuseumTrainDetailAttributesControllerZentile(ui::UIFactory* uiFactory, Ref<AttributeRendererFactory> rows,
                                                 bool showSets);

    /// Replaces the rows with those of the part.
    void update(const TrainPartDefinition* trainPartDef);
    void clear();

private:
    Ref<ui::UIFactory> _uiFactory;
    Ref<AttributeRendererFactory> _attributeRendererFactory;
    bool _showSets;
};

} // namespace duzeva::game
