/*
 * Fills a popup about one material from the DTO passed as its data and answers "yes" when the
 * confirm button is pressed. The button is hooked up once in created(), while init() chooses the
 * view state and message from the DTO's level, then sets the icon and the localized name. It keeps
 * no fields of its own beyond the controls, so everything shown comes from the current data().
 */
#include "game/view/dialogs/materials/MaterialLimitReachedInfoDialog.h"

#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/services/content/MaterialIcons.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <stdexcept>

namespace duzeva::game {

void MaterialLimitReachedInfoDialog::describe(ClassBuilder<MaterialLimitReachedInfoDialog>& c) {
    c.base<BaseViewController>()
        .view(&MaterialLimitReachedInfoDialog::_view, "materialLimitReached")
        .component(&MaterialLimitReachedInfoDialog::lblMaterialName, "lblMaterialName")
        .component(&MaterialLimitReachedInfoDialog::imgMaterial, "imgMaterial")
        .component(&MaterialLimitReachedInfoDialog::lblMessage, "lblMessage")
        .component(&MaterialLimitReachedInfoDialog::btnConfirm, "btnConfirm");
}

void MaterialLimitReachedInfoDialog::created() {
    BaseViewController::created();
    btnConfirm->onTriggered().add(bound(this, &MaterialLimitReachedInfoDialog::onBtnConfirm));
}

// Data of another kind, or none, throws before any control is touched, so a caller has to pass a
// MaterialLimitReachedInfoDialogDTO.
void MaterialLimitReachedInfoDialog::init() {
    BaseViewController::init();
    const auto dto = as<MaterialLimitReachedInfoDialogDTO>(data());
    if (!dto) {
        throw std::invalid_argument("The material limit dialog needs the material and its cap level");
    }
    // The message is taken from the state of this showing alone: a view that was once at the cap still records that
    // state, and would otherwise put the cap's message into a warning.
    std::string messageState;
    if (dto->level.isWarning()) {
        _view->changeStateToDefault();
        messageState = STATE_DEFAULT;
    } else if (dto->level.isMaximum()) {
        _view->setCurrentState(STATE_MAX);
        messageState = STATE_MAX;
    }
    // The remaining amount goes in as the text's argument in both branches below, so the message
    // for the maximum level receives it too.
    const std::vector<Value> left{Value(numberToPlainText(dto->needCollectToLimitReach))};
    // An empty state means the level was neither warning nor maximum. The view's state was then
    // left alone, and no state is named for the message.
    if (messageState.empty()) {
        _view->updateLocalizedProperty(lblMessage, "text", left);
    } else {
        _view->updateLocalizedPropertyWithState(lblMessage, "text", left, messageState);
    }
    // Without a content service the icon comes straight from the UI factory's texture for the same
    // material.
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(imgMaterial, _uiFactory, dto->materialId, false);
    } else {
        imgMaterial->setSkin(_uiFactory->getTexture(MaterialIcons::getTextureId(dto->materialId, false)));
    }
    lblMaterialName->setText(StaticContext::getLocalization()->getString(MaterialId::getLocaFor(dto->materialId)));
}

void MaterialLimitReachedInfoDialog::onBtnConfirm() {
    answer(ActionResponder::ACTION_YES);
}

} // namespace duzeva::game
