/*
 * Draws one era tile and reports a tap on it to the screen that holds the list. The tile is given
 * a view, the screen as its context and a MuseumCategoryItem as its data, and show then fills the
 * controls from that item. It listens to the screen's deinit signal to give its picture back, and
 * the next setData with an item loads a picture again. The screen is held weakly, so a tile does
 * not keep it alive.
 */
#include "game/view/museum/MuseumCategoryRendererControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/content/PictureDataIds.h"
#include "game/view/museum/IMuseumCategoryDelegate.h"
#include "game/view/museum/MuseumCategoryItem.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/NotificationButton.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

// An era added here also needs an entry in the three maps below: without one, show leaves the
// tile's picture or name as it was.
const std::vector<std::string> MuseumCategoryRendererControllerZentile::ERAS{
    LocomotiveEraId::STEAM, LocomotiveEraId::DIESEL, LocomotiveEraId::ELECTRIC, LocomotiveEraId::MAGLEV,
    LocomotiveEraId::HYPERLOOP};

const std::map<std::string, std::string> MuseumCategoryRendererControllerZentile::LOCA_KEYS{
    {LocomotiveEraId::STEAM, "MNT018"},  {LocomotiveEraId::DIESEL, "MNT019"},    {LocomotiveEraId::ELECTRIC, "MNT020"},
    {LocomotiveEraId::MAGLEV, "MNT021"}, {LocomotiveEraId::HYPERLOOP, "MNT083"},
};

const std::map<std::string, std::string> MuseumCategoryRendererControllerZentile::MOBILE_LOCA_KEYS{
    {LocomotiveEraId::STEAM, "MNT010"},  {LocomotiveEraId::DIESEL, "MNT011"},    {LocomotiveEraId::ELECTRIC, "MNT012"},
    {LocomotiveEraId::MAGLEV, "MNT013"}, {LocomotiveEraId::HYPERLOOP, "MNT082"},
};

const std::map<std::string, std::string> MuseumCategoryRendererControllerZentile::MUSEUM_ERA_ICON{
    {LocomotiveEraId::STEAM, PictureDataGuiId::MUSEUM_STEAM},
    {LocomotiveEraId::DIESEL, PictureDataGuiId::MUSEUM_DIESEL},
    {LocomotiveEraId::ELECTRIC, PictureDataGuiId::MUSEUM_ELECTRIC},
    {LocomotiveEraId::MAGLEV, PictureDataGuiId::MUSEUM_MAGLEV},
    {LocomotiveEraId::HYPERLOOP, PictureDataGuiId::MUSEUM_HYPERLOOP},
};

void MuseumCategoryRendererControllerZentile::describe(ClassBuilder<MuseumCategoryRendererControllerZentile>& c) {
    using T = MuseumCategoryRendererControllerZentile;
    // btnEra is mapped twice, once for its presses and once for the text on it, which shows the
    // count.
    c.base<ui::BaseListController>()
        .component(&T::btnEra, "btnEra")
        .component(&T::btnEraText, "btnEra")
        .component(&T::imgLocomotive, "imgLocomotive")
        .component(&T::lblEra, "lblEra");
}

void MuseumCategoryRendererControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the control fields from the view, so it has to come before btnEra is used.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnEra->onTriggered().add(bound(this, &MuseumCategoryRendererControllerZentile::onBtnEraTriggered));
}

void MuseumCategoryRendererControllerZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IMuseumCategoryDelegate>(context.asObject());
    // When the tile passes to another screen, the old one's signal is dropped, so that its deinit
    // no longer releases a picture shown for the new one.
    if (const auto previous = _listContext.lock(); previous && previous != delegate) {
        previous->onDeinitedSignal().remove(bound(this, &MuseumCategoryRendererControllerZentile::deinit));
    }
    _listContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &MuseumCategoryRendererControllerZentile::deinit));
}

void MuseumCategoryRendererControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    // Anything else, such as an empty slot, leaves the tile as it was.
    if (const auto item = data.isObject() ? as<MuseumCategoryItem>(data.asObject()) : nullptr) {
        _categoryItem = item;
        show();
    }
}

void MuseumCategoryRendererControllerZentile::show() {
    const std::string& era = _categoryItem->locomotiveEraId();
    if (const auto images = contentResources(); images && MUSEUM_ERA_ICON.contains(era)) {
        images->loadSkinGui(imgLocomotive, MUSEUM_ERA_ICON.at(era));
    }
    btnEraText->setText(std::to_string(_categoryItem->locoCount()));
    if (const auto badge = as<NotificationButton>(btnEra.get())) {
        badge->setNotificationMessageInt(_categoryItem->newLocoCount());
    }
    // Without a localization the key itself is shown, such as MNT018 for steam on a tablet or
    // MNT010 on a phone.
    const auto& keys = ui::ViewFactory::isMobile() ? MOBILE_LOCA_KEYS : LOCA_KEYS;
    const auto key = keys.find(era);
    const auto localization = StaticContext::getLocalization();
    if (key != keys.end()) {
        lblEra->setText(localization ? localization->getString(key->second) : key->second);
    }
}

// Gives back the picture and nothing else; the listeners stay, so the tile can be filled again
// when the screen reopens.
void MuseumCategoryRendererControllerZentile::deinit() {
    if (const auto images = contentResources()) {
        images->releaseSkin(imgLocomotive);
    }
}

void MuseumCategoryRendererControllerZentile::onBtnEraTriggered() {
    // The screen may be gone by now, and there is no era to report until setData has brought an
    // item.
    const auto delegate = _listContext.lock();
    if (delegate && _categoryItem) {
        delegate->onEraSelected(_categoryItem->locomotiveEraId());
    }
}

// Undoes setView and setContext. Each remove must name the same object and method as the matching
// add, and btnEra is null if no view was ever set.
void MuseumCategoryRendererControllerZentile::destroy() {
    deinit();
    if (btnEra) {
        btnEra->onTriggered().remove(bound(this, &MuseumCategoryRendererControllerZentile::onBtnEraTriggered));
    }
    if (const auto delegate = _listContext.lock()) {
        delegate->onDeinitedSignal().remove(bound(this, &MuseumCategoryRendererControllerZentile::deinit));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
