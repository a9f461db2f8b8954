/*
 * Ties the controls of one send button together: a press on btnSend goes out again as
 * _onButtonClicked, and the setters keep the warning and the info group in step with the button's
 * state and text. The background picture is held through the resource service, so a load is
 * matched by a release in clear or in the next setBackgroundImage.
 */
#include "game/view/trains/assembly/send/CYButtonCompositeViewZentile.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {
void CYButtonCompositeViewZentile::describe(ClassBuilder<CYButtonCompositeViewZentile>& c) {
    using T = CYButtonCompositeViewZentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_sendbuttons.CYButtonCompositeViewZentile")
        .component(&T::btnSend, "btnSend")
        .component(&T::lblInfo, "lblInfo")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::grpInfo, "grpInfo")
        .component(&T::imgSendWarning, "imgSendWarning");
}

CYButtonCompositeViewZentile::CYButtonCompositeViewZentile(const ui::ComponentsMap& componentsMap) {
    ui::ViewFactory::mapComponents(this, componentsMap);
    // Stays attached until unbindAll in dispose.
    btnSend->onTriggered().add(bound(this, &CYButtonCompositeViewZentile::onButtonClickedTriggered));
}

void CYButtonCompositeViewZentile::onButtonClickedTriggered() {
    _onButtonClicked.dispatch();
}

void CYButtonCompositeViewZentile::setBackgroundImage(const std::string& textureName) {
    // Releases the earlier picture before loading the next. Without the resources the background
    // is left as it is.
    if (const auto content = YardSupport::resources()) {
        content->releaseSkin(imgBackground);
        content->loadSkinGui(imgBackground, textureName);
    }
}

void CYButtonCompositeViewZentile::clear() {
    if (const auto content = YardSupport::resources()) {
        content->releaseSkin(imgBackground);
    }
}

// Cuts both directions, the listeners of this object and its own handler on btnSend. The picture
// is not released here; that takes clear.
void CYButtonCompositeViewZentile::dispose() {
    _onButtonClicked.removeAll();
    unbindAll();
}

void CYButtonCompositeViewZentile::setTextButton(const std::string& text) {
    btnSend->setText(text);
}

void CYButtonCompositeViewZentile::setTextInfo(const std::string& text) {
    lblInfo->setText(text);
    grpInfo->setVisible(!text.empty());
}

void CYButtonCompositeViewZentile::setEnabled(bool value) {
    btnSend->setEnabled(value);
    // Reads the state back from the button, so the warning follows what the button really shows.
    imgSendWarning->setVisible(!btnSend->enabled());
}

} // namespace duzeva::game
