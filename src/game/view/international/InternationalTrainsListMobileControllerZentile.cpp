/*
 * Runs the receiver lists and the load on the phone. The receivers live in the screen's
 * receiversVector: a pick or a removal goes through selectRecipient or deselectRecipient, where
 * the base class handles it first, and the marks, the counter and the send button are then worked
 * out again from that vector. The filter bar chooses between the contractor list and one friends
 * list at a time. On the way to the load, changeScreenToSend sets up one button per material, and
 * updateMaterialSwitch puts the selected material alone into the slider list. created has to run
 * before that, since it fills the button vector.
 */
#include "game/view/international/InternationalTrainsListMobileControllerZentile.h"

#include "core/util/NumberFormatUtil.h"
#include "game/model/international/InternationalTrainItems.h"
#include "game/model/international/InternationalViewData.h"
#include "game/view/international/IInternationalTrainsScreen.h"
#include "game/view/international/LoadRenderers.h"
#include "game/view/international/ReceiverItemRenderers.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

namespace {

/// The index of each receiver among these rows, in receiver order, leaving out those not there.
std::vector<int> indexesOf(const std::vector<Ref<FriendItemDTO>>& receivers, const ui::ListProvider* rows) {
    std::vector<int> indexes;
    // updateFriendFilterHandler takes the provider off the friends list in contractors mode;
    // without rows there is no index to give.
    if (!rows) {
        return indexes;
    }
    for (const auto& receiver : receivers) {
        for (int i = 0; i < rows->length(); ++i) {
            // Items are matched by object and not by id, so this works only on rows that hold the
            // receivers' own objects. With rows A, B, C and receivers C, A the result is 2, 0.
            if (rows->getItemAt(i).asObject() == receiver.get()) {
                indexes.push_back(i);
                break;
            }
        }
    }
    return indexes;
}

} // namespace

void InternationalTrainsListMobileControllerZentile::describe(
    ClassBuilder<InternationalTrainsListMobileControllerZentile>& c) {
    using T = InternationalTrainsListMobileControllerZentile;
    c.base<InternationalTrainsListControllerZentile>()
        .component(&T::btnContractors, "btnContractors")
        .component(&T::btnSendTrain, "btnSendTrain")
        .component(&T::lblRecipients, "lblRecipients")
        .component(&T::btnFirstMaterial, "btnFirstMaterial")
        .component(&T::btnSecondMaterial, "btnSecondMaterial")
        .component(&T::btnThirdMaterial, "btnThirdMaterial")
        .component(&T::btnFourthMaterial, "btnFourthMaterial");
}

InternationalTrainsListMobileControllerZentile::InternationalTrainsListMobileControllerZentile(
    IInternationalTrainsScreen* controller, const ui::ComponentsMap& componentsMap)
    : InternationalTrainsListControllerZentile(controller, componentsMap) {
    // The helper reaches the UI factory through this object and finds its labels and images in the
    // same components map.
    _materialsController = make<MaterialsMobileControllerZentile>(this, componentsMap);
}

void InternationalTrainsListMobileControllerZentile::created() {
    InternationalTrainsListControllerZentile::created();
    // Every opening sets the buttons up again; the send button is connected once.
    btnSendTrain->onTriggered().add(bound(this, &InternationalTrainsListMobileControllerZentile::onSendTrain));
    // The order is the material index: button i stands for _materialRows[i] and for label and
    // image i of _materialsController.
    _updateBtns = {btnFirstMaterial, btnSecondMaterial, btnThirdMaterial, btnFourthMaterial};
}

int InternationalTrainsListMobileControllerZentile::recipients() const {
    // Contractors and friends count together, and the number is read from the screen each time, so
    // there is no second count to keep in step.
    return static_cast<int>(_controller.get()->receiversVector().size());
}

void InternationalTrainsListMobileControllerZentile::initFilterGroups() {
    _filterToggleGroup = make<ui::ToggleGroup>();
    // btnContractors has another pointer type than the rest; the cast gives the braced list the
    // single element type that the loop needs.
    for (ui::ICanBeSelected* button : {static_cast<ui::ICanBeSelected*>(btnContractors.get()), btnAllFriends.get(),
                                       btnSenders.get(), btnGroup1.get(), btnGroup2.get(), btnGroup3.get()}) {
        _filterToggleGroup->addToggle(button);
    }
    // Selected before the listener is connected, so this first selection does not run
    // updateFriendFilterHandler.
    _filterToggleGroup->setSelectedControl(btnContractors);
    _filterToggleGroup->onSelectedChanged().add(
        bound(this, &InternationalTrainsListMobileControllerZentile::updateFriendFilterHandler));
}

void InternationalTrainsListMobileControllerZentile::initFriendsLists() {
    // The contexts are made once and kept, while the renderer settings below are applied at each
    // call.
    if (!_contractorsContext) {
        _contractorsContext = make<MultiSelectableListControlContext>(this);
        _friendsContext = make<MultiSelectableListControlContext>(this);
    }
    listSelectContractors->setRendererContext(Value(static_cast<const Object*>(_contractorsContext.get())));
    listSelectContractors->setControlClass(&classOf<ContractorItemViewMobileRendererZentile>());
    listSelectFriends->setRendererContext(Value(static_cast<const Object*>(_friendsContext.get())));
    listSelectFriends->setControlClass(&classOf<FriendItemViewMobileRendererZentile>());
    // Starts empty; updateFriendFilterHandler puts in the rows once a friend filter is selected.
    listSelectFriends->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listSelectedRecipients->setRendererContext(Value(static_cast<const Object*>(this)));
    listSelectedRecipients->setControlClass(&classOf<SelectedRecipientsViewRendererZentile>());
    initializeRecipientsList();
}

void InternationalTrainsListMobileControllerZentile::initMaterials() {
    // listMaterials is given this one provider and updateMaterialSwitch changes its content, so
    // the member and the list must go on sharing the object.
    _currentMaterialCollection = ui::ListProvider::createFrom(std::vector<Value>{});
    listMaterials->setRendererContext(Value(static_cast<const Object*>(this)));
    listMaterials->setControlClass(&classOf<MaterialSliderViewRendererZentile>());
    listMaterials->setDataProvider(_currentMaterialCollection);
    listFriendsGet->setRendererContext(Value(static_cast<const Object*>(this)));
    listFriendsGet->setControlClass(&classOf<MaterialItemViewRendererZentile>());
    listFriendsGet->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
}

void InternationalTrainsListMobileControllerZentile::initButtons() {
    _materialToggle = make<ui::ToggleGroup>();
    for (const auto& button : {btnFirstMaterial, btnSecondMaterial, btnThirdMaterial, btnFourthMaterial}) {
        _materialToggle->addToggle(button);
    }
    // The listener comes after this selection, so updateMaterialSwitch does not run yet;
    // changeScreenToSend later moves the selection to the first button.
    _materialToggle->setSelectedControl(btnSecondMaterial);
    _materialToggle->onSelectedChanged().add(
        bound(this, &InternationalTrainsListMobileControllerZentile::updateMaterialSwitch));
}

void InternationalTrainsListMobileControllerZentile::deinit() {
    // initButtons makes the group anew. Until then the null pointer tells changeScreenToSend,
    // updateMaterialSwitch and onMaterialChange that there is no selection to use.
    if (_materialToggle) {
        _materialToggle->dispose();
        _materialToggle = nullptr;
    }
    InternationalTrainsListControllerZentile::deinit();
}

int InternationalTrainsListMobileControllerZentile::setMaxAcceptors(int value) {
    InternationalTrainsListControllerZentile::setMaxAcceptors(value);
    // The base call has emptied the receivers and laid out the slots, so the counter starts again
    // from 0 and the send button goes off. Run before that call, this would still count the old
    // receivers.
    updateRecipients();
    return value;
}

void InternationalTrainsListMobileControllerZentile::updateContractorsList(
    const std::vector<Ref<FriendItemDTO>>& contractors) {
    // Picks stay in the phone's list, so a pin or an unpin keeps every contractor, and the marks follow the receivers.
    _contractorsListCollection = contractors;
    // The rows keep the order of _contractorsListCollection, because markContractors uses
    // positions in that collection as row indexes.
    std::vector<Value> rows;
    for (const auto& item : contractors) {
        rows.emplace_back(static_cast<const Object*>(item.get()));
    }
    updateContractorListProvider(ui::ListProvider::createFrom(std::move(rows)));
    markContractors();
}

void InternationalTrainsListMobileControllerZentile::markContractors() {
    // The rebuilt items are new objects, so the receivers are found by their contractor ids.
    std::vector<int> indexes;
    // Friends are passed over, so ids are compared only between contractors. With contractor ids
    // a, b, c and the receivers c, a friend and a, the marks are 2, 0. With no contractor among
    // the receivers an empty set is passed.
    for (const auto& receiver : _controller.get()->receiversVector()) {
        if (!receiver->isContractor()) {
            continue;
        }
        for (std::size_t i = 0; i < _contractorsListCollection.size(); ++i) {
            if (_contractorsListCollection[i]->id() == receiver->id()) {
                indexes.push_back(static_cast<int>(i));
            }
        }
    }
    _contractorsContext->setSelectedIndexes(std::move(indexes));
}

void InternationalTrainsListMobileControllerZentile::updateFriendLists(std::vector<Ref<FriendItemDTO>> allFriends,
                                                                       std::vector<Ref<FriendItemDTO>> senders,
                                                                       std::vector<Ref<FriendItemDTO>> firstGroup,
                                                                       std::vector<Ref<FriendItemDTO>> secondGroup,
                                                                       std::vector<Ref<FriendItemDTO>> thirdGroup) {
    // The vectors are taken by value and moved on, so they must not be read here after the call.
    InternationalTrainsListControllerZentile::updateFriendLists(std::move(allFriends), std::move(senders),
                                                                std::move(firstGroup), std::move(secondGroup),
                                                                std::move(thirdGroup));
}

void InternationalTrainsListMobileControllerZentile::updateFriendFilterHandler(ui::ICanBeSelected*) {
    // The argument is ignored and the toggle group asked instead, so what is shown follows the
    // selection on the bar.
    const Ref<ui::ICanBeSelected> selected = _filterToggleGroup->selectedControl();
    const bool contractorsMode = selected == btnContractors;
    listSelectContractors->setVisible(contractorsMode);
    listSelectFriends->setVisible(!contractorsMode);
    std::vector<Value> rows;
    // friendsOf gives null for the contractors button, which leaves the rows empty.
    if (const auto* source = friendsOf(selected)) {
        for (const auto& item : *source) {
            rows.emplace_back(static_cast<const Object*>(item.get()));
        }
    }
    // This has to come before the provider and _lastFriendFilterControl change: up to here the
    // list still shows the rows of the earlier filter, at their scroll position.
    rememberFriendsPosition();
    // A filter without a stored position starts at 0; otherwise the stored one is used and not
    // overwritten.
    const int position = _listSelectFriendsPosition.try_emplace(selected.get(), 0).first->second;
    listSelectFriends->setDataProvider(contractorsMode ? nullptr : ui::ListProvider::createFrom(std::move(rows)).get());
    listSelectFriends->setScrollPosition(position);
    _lastFriendFilterControl = selected;
    // The indexes belong to the provider just set, so they are worked out after it and again at
    // each change of filter: the same friend may stand in row 4 of one list and row 0 of another.
    if (!contractorsMode) {
        _friendsContext->setSelectedIndexes(
            indexesOf(_controller.get()->receiversVector(), listSelectFriends->dataProvider()));
    }
}

void InternationalTrainsListMobileControllerZentile::onContractorSelect(FriendItemDTO* item) {
    // A pick needs a free slot. With 3 open slots, 2 receivers let it through and 3 do not.
    if (recipients() < openSlots()) {
        selectRecipient(item);
    }
}

void InternationalTrainsListMobileControllerZentile::onFriendSelect(FriendItemDTO* item) {
    // Friends and contractors share the same slots, so contractors already picked use up room for
    // friends here.
    if (recipients() < openSlots()) {
        selectRecipient(item);
    }
}

void InternationalTrainsListMobileControllerZentile::onContractorDeselect(FriendItemDTO* item) {
    deselectRecipient(item);
}

void InternationalTrainsListMobileControllerZentile::onFriendDeselect(FriendItemDTO* item) {
    deselectRecipient(item);
}

void InternationalTrainsListMobileControllerZentile::onSelectedFriendRemove(SelectedFriendItemDTO* slot) {
    // Taking a receiver out of its slot follows the same path as unmarking its row, so the mark
    // goes too. A null slot is handed on as a null recipient.
    deselectRecipient(slot ? slot->friendItemDTO().get() : nullptr);
}

void InternationalTrainsListMobileControllerZentile::selectRecipient(FriendItemDTO* recipient) {
    // The base class deals with the receivers first; the marks and the counter read them
    // afterwards and would otherwise show the state before the pick.
    InternationalTrainsListControllerZentile::selectRecipient(recipient);
    // A row is marked exactly while its item is a receiver, also after a refused pick.
    markContractors();
    // Under the contractors filter the friends list is hidden and has no rows to mark;
    // updateFriendFilterHandler marks them when a friend filter is selected.
    if (_filterToggleGroup->selectedControl() != btnContractors) {
        _friendsContext->setSelectedIndexes(
            indexesOf(_controller.get()->receiversVector(), listSelectFriends->dataProvider()));
    }
    updateRecipients();
}

void InternationalTrainsListMobileControllerZentile::deselectRecipient(FriendItemDTO* recipient) {
    // The same order as in selectRecipient. The marks are set anew from the remaining receivers,
    // so it makes no difference whether the removal came from a row or from a slot.
    InternationalTrainsListControllerZentile::deselectRecipient(recipient);
    markContractors();
    if (_filterToggleGroup->selectedControl() != btnContractors) {
        _friendsContext->setSelectedIndexes(
            indexesOf(_controller.get()->receiversVector(), listSelectFriends->dataProvider()));
    }
    updateRecipients();
}

void InternationalTrainsListMobileControllerZentile::updateRecipients() {
    // The text takes two numbers, receivers and open slots, such as 2 and 5. Call this after a
    // change to either, because the send button is switched here too.
    _controller.get()->mainView()->updateLocalizedProperty(
        lblRecipients, "text", {Value(std::to_string(recipients())), Value(std::to_string(openSlots()))});
    btnSendTrain->setEnabled(recipients() > 0);
}

void InternationalTrainsListMobileControllerZentile::updateResendData() {
    // The bar returns to contractors at each call, before the check for a resend.
    _filterToggleGroup->setSelectedControl(btnContractors);
    const auto controller = _controller.get();
    if (!controller->config() || !controller->config()->isResend) {
        return;
    }
    // The picks come first, since going on to the load takes at least one receiver.
    updateResendContractors(true);
    updateResendFriends(true);
    changeScreenToSend();
}

void InternationalTrainsListMobileControllerZentile::onSendTrain() {
    changeScreenToSend();
}

void InternationalTrainsListMobileControllerZentile::changeScreenToSend() {
    InternationalTrainsListControllerZentile::changeScreenToSend();
    // With no receiver, or no destination abroad, the load is not set.
    if (!_isSendScreen) {
        return;
    }
    const int rows = static_cast<int>(_materialRows.size());
    // All buttons are hidden first, so a load with fewer materials shows none left from an earlier
    // one: with 2 rows, buttons 0 and 1 come back while 2 and 3 stay hidden.
    for (int i = 0; i < MaterialsMobileControllerZentile::BUTTONS; ++i) {
        _updateBtns[static_cast<std::size_t>(i)]->setVisible(false);
        _materialsController->setVisible(i, false);
    }
    // The phone has four buttons; a fifth material or more goes at its full load.
    for (int i = 0; i < rows && i < MaterialsMobileControllerZentile::BUTTONS; ++i) {
        _updateBtns[static_cast<std::size_t>(i)]->setVisible(true);
        _materialsController->setVisible(i, true);
        _materialsController->updateImage(i, _materialRows[static_cast<std::size_t>(i)]->materialId());
        updateMaterialAmount(i);
    }
    if (_materialToggle) {
        _materialToggle->setSelectedControl(btnFirstMaterial);
    }
    // Called directly, so the slider row is rebuilt from the current _materialRows whether or not
    // the selection above reported a change.
    updateMaterialSwitch(nullptr);
}

void InternationalTrainsListMobileControllerZentile::updateMaterialSwitch(ui::ICanBeSelected*) {
    const int index = _materialToggle ? _materialToggle->index() : ui::ToggleGroup::NONE;
    // Emptied first, so the list holds no more than the selected material, at position 0. An index
    // without a row, such as 2 with two materials, leaves the list empty and hidden.
    _currentMaterialCollection->setData(make<List<Value>>(std::vector<Value>{}));
    listMaterials->setVisible(false);
    if (index >= 0 && index < static_cast<int>(_materialRows.size())) {
        listMaterials->setVisible(true);
        _currentMaterialCollection->setItemAt(
            Value(static_cast<const Object*>(_materialRows[static_cast<std::size_t>(index)].get())), 0);
    }
    listMaterials->updateData(true);
}

void InternationalTrainsListMobileControllerZentile::updateMaterialAmount(int index) {
    // An index without a row is passed over, so callers can hand in the toggle group's index
    // unchecked.
    if (index >= 0 && index < static_cast<int>(_materialRows.size())) {
        _materialsController->updateAmount(
            index, core::NumberFormatUtil::toInteger(_materialRows[static_cast<std::size_t>(index)]->currentAmount()));
    }
}

void InternationalTrainsListMobileControllerZentile::onMaterialChange() {
    InternationalTrainsListControllerZentile::onMaterialChange();
    // Just the selected material has a slider row, so its button's label is the one to refresh.
    if (_materialToggle) {
        updateMaterialAmount(_materialToggle->index());
    }
}

} // namespace duzeva::game
