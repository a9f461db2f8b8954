/*
 * Fills a dialog from the material definition carried in its view data, looking up the
 * compensation item by the type and id that the definition names. The close handler is attached
 * once in created, while the texts and skins are set in init. Both deinit and destroy go through
 * releaseSkins, so that the two images give up what init loaded into them.
 */
#include "game/view/materials/EventMaterialsInfoDialogController.h"

#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialDefinition.h"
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

namespace duzeva::game {

void EventMaterialsInfoDialogController::describe(ClassBuilder<EventMaterialsInfoDialogController>& c) {
    c.base<BaseViewController>()
        .inject(&EventMaterialsInfoDialogController::definitionsDatabase)
        .inject(&EventMaterialsInfoDialogController::localization)
        .view(&EventMaterialsInfoDialogController::_view, "materialsEventInfoPopup")
        .component(&EventMaterialsInfoDialogController::lblHeader, "lblHeader")
        .component(&EventMaterialsInfoDialogController::lblDescription, "lblDescription")
        .component(&EventMaterialsInfoDialogController::lblNumberOfFlags, "lblNumberOfFlags")
        .component(&EventMaterialsInfoDialogController::imgEventMaterial, "imgEventMaterial")
        .component(&EventMaterialsInfoDialogController::imgCompensation, "imgCompensation")
        .component(&EventMaterialsInfoDialogController::btnClose, "btnClose");
}

void EventMaterialsInfoDialogController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &EventMaterialsInfoDialogController::onBtnCloseTriggered));
}

void EventMaterialsInfoDialogController::init() {
    BaseViewController::init();
    // Data of another type, or without a definition, ends init here: the texts and images stay as
    // they were, and the close button still works because created has already bound it.
    const auto viewData = as<EventMaterialsInfoDialogViewData>(data());
    if (!viewData || !viewData->def) {
        return;
    }
    const MaterialDefinition& material = *viewData->def;
    // The lookup may find nothing. The name then stays empty and the compensation image is not
    // loaded, but the material's own icon and all three texts are still set.
    const auto compensation =
        definitionsDatabase->getDefinition(material.compensationDefType(), material.compensationDefId());
    const auto content = StaticContext::getContentResourceService();
    std::string compensationName;
    if (compensation) {
        compensationName = localization->getString(compensation->nameLocaKey());
        if (content) {
            content->resourcesContext()->loadSkinThumb(imgCompensation, compensation);
        }
    }
    MaterialIcons::show(imgEventMaterial, _uiFactory, material.id(), false);
    lblDescription->setText(localization->getString("MM09", {Value(compensationName)}));
    lblNumberOfFlags->setText(
        localization->getString("MM10", {Value(numberToPlainText(material.compensationRatio()))}));
    lblHeader->setText(localization->getString(material.eventNameLocaKey()));
}

void EventMaterialsInfoDialogController::deinit() {
    releaseSkins();
    BaseViewController::deinit();
}

// Covers a dialog that is destroyed without a deinit before it. After a deinit this is a second
// pass over the same two images, so releasing has to bear being repeated.
void EventMaterialsInfoDialogController::destroy() {
    releaseSkins();
    BaseViewController::destroy();
}

// With a content service, its resources context releases each skin, as the counterpart of the
// thumb loaded in init. Without one, the skin is simply cleared on the control, and a control that
// was never mapped is passed over.
void EventMaterialsInfoDialogController::releaseSkins() {
    const auto content = StaticContext::getContentResourceService();
    for (ui::IHaveSkin* skin : {imgEventMaterial.get(), imgCompensation.get()}) {
        if (content) {
            content->resourcesContext()->releaseSkin(skin);
        } else if (skin) {
            skin->setSkin(nullptr);
        }
    }
}

void EventMaterialsInfoDialogController::onBtnCloseTriggered() {
    // Closing goes through the responder, and without one the press has no effect.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

} // namespace duzeva::game
