/*
 * Fills list rows with contractors, friends and receiver slots, and turns taps on them into calls
 * on the screen's picker. For a row, setView maps the components and attaches the button handlers,
 * setContext keeps a weak link through which the picker is reached, and setData stores the item
 * and draws it. The item is stored before the toggles are set, because their handlers compare the
 * new toggle state with that item to tell a player's switch from a redraw. The phone rows add a
 * mark that setData and the list's selection signal redraw from the selected indexes, and that
 * tapPhoneRow changes on a tap. Avatars are loaded through the content resources and released
 * through them when a row is destroyed.
 */
#include "game/view/international/ReceiverItemRenderers.h"

#include "game/core/StaticContext.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/international/InternationalTrainItems.h"
#include "game/view/international/IInternationalTrainsPicker.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* DEFAULT_STATE = "default";

// Gives the skin back through the resources context, or just clears the image when there is no
// context. The image is dereferenced in the second case, so callers check it for null first.
void releaseSkin(ui::IHaveSkin* image) {
    if (IResourcesContext* context = contentResources()) {
        context->releaseSkin(image);
    } else {
        image->setSkin(nullptr);
    }
}

// Without a context, a contractor or its definition the image is left as it was. A friend's item,
// which carries no contractor, may therefore be passed in.
void loadContractorAvatar(ui::IHaveSkin* image, const FriendItemDTO& item) {
    IResourcesContext* context = contentResources();
    const auto& contractor = item.contratorVO();
    if (context && contractor && contractor->definition()) {
        context->loadSkinContractorAvatar(image, contractor->definition()->resourceId());
    }
}

// A missing list context counts as unmarked. The search is linear over the selected indexes, so
// the answer depends on the row's current index and not on its item.
bool isMarked(const MultiSelectableListControlContext* context, int index) {
    return context && std::ranges::find(context->selectedIndexes(), index) != context->selectedIndexes().end();
}

// Both states are set explicitly, since a row bound to another index may still carry the mark of
// the one before.
void showMark(ui::IView* view, bool marked, const char* selectedState) {
    if (marked) {
        view->setCurrentState(selectedState);
    } else {
        view->setCurrentState(DEFAULT_STATE);
    }
}

/// A tap on a phone row: a marked row lets its receiver go; an unmarked one picks it while there is room.
template <class Select, class Deselect>
void tapPhoneRow(ui::BaseListController& row, MultiSelectableListControlContext& listContext,
                 IInternationalTrainsPhonePicker& controller, const char* selectedState, Select select,
                 Deselect deselect) {
    // The view's own state decides which way the tap goes, not the list's selected indexes. The
    // two agree as long as onChange has redrawn the row after a selection change.
    const bool marked = row.view()->currentState() == selectedState;
    // The limit holds back new picks but not removals: with 4 recipients of at most 4, a tap on an
    // unmarked row does nothing, while a marked row can still be let go.
    if (!marked && controller.recipients() >= controller.maxAcceptors()) {
        return;
    }
    // The view's state and the list's index are changed before the callback, so the picker is
    // called with both already up to date. One of the two callbacks runs, once.
    if (marked) {
        row.view()->setCurrentState(DEFAULT_STATE);
        listContext.deselectIndex(row.index());
        deselect();
    } else {
        row.view()->setCurrentState(selectedState);
        listContext.selectIndex(row.index());
        select();
    }
}

} // namespace

// Contractor rows.

void ContractorItemViewRendererZentile::describe(ClassBuilder<ContractorItemViewRendererZentile>& c) {
    using T = ContractorItemViewRendererZentile;
    // Ties the names to the members that mapComponents fills in setView. The phone row takes the
    // same set over by naming this class as its base.
    c.base<ui::BaseListController>()
        .component(&T::btnSelect, "btnSelect")
        .component(&T::imgContractor, "imgContractor")
        .component(&T::lblFriendName, "lblFriendName")
        .component(&T::imgDuration, "imgDuration")
        .component(&T::lblDuration, "lblDuration")
        .component(&T::imgLocked, "imgLocked")
        .component(&T::imgFinished, "imgFinished")
        .component(&T::btnPin, "btnPin");
}

void ContractorItemViewRendererZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Mapping has to come before the handlers are attached, as the buttons are null references
    // until then. A view must have btnSelect and btnPin, while lblFriendName and imgContractor may
    // be absent and are checked before use.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // The handler is virtual, so this one subscription also runs the phone row's override;
    // subscribing again in the derived class would handle each tap twice.
    btnSelect->onTriggered().add(bound(this, &ContractorItemViewRendererZentile::onBtnTriggered));
    btnPin->onSelected().add(bound(this, &ContractorItemViewRendererZentile::onBtnPinSelected));
    btnPin->setVisible(true);
}

void ContractorItemViewRendererZentile::setContext(const Value& context) {
    const auto listContext = cast<MultiSelectableListControlContext>(context.asObject());
    // The screen sets its contexts at every opening; the same one again changes nothing.
    if (_listContext.get() == listContext.get()) {
        return;
    }
    BaseListController::setContext(context);
    _listContext = listContext;
    // listController() reads _listContext, so the new context must be stored first. The early
    // return above keeps deinit from being added again for the same context.
    if (const auto controller = listController()) {
        controller->onDeinitedSignal().add(bound(this, &ContractorItemViewRendererZentile::deinit));
    }
}

// Goes from the weak list context to its renderer context, and gives null when the list has gone
// or its renderer context is not a picker. Callers look it up anew for each action and check it,
// and do not keep the pointer.
IInternationalTrainsPicker* ContractorItemViewRendererZentile::listController() const {
    const auto context = _listContext.get();
    return context ? as<IInternationalTrainsPicker>(context->rendererContext()).get() : nullptr;
}

void ContractorItemViewRendererZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto item = as<FriendItemDTO>(data.asObject());
    if (!item) {
        return;
    }
    // Stored before btnPin is set below: onBtnPinSelected must compare the toggle with this
    // contractor, not with the one the row showed before, or binding could be taken for a pin
    // request.
    _contractorItemDTO = item;
    if (lblFriendName) {
        lblFriendName->setText(item->fullName());
    }
    imgLocked->setVisible(item->isLocked);
    // The lock takes precedence: an item that is both locked and finished shows just the lock.
    imgFinished->setVisible(!item->isLocked && item->isFinished);
    if (imgContractor) {
        loadContractorAvatar(imgContractor, *item);
    }
    if (item->isContractor()) {
        const auto& definition = item->contratorVO()->definition();
        imgDuration->setVisible(true);
        // A contractor without a definition is shown with a trip time of 0.
        lblDuration->setText(TimeFormatUtil::formatTime(definition ? definition->itTotalDuration() : 0));
        lblDuration->setVisible(true);
        btnPin->setSelected(item->contratorVO()->isPinned());
    }
}

void ContractorItemViewRendererZentile::onBtnTriggered() {
    const auto controller = listController();
    if (controller && _contractorItemDTO) {
        controller->onContractorSelect(_contractorItemDTO);
    }
}

void ContractorItemViewRendererZentile::onBtnPinSelected(bool selected) {
    const auto controller = listController();
    if (!controller || !_contractorItemDTO || !_contractorItemDTO->isContractor()) {
        return;
    }
    ContractorVO* contractor = _contractorItemDTO->contratorVO();
    // Switching the toggle to the contractor's own state, as binding a row does, asks for nothing.
    if (selected == contractor->isPinned()) {
        return;
    }
    // The row passes the wish on and does not write the pinned state itself; that is left to the
    // picker.
    if (selected) {
        controller->onContractorPinned(contractor);
    } else {
        controller->onContractorUnpinned(contractor);
    }
}

// Runs on the picker's deinited signal and again from destroy, so it has to bear being called more
// than once. A row whose view has no avatar image has nothing to release.
void ContractorItemViewRendererZentile::deinit() {
    if (imgContractor) {
        releaseSkin(imgContractor);
    }
}

void ContractorItemViewRendererZentile::destroy() {
    // The handler is removed while the picker can still be reached, so that a later deinited
    // signal does not call into a destroyed row. If the list has already gone, there is no signal
    // left to leave.
    if (const auto controller = listController()) {
        controller->onDeinitedSignal().remove(bound(this, &ContractorItemViewRendererZentile::deinit));
    }
    deinit();
    BaseListController::destroy();
}

void ContractorItemViewMobileRendererZentile::describe(ClassBuilder<ContractorItemViewMobileRendererZentile>& c) {
    c.base<ContractorItemViewRendererZentile>();
}

void ContractorItemViewMobileRendererZentile::setView(ui::IView* view) {
    ContractorItemViewRendererZentile::setView(view);
    view->setCurrentState(DEFAULT_STATE);
}

void ContractorItemViewMobileRendererZentile::setContext(const Value& context) {
    // Read before the base call, which overwrites _listContext. Comparing afterwards subscribes
    // onChange once per context, even though the screen sets the same context at every opening.
    const auto previous = _listContext.get();
    ContractorItemViewRendererZentile::setContext(context);
    const auto listContext = _listContext.get();
    if (listContext && listContext != previous) {
        listContext->onSelected().add(bound(this, &ContractorItemViewMobileRendererZentile::onChange));
    }
}

void ContractorItemViewMobileRendererZentile::setData(const Value& data) {
    ContractorItemViewRendererZentile::setData(data);
    if (_listContext.get()) {
        // The row may now stand at another index, so its mark is worked out again at each binding,
        // without waiting for a selection signal.
        onChange();
    }
}

void ContractorItemViewMobileRendererZentile::onChange() {
    // The selection signal belongs to the list and can come while this row has no view.
    if (view()) {
        showMark(view(), isMarked(_listContext.get(), index()), SELECTED_STATE);
    }
}

void ContractorItemViewMobileRendererZentile::onBtnTriggered() {
    const auto listContext = _listContext.get();
    const auto controller = as<IInternationalTrainsPhonePicker>(listController());
    // A locked contractor is dropped here, before the row is marked or the picker called. The
    // picker must also be the phone kind, as the base interface is not enough for the recipient
    // count.
    if (!listContext || !controller || !_contractorItemDTO || _contractorItemDTO->isLocked) {
        return;
    }
    // Holds the tapped item for the callbacks, so they still pass on the same one if changing the
    // selection binds the row to other data.
    const Ref<FriendItemDTO> item = _contractorItemDTO;
    tapPhoneRow(
        *this, *listContext, *controller, SELECTED_STATE, [&] { controller->onContractorSelect(item); },
        [&] { controller->onContractorDeselect(item); });
}

// Friend rows.

void FriendItemViewRendererZentile::describe(ClassBuilder<FriendItemViewRendererZentile>& c) {
    using T = FriendItemViewRendererZentile;
    c.base<ui::BaseListController>()
        .component(&T::btnSelect, "btnSelect")
        .component(&T::lblFriendName, "lblFriendName")
        .component(&T::imgLocked, "imgLocked")
        .component(&T::btnGroup1, "btnGroup1")
        .component(&T::btnGroup2, "btnGroup2")
        .component(&T::btnGroup3, "btnGroup3");
}

void FriendItemViewRendererZentile::setView(ui::IView* view) {
    using T = FriendItemViewRendererZentile;
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnSelect->onTriggered().add(bound(this, &T::onBtnTriggered));
    // The signal carries just the on or off state, so each toggle has its own handler that adds
    // the group's number.
    btnGroup1->onSelected().add(bound(this, &T::onGroup1Change));
    btnGroup2->onSelected().add(bound(this, &T::onGroup2Change));
    btnGroup3->onSelected().add(bound(this, &T::onGroup3Change));
}

// Nothing is subscribed to here, so setting the same context again is harmless and needs no check
// like the contractor row's.
void FriendItemViewRendererZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    _listContext = cast<MultiSelectableListControlContext>(context.asObject());
}

IInternationalTrainsPicker* FriendItemViewRendererZentile::listController() const {
    const auto context = _listContext.get();
    return context ? as<IInternationalTrainsPicker>(context->rendererContext()).get() : nullptr;
}

void FriendItemViewRendererZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto item = as<FriendItemDTO>(data.asObject());
    if (!item) {
        return;
    }
    // Stored before the toggles are set. With firstGroup true, switching btnGroup1 on reaches
    // onGroupChange(1, true), which finds the flag already true in this item and stops.
    _friendItemDTO = item;
    if (lblFriendName) {
        lblFriendName->setText(item->fullName());
    }
    imgLocked->setVisible(item->isLocked);
    btnGroup1->setSelected(item->firstGroup);
    btnGroup2->setSelected(item->secondGroup);
    btnGroup3->setSelected(item->thirdGroup);
}

void FriendItemViewRendererZentile::onBtnTriggered() {
    const auto controller = listController();
    if (controller && _friendItemDTO) {
        controller->onFriendSelect(_friendItemDTO);
    }
}

void FriendItemViewRendererZentile::onGroup1Change(bool selected) {
    onGroupChange(1, selected);
}

void FriendItemViewRendererZentile::onGroup2Change(bool selected) {
    onGroupChange(2, selected);
}

void FriendItemViewRendererZentile::onGroup3Change(bool selected) {
    onGroupChange(3, selected);
}

void FriendItemViewRendererZentile::onGroupChange(int group, bool selected) {
    if (!_friendItemDTO) {
        return;
    }
    FriendItemDTO& item = *_friendItemDTO;
    // A reference into the item, so the assignment below changes the friend's item itself. Any
    // group other than 1 or 2 is taken as the third.
    bool& flag = group == 1 ? item.firstGroup : (group == 2 ? item.secondGroup : item.thirdGroup);
    // Switching a toggle to the friend's own state, as binding a row does, asks for nothing.
    if (flag == selected) {
        return;
    }
    // Written before the picker is called, because the call names the friend and the list but not
    // the direction. Turning group 2 on sets secondGroup to true and then passes LIST_2; the
    // picker can read from the item that the friend was added.
    flag = selected;
    const FriendCustomListEnum list = group == 1   ? FriendCustomListEnum::LIST_1
                                      : group == 2 ? FriendCustomListEnum::LIST_2
                                                   : FriendCustomListEnum::LIST_3;
    if (const auto controller = listController()) {
        controller->onFriendGroupChange(_friendItemDTO, list);
    }
}

void FriendItemViewMobileRendererZentile::describe(ClassBuilder<FriendItemViewMobileRendererZentile>& c) {
    c.base<FriendItemViewRendererZentile>();
}

void FriendItemViewMobileRendererZentile::setView(ui::IView* view) {
    FriendItemViewRendererZentile::setView(view);
    view->setCurrentState(DEFAULT_STATE);
}

void FriendItemViewMobileRendererZentile::setContext(const Value& context) {
    // The base class replaces _listContext on every call, so this comparison alone keeps onChange
    // from being added twice to the same list.
    const auto previous = _listContext.get();
    FriendItemViewRendererZentile::setContext(context);
    const auto listContext = _listContext.get();
    if (listContext && listContext != previous) {
        listContext->onSelected().add(bound(this, &FriendItemViewMobileRendererZentile::onChange));
    }
}

void FriendItemViewMobileRendererZentile::setData(const Value& data) {
    FriendItemViewRendererZentile::setData(data);
    if (_listContext.get()) {
        // Redraws the mark for the index the row now has. Without a list context the view's state
        // is left alone.
        onChange();
    }
}

void FriendItemViewMobileRendererZentile::onChange() {
    if (view()) {
        showMark(view(), isMarked(_listContext.get(), index()), SELECTED_STATE);
    }
}

void FriendItemViewMobileRendererZentile::onBtnTriggered() {
    const auto listContext = _listContext.get();
    const auto controller = as<IInternationalTrainsPhonePicker>(listController());
    if (!listContext || !controller || !_friendItemDTO) {
        return;
    }
    // A locked friend is handed on as any other: the lists controller refuses it with its reason.
    const Ref<FriendItemDTO> item = _friendItemDTO;
    tapPhoneRow(
        *this, *listContext, *controller, SELECTED_STATE, [&] { controller->onFriendSelect(item); },
        [&] { controller->onFriendDeselect(item); });
}

// Receiver slots.

void SelectedRecipientsViewRendererZentile::describe(ClassBuilder<SelectedRecipientsViewRendererZentile>& c) {
    using T = SelectedRecipientsViewRendererZentile;
    c.base<ui::BaseListController>()
        .component(&T::imgRecipient, "imgRecipient")
        .component(&T::scDisabled, "scDisabled")
        .component(&T::imgLock, "imgLock")
        .component(&T::lblFriendName, "lblFriendName")
        .component(&T::lblUnlock, "lblUnlock")
        .component(&T::btnRemoveFriend, "btnRemoveFriend");
}

void SelectedRecipientsViewRendererZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnRemoveFriend->onTriggered().add(bound(this, &SelectedRecipientsViewRendererZentile::onBtnTriggered));
}

void SelectedRecipientsViewRendererZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    // Here the context is the picker itself, not a list context as in the contractor and friend
    // rows: slots have no selection to follow.
    _listContext = cast<IInternationalTrainsPicker>(context.asObject());
}

void SelectedRecipientsViewRendererZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto slot = as<SelectedFriendItemDTO>(data.asObject());
    if (!slot) {
        return;
    }
    _selectedFriendItemDTO = slot;
    draw();
}

void SelectedRecipientsViewRendererZentile::draw() {
    const SelectedFriendItemDTO& slot = *_selectedFriendItemDTO;
    // A slot that says FULL but has no item falls through and is drawn like an empty one, so the
    // code in this branch can rely on the item.
    if (slot.state() == SelectedFriendItemDTO::FULL && slot.friendItemDTO()) {
        scDisabled->setVisible(false);
        lblFriendName->setText(slot.friendItemDTO()->firstName());
        lblFriendName->setVisible(true);
        btnRemoveFriend->setVisible(slot.canRemove());
        imgRecipient->setVisible(true);
        loadRecipientImage();
        return;
    }
    // An empty and a locked slot share the disabled look; the lock and the unlock text tell them
    // apart.
    const bool locked = slot.state() == SelectedFriendItemDTO::LOCKED;
    scDisabled->setVisible(true);
    imgLock->setVisible(locked);
    lblUnlock->setVisible(locked);
    lblFriendName->setVisible(false);
    btnRemoveFriend->setVisible(false);
    imgRecipient->setVisible(false);
    // Hiding the image does not give its skin back, so a slot that has lost its receiver releases
    // it here.
    releasePicture();
}

void SelectedRecipientsViewRendererZentile::loadRecipientImage() {
    const auto& item = _selectedFriendItemDTO->friendItemDTO();
    IResourcesContext* context = contentResources();
    if (!item || !context) {
        return;
    }
    // The contractor case must be tested first, since the other two dereference friendVO. Mr. Bill
    // is a friend whose picture has a fixed id and goes through the contractor avatar loader;
    // other friends' pictures are loaded from their friend data.
    if (item->isContractor()) {
        loadContractorAvatar(imgRecipient, *item);
    } else if (item->friendVO()->isMrBill()) {
        context->loadSkinContractorAvatar(imgRecipient, PictureDataCommonId::AVATAR_BILL);
    } else {
        context->loadAvatarSkin(imgRecipient, item->friendVO().get());
    }
}

void SelectedRecipientsViewRendererZentile::releasePicture() {
    if (imgRecipient) {
        releaseSkin(imgRecipient);
    }
}

void SelectedRecipientsViewRendererZentile::onBtnTriggered() {
    const auto controller = _listContext.get();
    if (controller && _selectedFriendItemDTO) {
        // The slot is not emptied or redrawn here. The picker decides, and the row changes when
        // setData is called again.
        controller->onSelectedFriendRemove(_selectedFriendItemDTO);
    }
}

void SelectedRecipientsViewRendererZentile::destroy() {
    // The picture is released before the base class tears the row down, while imgRecipient is
    // still at hand. It is null if no view was ever mapped, which releasePicture allows for.
    releasePicture();
    BaseListController::destroy();
}

} // namespace duzeva::game
