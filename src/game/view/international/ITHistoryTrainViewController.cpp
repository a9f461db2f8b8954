/*
 * Draws one row of the train history from two inputs that may arrive in either order: the list's
 * context and an entry. The view has to come before both, because the context step measures and
 * fills controls that the view supplies. Once context and entry are present, show() repaints the
 * whole row, clearing the earlier train and material rows first. The context's deinit signal
 * empties the row but keeps its renderer and row factory for the next use, while destroy() gives
 * those up as well.
 */
#include "game/view/international/ITHistoryTrainViewController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/IFriendData.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/services/content/AvatarHelper.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

/// With more materials than this, the row has no room left for the experience.
constexpr std::size_t MAX_MATERIALS_WITH_XP = 3;

} // namespace

// No view is named here: the row is handed one in setView(), which looks its controls up by the
// names below. A name that differs from the view's own would leave that field without its control.
void ITHistoryTrainViewController::describe(ClassBuilder<ITHistoryTrainViewController>& c) {
    using T = ITHistoryTrainViewController;
    c.base<ui::BaseListController>()
        .component(&T::imgBackground, "imgBackground")
        .component(&T::imgPicture, "imgPicture")
        .component(&T::btnRightArrow, "btnRightArrow")
        .component(&T::btnLeftArrow, "btnLeftArrow")
        .component(&T::scTrainPreview, "scTrainPreview")
        .component(&T::scHistoryDetails, "scHistoryDetails")
        .component(&T::lblName, "lblName")
        .component(&T::lblDateNumber, "lblDateNumber")
        .component(&T::lgMaterials, "lgMaterials");
}

void ITHistoryTrainViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the control fields, so it has to run before the arrows are used below.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // Both arrows share one handler, since only one of them is visible at a time and a press just
    // flips the state.
    btnRightArrow->onTriggered().add(bound(this, &ITHistoryTrainViewController::onArrowTrigger));
    btnLeftArrow->onTriggered().add(bound(this, &ITHistoryTrainViewController::onArrowTrigger));
}

// Needs the controls from setView(), and a context object that is an IViewControllerDelegate,
// which supplies the UI factory and the deinit signal.
void ITHistoryTrainViewController::setContext(const Value& context) {
    const auto delegate = cast<IViewControllerDelegate>(context.asObject());
    // Handing over the same context again changes nothing; going on would add a second renderer to
    // the preview.
    if (_listContext.get() == delegate.get()) {
        return;
    }
    BaseListController::setContext(context);
    _listContext = delegate;
    // The row can outlive one showing of the screen, so it empties itself on this signal rather
    // than waiting for destroy().
    delegate->onDeinitedSignal().add(bound(this, &ITHistoryTrainViewController::deinit));
    _trainRenderer = make<Train2DModelRenderer>(delegate->uiFactory());
    _trainRenderer->setUseOffset(true);
    _trainRenderer->setWidth(scTrainPreview->width());
    _trainRenderer->setHeight(scTrainPreview->height());
    _trainRenderer->setScale(TRAIN_SCALE);
    scTrainPreview->addChild(_trainRenderer);
    // The factory builds its rows into lgMaterials, so clearing the factory is what empties that
    // list.
    _materialsFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(delegate->uiFactory(), lgMaterials));
    // The list may hand over an entry before its context.
    if (_entry) {
        show();
    }
}

void ITHistoryTrainViewController::setData(const Value& data) {
    const Ref<TrainHistoryDTO> entry = as<TrainHistoryDTO>(data.asObject());
    // Entries are compared by reference, so the same object is not drawn twice. A changed entry
    // has to come as a new object to be shown.
    if (entry && entry == _entry) {
        return;
    }
    BaseListController::setData(data);
    _entry = entry;
    // Without a context there is no UI factory to draw with; the entry is kept and setContext()
    // draws it later.
    if (_entry && _listContext.get()) {
        show();
    }
}

// Callers check that both _entry and the context are set, as neither is checked again here.
void ITHistoryTrainViewController::show() {
    ui::UIFactory* factory = _listContext.get()->uiFactory();
    const TrainHistoryDTO& entry = *_entry;
    IResourcesContext* resourcesContext = contentResources();
    if (entry.sender && resourcesContext) {
        resourcesContext->loadAvatarSkin(imgPicture, entry.sender.get(), AvatarHelper::MAX_SIZE,
                                         AvatarHelper::MAX_SIZE);
    } else {
        // Lets go of the avatar that an earlier entry may have loaded into this control before the
        // fixed texture takes its place.
        releasePicture();
        imgPicture->setSkin(factory->getTexture(UNKNOWN_SENDER_TEXTURE));
    }

    _trainRenderer->clear();
    // The width is rounded up to whole units, so a preview 120.4 wide passes 121 and the train is
    // not given less than the preview's width.
    _trainRenderer->setTrain(entry.trainDescriptor.get(), static_cast<int>(std::ceil(scTrainPreview->width())));

    if (entry.sender) {
        lblName->setText(entry.sender->fullName());
    } else {
        const auto localization = StaticContext::getLocalization();
        lblName->setText(localization ? localization->getString("Unknown") : "Unknown");
    }
    lblDateNumber->setText(entry.fromDate);

    // A reused row still holds the materials of its last entry, and showMaterials() only adds.
    _materialsFactory->clear();
    // An entry without a train descriptor gives a null locomotive, and the background is then
    // chosen from null.
    const Definition* locomotive = entry.trainDescriptor ? entry.trainDescriptor->getLocoDefinition().get() : nullptr;
    imgBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, locomotive));
    showMaterials();

    _detailOpened = true;
    updateMenu();
}

// Adds one row for each material, then one for experience if it fits. Three materials and 50
// experience give four rows; four materials and 50 experience also give four, with the experience
// left out. An entry without a load adds none.
void ITHistoryTrainViewController::showMaterials() {
    if (!_entry->totalLoad) {
        return;
    }
    ui::UIFactory* factory = _listContext.get()->uiFactory();
    const MaterialsAndXpLoad& load = *_entry->totalLoad;
    const std::vector<std::string> ids = load.getMaterialIds();
    for (const std::string& materialId : ids) {
        const auto row =
            _materialsFactory->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT,
                                      {{Value(core::NumberFormatUtil::toInteger(load.getMaterialAmount(materialId)))}});
        AttributeRowFormats::loadMaterialIcon(*row, factory, materialId);
    }
    if (ids.size() > MAX_MATERIALS_WITH_XP || load.xp() <= 0) {
        return;
    }
    _materialsFactory
        ->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT,
                 {{Value(core::NumberFormatUtil::toInteger(load.xp()))}})
        ->setIcon(MaterialIcons::getTextureId(ObjectType::XP, true));
}

void ITHistoryTrainViewController::onArrowTrigger() {
    _detailOpened = !_detailOpened;
    updateMenu();
}

// The one place where the state reaches the controls: the left arrow shows with the detail out,
// the right arrow with it folded in.
void ITHistoryTrainViewController::updateMenu() {
    btnRightArrow->setVisible(!_detailOpened);
    btnLeftArrow->setVisible(_detailOpened);
    scHistoryDetails->setVisible(_detailOpened);
}

// The avatar was loaded through the resources context, so it is released there too; with no such
// context the skin is simply taken off.
void ITHistoryTrainViewController::releasePicture() {
    if (IResourcesContext* resourcesContext = contentResources()) {
        resourcesContext->releaseSkin(imgPicture);
    } else {
        imgPicture->setSkin(nullptr);
    }
}

// Dropping the entry matters for more than memory: setData() skips an entry that the row still
// holds, so keeping it would leave the emptied row blank when the same entry returns.
void ITHistoryTrainViewController::deinit() {
    if (imgPicture) {
        releasePicture();
    }
    if (_trainRenderer) {
        _trainRenderer->clear();
    }
    if (_materialsFactory) {
        _materialsFactory->clear();
    }
    // The rows are drawn again from their entries when the screen opens next.
    _entry = nullptr;
}

// Can run at any stage of the row's setup, hence the check on each member. The base class goes
// last, after the controls have been used for the final time.
void ITHistoryTrainViewController::destroy() {
    if (const auto delegate = _listContext.get()) {
        delegate->onDeinitedSignal().remove(bound(this, &ITHistoryTrainViewController::deinit));
    }
    if (imgPicture) {
        releasePicture();
    }
    if (_trainRenderer) {
        _trainRenderer->dispose();
        _trainRenderer = nullptr;
    }
    if (_materialsFactory) {
        _materialsFactory->destroy();
        _materialsFactory = nullptr;
    }
    if (btnRightArrow) {
        btnRightArrow->onTriggered().remove(bound(this, &ITHistoryTrainViewController::onArrowTrigger));
    }
    if (btnLeftArrow) {
        btnLeftArrow->onTriggered().remove(bound(this, &ITHistoryTrainViewController::onArrowTrigger));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
