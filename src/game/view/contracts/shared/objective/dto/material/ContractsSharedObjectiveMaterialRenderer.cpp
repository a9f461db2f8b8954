/*
 * Shows one material of a price in a list row and supplies the list with its rows.
 * `firstPriceRows` makes the data, and the list's context brings the UI factory that `setData`
 * needs for the icon. `setView` binds the controls, which `setData` fills and `destroy` releases.
 */
#include "game/view/contracts/shared/objective/dto/material/ContractsSharedObjectiveMaterialRenderer.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <stdexcept>

namespace duzeva::game {

void ContractsSharedObjectiveMaterialRenderer::describe(ClassBuilder<ContractsSharedObjectiveMaterialRenderer>& c) {
    using T = ContractsSharedObjectiveMaterialRenderer;
    // The three labels are declared optional, so a row template may carry just some of them and
    // `setData` checks each before use.
    c.base<ui::BaseListController>()
        .component(&T::imgMaterial, "imgMaterial")
        .component(&T::lblProgress, "lblProgress")
        .component(&T::lblProgressMax, "lblProgressMax")
        .component(&T::lblProgressNumber, "lblProgressNumber")
        .extension(OptionalControls{{"lblProgress", "lblProgressMax", "lblProgressNumber"}});
}

void ContractsSharedObjectiveMaterialRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void ContractsSharedObjectiveMaterialRenderer::setContext(const Value& value) {
    // Checked before the base class sees the value, so a wrong context throws without being
    // stored.
    const auto factory = as<ui::UIFactory>(value.asObject());
    if (!factory) {
        throw std::invalid_argument("A material row of an objective needs the UI factory as its context");
    }
    BaseListController::setContext(value);
    _factory = factory;
}

void ContractsSharedObjectiveMaterialRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto dto = as<MaterialProgressDTO>(data.asObject());
    // Data of another type leaves the controls as they were.
    if (!dto) {
        return;
    }
    using core::NumberFormatUtil::toInteger;
    // With 30 held and a price of 100, the labels read 30, 100 and 70. The first is enabled only
    // when the amount held is enough for one object.
    if (lblProgress) {
        lblProgress->setEnabled(dto->isEnoughForOne());
        lblProgress->setText(toInteger(dto->currentValue()));
    }
    if (lblProgressMax) {
        lblProgressMax->setText(toInteger(dto->priceValue()));
    }
    if (lblProgressNumber) {
        lblProgressNumber->setText(toInteger(dto->priceValue() - dto->currentValue()));
    }
    if (const auto content = contentResources(); content && imgMaterial) {
        content->loadMaterialIcon(imgMaterial, _factory, dto->materialId(), true);
    }
}

void ContractsSharedObjectiveMaterialRenderer::destroy() {
    // Comes before the base teardown and `unbindAll`, while `imgMaterial` is still bound.
    if (const auto content = contentResources(); content && imgMaterial) {
        content->releaseSkin(imgMaterial);
    }
    BaseListController::destroy();
    unbindAll();
}

std::vector<Ref<MaterialProgressDTO>> ContractsSharedObjectiveMaterialRenderer::firstPriceRows(
    const std::vector<Ref<MaterialsProgressDTO>>* materialsProgress) {
    std::vector<Ref<MaterialProgressDTO>> rows;
    // A null pointer and an empty list both mean no price and give no rows. With several prices,
    // only the first is read.
    if (!materialsProgress || materialsProgress->empty()) {
        return rows;
    }
    const auto& price = materialsProgress->front();
    for (const auto& materialId : price->materialIds()) {
        rows.push_back(price->getDto(materialId));
    }
    return rows;
}

} // namespace duzeva::game
