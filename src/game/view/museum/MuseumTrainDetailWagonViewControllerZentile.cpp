/*
 * Fills one list tile with a train part's name, tier skins and thumbnail. The part and the
 * screen's delegate arrive through separate setters in either order, and whichever comes second
 * triggers the drawing. The view has to be mapped before that, because drawing writes straight
 * into its controls. The delegate's deinited signal and the tile's own destruction both release
 * the thumbnail.
 */
#include "game/view/museum/MuseumTrainDetailWagonViewControllerZentile.h"

#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MuseumTrainDetailWagonViewControllerZentile::describe(
    ClassBuilder<MuseumTrainDetailWagonViewControllerZentile>& c) {
    using T = MuseumTrainDetailWagonViewControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::imgHeader, "imgHeader")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::lblCaption, "lblCaption")
        .component(&T::imgItem, "imgItem");
}

void MuseumTrainDetailWagonViewControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

// Listens to one delegate at a time: when the tile moves to another, the old delegate's signal is
// dropped first, so its closing no longer releases this tile's picture.
void MuseumTrainDetailWagonViewControllerZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IViewControllerDelegate>(context.asObject());
    if (const auto previous = _viewContext.lock(); previous && previous != delegate) {
        previous->onDeinitedSignal().remove(bound(this, &MuseumTrainDetailWagonViewControllerZentile::deinit));
    }
    _viewContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &MuseumTrainDetailWagonViewControllerZentile::deinit));
    if (_item) {
        show();
    }
}

// Data that is no train part leaves the previous item and its drawing as they were.
void MuseumTrainDetailWagonViewControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto part = data.isObject() ? as<TrainPartDefinition>(data.asObject()) : nullptr;
    if (!part) {
        return;
    }
    _item = part;
    if (_viewContext.get()) {
        show();
    }
}

// Needs both the item and a live delegate, which the two setters check before calling, since
// neither is tested here. Without localization the caption falls back to the raw key.
void MuseumTrainDetailWagonViewControllerZentile::show() {
    const auto localization = StaticContext::getLocalization();
    std::string caption = localization ? localization->getString(_item->nameLocaKey()) : _item->nameLocaKey();
    if (Config::SHOW_IDS) {
        caption += " (" + _item->id() + ")";
    }
    lblCaption->setText(caption);
    ui::UIFactory* factory = _viewContext.lock()->uiFactory();
    imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(factory, _item));
    imgBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, _item));
    if (const auto images = contentResources()) {
        images->loadSkinThumb(imgItem, _item);
    }
}

void MuseumTrainDetailWagonViewControllerZentile::deinit() {
    if (const auto images = contentResources()) {
        images->releaseSkin(imgItem);
    }
}

// The thumbnail is released first, whether or not the delegate still exists; the delegate is only
// held weakly, so it may already be gone.
void MuseumTrainDetailWagonViewControllerZentile::destroy() {
    deinit();
    if (const auto delegate = _viewContext.lock()) {
        delegate->onDeinitedSignal().remove(bound(this, &MuseumTrainDetailWagonViewControllerZentile::deinit));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
