/*
 * Fills the storage header and turns its buttons into an event and a signal. `created` has to run
 * first, because it binds the labels and buttons to the controls of the host view. After that,
 * `updateStorageData` sets the look, the owner and the capacity, and `setCategoryCaption` the
 * category texts.
 */
#include "game/view/storage/StorageHeaderController.h"

#include "game/model/shop/ShopEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/storage/StorageScreenDTO.h"
#include "game/view/widgets/CategoryCaption.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

constexpr const char* TEXT = "text";

} // namespace

void StorageHeaderController::describe(ClassBuilder<StorageHeaderController>& c) {
    using T = StorageHeaderController;
    // The names given as optional may be absent from a layout. The two capacity labels and
    // `btnClose` are not among them, and the code below uses those without a null check.
    c.base<BaseViewController>()
        .component(&T::lblCaption, "lblCaption")
        .component(&T::lblCaptionCategory, "lblCaptionCategory")
        .component(&T::lblCaptionCategorySlash, "lblCaptionCategorySlash")
        .component(&T::lblCaptionSubCategory, "lblCaptionSubCategory")
        .component(&T::lblCapacity, "lblCapacity")
        .component(&T::lblCapacityRed, "lblCapacityRed")
        .component(&T::btnBuyMoreStorage, "btnBuyMoreStorage")
        .component(&T::btnClose, "btnClose")
        .extension(OptionalControls{{"lblCaption", "lblCaptionCategory", "lblCaptionCategorySlash",
                                     "lblCaptionSubCategory", "btnBuyMoreStorage"}});
}

StorageHeaderController::StorageHeaderController(ui::View* view) : _hostView(view) {}

void StorageHeaderController::created() {
    BaseViewController::created();
    // The controls belong to the screen's view, so they are mapped from it here. The handlers can
    // be added only afterwards, as the button fields are filled by this call.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    if (btnBuyMoreStorage) {
        btnBuyMoreStorage->onTriggered().add(bound(this, &StorageHeaderController::onBuyMoreStorage));
    }
    btnClose->onTriggered().add(bound(this, &StorageHeaderController::onBtnCloseTriggered));
}

void StorageHeaderController::setCategoryCaption(const std::string& main, const std::optional<std::string>& sub) {
    showCategoryCaption(lblCaptionCategory, lblCaptionCategorySlash, lblCaptionSubCategory, main, sub);
}

void StorageHeaderController::updateStorageData(const StorageScreenDTO& data) {
    // The look comes first: a state brings its own templates, and the texts are filled from those. Switched after
    // them, the state would put its bare template ("Storage of %s") over the filled caption.
    _hostView->setCurrentState(data.isPlayer ? ui::View::DEFAULT_STATE_NAME : CONTRACTOR_STATE);
    // The caption is optional, so a layout without it still gets its capacity texts.
    if (lblCaption) {
        _hostView->updateLocalizedProperty(lblCaption.object(), TEXT, {Value(data.storageOwnerName)});
    }
    // Both capacity labels get the same two numbers, used first and total second; only their
    // visibility differs.
    const std::vector<Value> capacity{Value(std::to_string(data.capacityUsed)), Value(std::to_string(data.capacity))};
    _hostView->updateLocalizedProperty(lblCapacity.object(), TEXT, capacity);
    // The two conditions are opposites, so exactly one label shows. A full storage, 50 of 50,
    // still has the normal one; 51 of 50 switches to the red one.
    lblCapacity->setVisible(data.capacity >= data.capacityUsed);
    _hostView->updateLocalizedProperty(lblCapacityRed.object(), TEXT, capacity);
    lblCapacityRed->setVisible(data.capacity < data.capacityUsed);
}

void StorageHeaderController::onBuyMoreStorage() {
    // Only asks for the shop to open at the storage extensions; nothing is bought here.
    dispatch(make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, STORAGE_EXTENSION_TYPE));
}

void StorageHeaderController::onBtnCloseTriggered() {
    // The header does not close anything itself: whoever listens to `onCloseViewTrigger` does
    // that.
    _onCloseViewTrigger.dispatch();
}

} // namespace duzeva::game
