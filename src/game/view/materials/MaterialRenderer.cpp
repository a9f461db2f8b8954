/*
 * Draws one list row from a MaterialDTO and passes its button presses to the list's delegate. A
 * row needs three things before it can draw: the view with its controls, the context with the
 * delegate, and the item. Context and item may come in either order, and whichever arrives second
 * triggers the drawing. Later redraws come from the delegate's update signal, which the row
 * listens to from setContext until destroy.
 */
#include "game/view/materials/MaterialRenderer.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/materials/IMaterialsListDelegate.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// Without a localization service the key itself is shown and the values are dropped.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

// The lock outranks everything else: a hyperloop material that needs a higher level is LOCKED
// whoever owns it. Once open, the same material gives HYPERLOOP for the player and
// CONTRACTOR_HYPERLOOP for any other owner.
std::string finalState(const MaterialDTO& dto) {
    if (dto.requiredHigherLevel()) {
        return MaterialRenderer::STATE_LOCKED;
    }
    const bool players = dto.ownerId() == ObjectType::PLAYER;
    if (dto.def()->isHyperloop()) {
        return players ? MaterialRenderer::STATE_HYPERLOOP : MaterialRenderer::STATE_CONTRACTOR_HYPERLOOP;
    }
    return players ? MaterialRenderer::STATE_DEFAULT : MaterialRenderer::STATE_CONTRACTOR;
}

} // namespace

const std::string& MaterialDTO::materialId() const {
    return _def->id();
}

void MaterialRenderer::describe(ClassBuilder<MaterialRenderer>& c) {
    c.base<ui::BaseListController>()
        .component(&MaterialRenderer::lblCaption, "lblCaption")
        .component(&MaterialRenderer::lblMaterialCount, "lblMaterialCount")
        .component(&MaterialRenderer::lblLevelMsg, "lblLevelMsg")
        .component(&MaterialRenderer::imgMaterial, "imgMaterial")
        .component(&MaterialRenderer::btnSellMaterial, "btnSellMaterial")
        .component(&MaterialRenderer::btnMaterialsWarning, "btnMaterialsWarning")
        .component(&MaterialRenderer::btnMaterialsMax, "btnMaterialsMax");
}

void MaterialRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IMaterialsListDelegate>(context.asObject());
    // The delegate is held weakly, so the row does not keep its screen alive, and later uses have
    // to ask whether it is still there.
    _listContext = delegate;
    delegate->updateMaterialSignal().add(bound(this, &MaterialRenderer::onUpdateSignal));
    // The list may hand over an item before its context.
    if (_dto) {
        draw();
    }
}

void MaterialRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnSellMaterial->onTriggered().add(bound(this, &MaterialRenderer::onBtnSellMaterialTriggered));
    btnMaterialsWarning->onTriggered().add(bound(this, &MaterialRenderer::onMaterialsWarning));
    btnMaterialsMax->onTriggered().add(bound(this, &MaterialRenderer::onMaterialsMax));
}

void MaterialRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto dto = as<MaterialDTO>(data.asObject());
    // Data that is not a MaterialDTO leaves the earlier item in place and draws nothing.
    if (!dto) {
        return;
    }
    _dto = dto;
    if (_listContext.get()) {
        draw();
    }
}

// Uses the item, the delegate and the mapped controls unchecked. Callers make sure of the first
// two, and setView must have run before.
void MaterialRenderer::draw() {
    ++_drawCount;
    const MaterialDTO& dto = *_dto;
    lblCaption->setText(text(dto.def()->nameLocaKey()));
    lblMaterialCount->setText(core::NumberFormatUtil::toInteger(dto.quantity()));
    // The level text is written only for a locked row; otherwise the label keeps the text it had.
    if (dto.requiredHigherLevel()) {
        lblLevelMsg->setText(text("MW02", {Value(std::to_string(dto.def()->level()))}));
    }

    ui::UIFactory* factory = _listContext.get()->uiFactory();
    MaterialIcons::show(imgMaterial, factory, dto.materialId(), false);

    // Passing through the other state first has the view apply the final one afresh.
    view()->setCurrentState(dto.requiredHigherLevel() ? STATE_DEFAULT : STATE_LOCKED);
    // A locked row thus goes from default to LOCKED, and an open one from LOCKED to its own state.
    view()->setCurrentState(finalState(dto));

    // Only the player's own stock can be sold: an amount of 0, or another owner, disables the
    // button. It is set on every draw, so nothing carries over from an earlier item.
    btnSellMaterial->setEnabled(dto.quantity() > 0 && dto.ownerId() == ObjectType::PLAYER);
    btnMaterialsWarning->setVisible(dto.maximumCapLevel().isWarning());
    btnMaterialsMax->setVisible(dto.maximumCapLevel().isMaximum());
}

// Compares the material id alone, so rows showing the same material for different owners all
// redraw. The signal carries no amount: draw reads it from the item, which therefore has to be
// updated before the signal is sent.
void MaterialRenderer::onUpdateSignal(std::string materialId) {
    if (_dto && _dto->materialId() == materialId && _listContext.get()) {
        draw();
    }
}

void MaterialRenderer::onBtnSellMaterialTriggered() {
    if (const auto delegate = _listContext.get(); delegate && _dto) {
        delegate->sellMaterialTriggered(_dto->materialId(), _dto->ownerId(), _dto->def());
    }
}

void MaterialRenderer::onMaterialsWarning() {
    if (const auto delegate = _listContext.get(); delegate && _dto) {
        delegate->warningIconTriggered(_dto->materialId(), _dto->ownerId());
    }
}

void MaterialRenderer::onMaterialsMax() {
    if (const auto delegate = _listContext.get(); delegate && _dto) {
        delegate->maxIconTriggered(_dto->materialId(), _dto->ownerId());
    }
}

void MaterialRenderer::destroy() {
    // If the delegate is already gone, there is no signal left to leave.
    if (const auto delegate = _listContext.get()) {
        delegate->updateMaterialSignal().remove(bound(this, &MaterialRenderer::onUpdateSignal));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
