#pragma once

#include "game/view/widgets/AttributesController.h"

#include <string>

namespace duzeva::game {

class AttributeRendererFactory;
class IBuyValidationService;

/// What buying an item needs: the player's level, the theme's extension and the era's extension, each shown as met or
/// not. Afterwards `isInvalid` tells whether any of them is unmet.
class RequirementsAttributesController final : public IAttributesController {
public:
    RequirementsAttributesController(IBuyValidationService* validationService,
                                     AttributeRendererFactory* attributeRendererFactory, bool showOnlyInvalid);

    void update(const BaseItemDTO* data) override;
    /// Marks the item invalid; a condition that is met changes nothing.
    void updateValid(bool invalid);
    bool isInvalid() const { return _isInvalid; }

private:
    void addRow(const BaseItemDTO* data, bool invalid, const std::string& text);

    Ref<AttributeRendererFactory> _attributeRendererFactory;
    Ref<IBuyValidationService> _validationService;
    bool _isInvalid = false;
    bool _showOnlyInvalid;
};

} // namespace duzeva::game
