/*
 * Turns the results of the validation service into locked or unlocked rows, in the order level,
 * theme, era. Each update clears the old rows and the flag, then feeds every result it gets to
 * updateValid before deciding whether to show it. The flag therefore covers met and unmet
 * conditions alike, even when only the unmet ones get a row.
 */
#include "game/view/widgets/attributes/RequirementsAttributesController.h"

#include "game/core/ObjectType.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/station/ExtensionData.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"

namespace duzeva::game {

RequirementsAttributesController::RequirementsAttributesController(IBuyValidationService* validationService,
                                                                   AttributeRendererFactory* attributeRendererFactory,
                                                                   bool showOnlyInvalid)
    : _attributeRendererFactory(attributeRendererFactory),
      _validationService(validationService),
      _showOnlyInvalid(showOnlyInvalid) {}

void RequirementsAttributesController::updateValid(bool invalid) {
    // The flag is only ever raised here, so a later condition that is met cannot hide an earlier
    // failure; update lowers it before the first check.
    if (invalid) {
        _isInvalid = true;
    }
}

void RequirementsAttributesController::update(const BaseItemDTO* data) {
    if (_attributeRendererFactory) {
        _attributeRendererFactory->clear();
    }
    _isInvalid = false;
    const PriceDefinition* price = data->priceDefinition();

    const auto level = _validationService->checkLevel(price);
    updateValid(level->isInvalid());
    // With _showOnlyInvalid set, a met level gives no row; without it, the row appears either way
    // and only its renderer differs.
    if (level->isInvalid() || !_showOnlyInvalid) {
        addRow(data, level->isInvalid(), AttributeRowFormats::text("QM16", {Value(std::to_string(price->level()))}));
    }

    // The theme is checked only when the price asks for a period, and a null result means there is
    // nothing to show or count.
    if (price->isRequiredPeriod()) {
        if (const auto theme = _validationService->checkThemeConditions(data->ownerId(), price)) {
            updateValid(theme->isInvalid());
            if (theme->isInvalid() || !_showOnlyInvalid) {
                addRow(data, theme->isInvalid(),
                       AttributeRowFormats::text(theme->extensionDefinition()->nameLocaKey()));
            }
        }
    }

    const auto era = _validationService->checkLocomotiveEraConditions(price);
    // This return ends the whole update, so a condition added below the era check would be skipped
    // for items without an era result.
    if (!era) {
        return;
    }
    updateValid(era->isInvalid());
    if (!era->isInvalid() && _showOnlyInvalid) {
        return;
    }
    addRow(data, era->isInvalid(), AttributeRowFormats::text(era->extensionData()->getNameLocaKey()));
}

void RequirementsAttributesController::addRow(const BaseItemDTO* data, bool invalid, const std::string& text) {
    auto& row = *_attributeRendererFactory->create(
        invalid ? AttributeRendererId::LOCKED : AttributeRendererId::UNLOCKED, std::vector<Value>{text});
    // Only a met condition of a locomotive gets the background of its tier; other rows keep what
    // their renderer gives them.
    if (invalid || data->definition()->objectTypeId() != ObjectType::LOCOMOTIVE) {
        return;
    }
    const auto eraLevel = cast<LocomotiveDefinition>(data->definition())->eraLevelDef();
    row.setBackground(
        UITextureSkinFactory::getAttributeBackgroundSkinId(eraLevel ? eraLevel->level() : 0, false, false));
}

} // namespace duzeva::game
