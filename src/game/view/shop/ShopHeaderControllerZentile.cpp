/*
 * Fills and wires a bar whose controls already exist inside a host view, so they are mapped from
 * that view's components. created() hooks up the buttons, init() takes the shop's configuration
 * and starts listening for material changes, and deinit() stops listening. A material change
 * rewrites the gold and gem amounts and then moves on to the event slots, which are filled only
 * while setCategory() has switched them on. Presses leave the bar as context events, as a dialog
 * or through the close signal.
 */
#include "game/view/shop/ShopHeaderControllerZentile.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/player/GameComponents.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/CategoryCaption.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// The arrays below pair group, button and icon by index, so this has to match the number of event
// controls that the class declares.
constexpr int EVENT_SLOTS = 3;

// Gives back the key itself when there is no localization, so a label shows the key instead of
// staying blank.
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace

void ShopHeaderControllerZentile::describe(ClassBuilder<ShopHeaderControllerZentile>& c) {
    using T = ShopHeaderControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::materialsModel)
        .inject(&T::guiService)
        .component(&T::lblCaptionCategory, "lblCaptionCategory")
        .component(&T::lblCaptionCategorySlash, "lblCaptionCategorySlash")
        .component(&T::lblCaptionSubCategory, "lblCaptionSubCategory")
        .component(&T::btnClose, "btnClose")
        .component(&T::grpEventMaterial1, "grpEventMaterial1")
        .component(&T::grpEventMaterial2, "grpEventMaterial2")
        .component(&T::grpEventMaterial3, "grpEventMaterial3")
        .component(&T::btnEventMaterial1, "btnEventMaterial1")
        .component(&T::btnEventMaterial2, "btnEventMaterial2")
        .component(&T::btnEventMaterial3, "btnEventMaterial3")
        .component(&T::imgEventMaterial1, "imgEventMaterial1")
        .component(&T::imgEventMaterial2, "imgEventMaterial2")
        .component(&T::imgEventMaterial3, "imgEventMaterial3")
        .component(&T::btnGems, "btnGems")
        .component(&T::btnGold, "btnGold")
        .component(&T::btnMaterials, "btnMaterials");
}

ShopHeaderControllerZentile::ShopHeaderControllerZentile(ui::View* hostView) : _hostView(hostView) {}

void ShopHeaderControllerZentile::created() {
    BaseViewController::created();
    // The control fields are filled here from the host view, so nothing may use them earlier.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    const std::array<Ref<ui::Button>, EVENT_SLOTS> buttons = {btnEventMaterial1, btnEventMaterial2, btnEventMaterial3};
    for (int slot = 0; slot < EVENT_SLOTS; ++slot) {
        if (buttons[slot]) {
            // `slot` is captured by value, so each button keeps its own index after the loop has
            // ended.
            buttons[slot]->onTriggered().add(bound(this, [this, slot] { onEventMaterialTriggered(slot); }));
        }
    }
    // Used without a null check, unlike the buttons around it: a host view must have a close
    // button, while it may leave out the gems, the materials and the event slots.
    btnClose->onTriggered().add(bound(this, &ShopHeaderControllerZentile::onBtnCloseTriggered));
    if (btnMaterials) {
        btnMaterials->onTriggered().add(bound(this, &ShopHeaderControllerZentile::onMaterialsTriggered));
    }
    if (btnGems) {
        btnGems->onTriggered().add(bound(this, &ShopHeaderControllerZentile::onGemsTriggered));
        // The cast gives null for a missing tooltip as well as for one that holds no text, and
        // both are left alone.
        if (const auto tooltip = as<ui::IHaveText>(btnGems->tooltip())) {
            tooltip->setText(text("GGB09") + "\n" + text("GGB10"));
        }
    }
    if (!ui::ViewFactory::isMobile() && btnMaterials && GameComponents::instance) {
        GameComponents::instance->updateButtonZentile(GameComponents::MATERIALS, btnMaterials, true);
    }
}

void ShopHeaderControllerZentile::init() {
    BaseViewController::init();
    // Data of another type leaves the configuration as it was. Until one has come,
    // onMaterialsUpdated() returns early and the amounts keep what the view gave them.
    if (const auto config = as<ShopViewConfig>(data())) {
        _configData = config;
    }
    // Shows the current amounts at once, since the listener below hears only of later changes. The
    // handler doesn't read its event, so null will do.
    onMaterialsUpdated(nullptr);
    addContextListener(MaterialsModelEvent::MATERIALS_UPDATED,
                       bound(this, &ShopHeaderControllerZentile::onMaterialsUpdated));
}

void ShopHeaderControllerZentile::deinit() {
    // Mirrors the registration in init(), with the same event and the same handler.
    removeContextListener(MaterialsModelEvent::MATERIALS_UPDATED,
                          bound(this, &ShopHeaderControllerZentile::onMaterialsUpdated));
    BaseViewController::deinit();
}

void ShopHeaderControllerZentile::setCategory(const std::string& main, const std::optional<std::string>& sub,
                                              bool showEventMaterial) {
    // Cleared on every call: if it stayed set after leaving an event's sub-category, the next
    // material change would bring the event slots back beside the gold.
    _updateEventMaterials = false;
    showCategoryCaption(lblCaptionCategory, lblCaptionCategorySlash, lblCaptionSubCategory, main, sub);
    // A bar without a gold button has nothing to swap, so it changes its caption only and the
    // event slots stay switched off.
    if (!btnGold) {
        return;
    }
    if (showEventMaterial) {
        btnGold->setVisible(false);
        if (btnMaterials) {
            btnMaterials->setVisible(false);
        }
        _updateEventMaterials = true;
        // Fills the slots right away instead of waiting for the next material change. The flag has
        // to be set first, as the method returns at once without it.
        onEventMaterialsUpdated();
        return;
    }
    btnGold->setVisible(true);
    if (btnMaterials) {
        btnMaterials->setVisible(true);
    }
    for (const auto& group : {grpEventMaterial1, grpEventMaterial2, grpEventMaterial3}) {
        if (group) {
            group->setVisible(false);
        }
    }
}

void ShopHeaderControllerZentile::onMaterialsUpdated(MaterialsModelEvent* /*event*/) {
    // The gold amount needs the owner's id from the configuration, so neither gold nor gems are
    // written before there is one.
    if (!_configData) {
        return;
    }
    // Gold is the shop owner's; gems are always the player's own.
    if (btnGold) {
        btnGold->setText(core::NumberFormatUtil::toInteger(
            materialsModel->getMaterialAmount(_configData->ownerId(), MaterialId::GOLD)));
    }
    if (btnGems) {
        btnGems->setText(
            core::NumberFormatUtil::toInteger(materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::GEM)));
    }
    // Called on each change, whatever category is shown; the flag tested there decides whether the
    // slots are touched.
    onEventMaterialsUpdated();
}

void ShopHeaderControllerZentile::onEventMaterialsUpdated() {
    if (!_updateEventMaterials) {
        return;
    }
    const auto defs = materialsModel->getActiveEventMaterialDefs();
    const std::array<Ref<ui::IBaseControl>, EVENT_SLOTS> groups = {grpEventMaterial1, grpEventMaterial2,
                                                                   grpEventMaterial3};
    const std::array<Ref<ui::Button>, EVENT_SLOTS> buttons = {btnEventMaterial1, btnEventMaterial2, btnEventMaterial3};
    const std::array<Ref<ui::IHaveSkin>, EVENT_SLOTS> icons = {imgEventMaterial1, imgEventMaterial2, imgEventMaterial3};
    const auto content = StaticContext::getContentResourceService();
    for (int slot = 0; slot < EVENT_SLOTS; ++slot) {
        // The group stands for the whole slot: without it the slot's button and icon are skipped
        // too.
        if (!groups[slot]) {
            continue;
        }
        // Active events fill the slots from the left. With two events, slots 0 and 1 show and slot
        // 2 is hidden, because 2 >= 2; with four events, the fourth has no slot.
        if (slot >= static_cast<int>(defs.size())) {
            groups[slot]->setVisible(false);
            continue;
        }
        groups[slot]->setVisible(true);
        if (buttons[slot]) {
            buttons[slot]->setText(core::NumberFormatUtil::toInteger(
                materialsModel->getMaterialAmount(ObjectType::PLAYER, defs[slot]->id())));
        }
        if (icons[slot] && content) {
            content->resourcesContext()->loadMaterialIcon(icons[slot], uiFactory(), defs[slot]->id(), false);
        }
    }
}

// A press on a slot whose event has ended since the last update is ignored.
void ShopHeaderControllerZentile::onEventMaterialTriggered(int slot) {
    // The list is fetched again at the press, and `slot` is an index into this fresh list.
    const auto defs = materialsModel->getActiveEventMaterialDefs();
    if (slot >= static_cast<int>(defs.size())) {
        return;
    }
    guiService->showNewDialog(DialogId::EVENT_MATERIAL_INFO, make<EventMaterialsInfoDialogViewData>(defs[slot]));
}

void ShopHeaderControllerZentile::onMaterialsTriggered() {
    // The materials belong to the shop's owner, so the owner's id goes along; it is empty while
    // there is no configuration.
    dispatch(make<ShopEvent>(ShopEvent::REQUESTED_MATERIALS_OPEN, "", _configData ? _configData->ownerId() : ""));
}

void ShopHeaderControllerZentile::onGemsTriggered() {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
}

void ShopHeaderControllerZentile::onBtnCloseTriggered() {
    // The bar only reports the press; closing is left to whoever listens to onCloseTrigger().
    _onCloseTrigger.dispatch();
}

} // namespace duzeva::game
