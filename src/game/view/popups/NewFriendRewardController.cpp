/*
 * Lists the materials in a NewFriendRewardDTO, one row each, and closes on either button. created
 * gives the list its row class and passes the popup as context; init turns the collection into
 * NewFriendRewardItemDTO rows. Each row waits until it has both its item and its context before it
 * draws, and lets go of its icon when destroyed.
 */
#include "game/view/popups/NewFriendRewardController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void NewFriendRewardController::describe(ClassBuilder<NewFriendRewardController>& c) {
    c.base<BaseViewController>()
        .view(&NewFriendRewardController::_view, "newFriendView_xml")
        .component(&NewFriendRewardController::btnClose, "btnClose")
        .component(&NewFriendRewardController::btnCollect, "btnCollect")
        .component(&NewFriendRewardController::listNewFriendItems, "listNewFriendItems");
}

void NewFriendRewardController::created() {
    BaseViewController::created();
    // Collecting and closing share one handler, as neither does more than close the popup.
    btnClose->onTriggered().add(bound(this, &NewFriendRewardController::onCloseButton));
    btnCollect->onTriggered().add(bound(this, &NewFriendRewardController::onCloseButton));
    listNewFriendItems->setDataProvider(ui::ListProvider::createFrom(std::vector<Ref<NewFriendRewardItemDTO>>{}));
    listNewFriendItems->setRendererContext(Value(static_cast<const Object*>(this)));
    listNewFriendItems->setControlClass(&classOf<NewFriendRewardViewController>());
}

void NewFriendRewardController::init() {
    BaseViewController::init();
    std::vector<Ref<NewFriendRewardItemDTO>> rows;
    const auto reward = as<NewFriendRewardDTO>(data());
    // Other data, or a reward without a collection, leaves rows empty, and the empty provider set
    // below clears what an earlier showing listed.
    if (reward && reward->materialsCollection) {
        const auto definitions = StaticContext::getDefinitions();
        for (const std::string& id : reward->materialsCollection->getMaterialIds()) {
            // The id goes along with the definition because the row needs it for the icon, and for
            // the caption when no definition is found.
            rows.push_back(make<NewFriendRewardItemDTO>(definitions->get<MaterialDefinition>(id), id,
                                                        reward->materialsCollection->getMaterialAmount(id)));
        }
    }
    listNewFriendItems->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
}

void NewFriendRewardController::onCloseButton() {
    // Does nothing when there is no responder to close through.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void NewFriendRewardController::destroy() {
    BaseViewController::destroy();
}

void NewFriendRewardViewController::describe(ClassBuilder<NewFriendRewardViewController>& c) {
    c.base<ui::BaseListController>()
        .component(&NewFriendRewardViewController::lblCaption, "lblCaption")
        .component(&NewFriendRewardViewController::imgItem, "imgItem")
        .component(&NewFriendRewardViewController::lblAmount, "lblAmount");
}

// Keeps the popup weakly, so a row does not hold it alive. A context that is not an object counts
// as none, and show then draws nothing.
void NewFriendRewardViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    _viewContext = context.isObject() ? as<IViewControllerDelegate>(context.asObject()) : nullptr;
    show();
}

// Maps the labels and the image but does not draw, so the view has to be set before the later of
// item and context; otherwise show finds null controls and is not called again.
void NewFriendRewardViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void NewFriendRewardViewController::setData(const Value& data) {
    BaseListController::setData(data);
    _item = data.isObject() ? as<NewFriendRewardItemDTO>(data.asObject()) : nullptr;
    show();
}

// A list may hand a row its item before its context, so the row draws whenever both have come.
void NewFriendRewardViewController::show() {
    // Takes a strong reference for the length of the drawing; it is null once the popup is gone,
    // and the row is then left as it is.
    const Ref<IViewControllerDelegate> popup = _viewContext.get();
    if (!_item || !popup || !lblCaption || !imgItem || !lblAmount) {
        return;
    }
    // A material without a definition shows its raw id as its name.
    lblCaption->setText(_item->materialDef
                            ? StaticContext::getLocalization()->getString(_item->materialDef->nameLocaKey())
                            : _item->materialId);
    loadRewardIcon(imgItem, popup.get(), _item->materialId);
    lblAmount->setText(core::NumberFormatUtil::toInteger(_item->amount));
}

void NewFriendRewardViewController::destroy() {
    // The icon was loaded by show, so the row gives it back before the base class takes the row
    // apart.
    releaseSkinOf(imgItem);
    BaseListController::destroy();
}

} // namespace duzeva::game
