/*
 * Fills a nested view with one event's material: the texts, the icon, the player's amount and the
 * time left. The constructor builds the view, onConstructed maps its controls to the fields, and
 * update, which writes through those fields, can follow only then. The definition that update
 * stores is the one the info button hands to the dialog. Nothing here runs a timer, so the
 * countdown moves only when update is called.
 */
#include "game/view/materials/EventMaterialView.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/BaseViewController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duzeva::game {

void EventMaterialView::describe(ClassBuilder<EventMaterialView>& c) {
    c.inject(&EventMaterialView::guiService)
        .inject(&EventMaterialView::materialsModel)
        .inject(&EventMaterialView::localization)
        .inject(&EventMaterialView::timeService)
        .component(&EventMaterialView::lblEventName, "lblEventName")
        .component(&EventMaterialView::lblCountdown, "lblCountdown")
        .component(&EventMaterialView::imgMaterial, "imgMaterial")
        .component(&EventMaterialView::lblMaterialName, "lblMaterialName")
        .component(&EventMaterialView::lblMaterialCount, "lblMaterialCount")
        .component(&EventMaterialView::btnInfo, "btnInfo");
}

EventMaterialView::EventMaterialView(BaseViewController* screen)
    : _nestedView(screen->uiFactory()->generateView("materialsEventMaterial_renderer")),
      _uiFactory(screen->uiFactory()) {}

void EventMaterialView::onConstructed() {
    ui::ViewFactory::mapComponents(this, _nestedView->componentsMap());
    btnInfo->onTriggered().add(bound(this, &EventMaterialView::onBtnInfoTriggered));
}

void EventMaterialView::update(MaterialDefinition* definition) {
    // The two names are looked up again only when the id differs; the icon, the amount and the
    // countdown below are refreshed on every call. A new definition object with the same id does
    // not replace the stored one.
    if (!_materialDef || _materialDef->id() != definition->id()) {
        _materialDef = definition;
        lblEventName->setText(localization->getString(definition->eventNameLocaKey()));
        lblMaterialName->setText(localization->getString(definition->nameLocaKey()));
    }
    MaterialIcons::show(imgMaterial, _uiFactory, definition->id(), false);
    lblMaterialCount->setText(
        core::NumberFormatUtil::toInteger(materialsModel->getMaterialAmount(ObjectType::PLAYER, definition->id())));
    // An event that ends further off than a count of seconds holds shows as ending at that count's end.
    const double secondsLeft = std::clamp(std::floor((definition->endTime() - timeService->currentServerTime()) / 1000),
                                          0.0, static_cast<double>(std::numeric_limits<int>::max()));
    // The times are in milliseconds: 10,900 ms left gives 10 seconds, and 500 ms past the end
    // gives floor(-0.5) = -1, which the clamp raises to 0.
    lblCountdown->setText(TimeFormatUtil::formattedEndsInTime(static_cast<int>(secondsLeft)));
}

void EventMaterialView::onBtnInfoTriggered() {
    // Until the first update there is no definition, and a press does nothing.
    if (_materialDef) {
        guiService->showNewDialog(DialogId::EVENT_MATERIAL_INFO, make<EventMaterialsInfoDialogViewData>(_materialDef));
    }
}

void EventMaterialView::destroy() {
    _materialDef = nullptr;
    // The handler has to come off while the view still exists. Clearing the view afterwards makes
    // a second call skip this block.
    if (_nestedView) {
        btnInfo->onTriggered().remove(bound(this, &EventMaterialView::onBtnInfoTriggered));
        _nestedView->dispose();
        _nestedView = nullptr;
    }
    unbindAll();
}

} // namespace duzeva::game
