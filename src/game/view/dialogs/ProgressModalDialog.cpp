/*
 * Shows a picture and a caption while something is awaited. The picture is chosen once in
 * created(), the caption is set in init() from the opener's data, and destroy() lets the picture
 * go again. No button is bound here, so the dialog gives no answer of its own.
 */
#include "game/view/dialogs/ProgressModalDialog.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/gui/ProgressModalDialogData.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

void ProgressModalDialog::describe(ClassBuilder<ProgressModalDialog>& c) {
    c.base<BaseViewController>()
        .inject(&ProgressModalDialog::contentResourceService)
        .view(&ProgressModalDialog::_view, "progressScreenView_xml")
        .component(&ProgressModalDialog::imgItem, "imgItem")
        .component(&ProgressModalDialog::lblCaptionText, "lblCaptionText");
}

void ProgressModalDialog::created() {
    BaseViewController::created();
    // Both a missing service and a texture that is not there yet end as null, so one check below
    // covers the two cases.
    const auto loading = contentResourceService ? contentResourceService->getLoadingTexture() : nullptr;
    if (loading) {
        imgItem->setSkin(_uiFactory->framework()->textureFrom(loading));
    } else {
        // Until the shared graphics have loaded, the package's own clock stands for the wait.
        imgItem->setSkin(_uiFactory->getTexture(FALLBACK_PICTURE));
    }
}

void ProgressModalDialog::init() {
    BaseViewController::init();
    // Data of another type, or none, gives null here and selects DEFAULT_CAPTION.
    const auto custom = as<ProgressModalDialogData>(data());
    lblCaptionText->setText(StaticContext::getLocalization()->getString(custom ? custom->customLoca : DEFAULT_CAPTION));
}

void ProgressModalDialog::destroy() {
    imgItem->setSkin(nullptr);
    BaseViewController::destroy();
}

} // namespace duzeva::game
