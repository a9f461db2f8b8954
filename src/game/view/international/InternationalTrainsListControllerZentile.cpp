/*
 * Moves friends and contractors between the pick lists and the screen's shared receivers vector,
 * and redraws the slots, counter and trip time after each move. setMaxAcceptors has to size the
 * slots first; picks and removals then run through selectRecipient and deselectRecipient, which
 * keep vector, slots and lists in step. changeScreenToSend freezes the chosen set, works out what
 * the train can carry and what the player can spare, and builds the material rows. From then on
 * onMaterialChange turns the chosen amounts into each receiver's share and decides whether sending
 * is allowed. Three flags (inited, blocked, send screen) decide what is visible.
 */
#include "game/view/international/InternationalTrainsListControllerZentile.h"

#include "core/util/StringUtils.h"
#include "game/core/CargoType.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalTrainItems.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainUtil.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/international/IInternationalTrainsScreen.h"
#include "game/view/international/LoadRenderers.h"
#include "game/view/international/ReceiverItemRenderers.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// Keeps order and count, so an index into the vector is also the index of its row in the list. The
// updateData(true, i) calls on slots and receiver rows rely on that.
template <class T>
std::vector<Value> valuesOf(const std::vector<Ref<T>>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& item : items) {
        values.emplace_back(static_cast<const Object*>(item.get()));
    }
    return values;
}

// Matches by object identity, not by id, and removes the first match at most. An item that is not
// in the list changes nothing, so callers need not test for it first.
void removeItem(std::vector<Ref<FriendItemDTO>>& list, const FriendItemDTO* item) {
    const auto found = std::ranges::find_if(list, [item](const auto& entry) { return entry.get() == item; });
    if (found != list.end()) {
        list.erase(found);
    }
}

// The sort is stable, so an item appended just before the call lands behind those with an equal
// name.
void sortByName(std::vector<Ref<FriendItemDTO>>& list) {
    stableSort(list, [](const Ref<FriendItemDTO>& a, const Ref<FriendItemDTO>& b) {
        return FriendItemFriendComparatorZentile::compare(a, b) < 0;
    });
}

// A contractor brings its own duration from its definition, or 0 when it has none; for a friend
// the train's destination decides, so every friend on one trip has the same duration.
int durationOf(const FriendItemDTO& receiver, const ITDestinationDefinition* destination) {
    if (receiver.isContractor()) {
        const auto& definition = receiver.contratorVO()->definition();
        return definition ? definition->itTotalDuration() : 0;
    }
    // Without a destination abroad for this train a friend's leg takes nothing, and the send is refused anyway.
    return destination ? destination->fullTripTime() : 0;
}

} // namespace

// The names under OptionalControls may be absent from a layout, and the code tests
// lblRecipientsNumber and tiSearch before using them. The other labels, lists and filter buttons
// are used without a test, so a layout has to provide them.
void InternationalTrainsListControllerZentile::describe(ClassBuilder<InternationalTrainsListControllerZentile>& c) {
    using T = InternationalTrainsListControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::guiService)
        .inject(&T::materialsModel)
        .component(&T::listSelectContractors, "listSelectContractors")
        .component(&T::btnUp, "btnUp")
        .component(&T::btnDown, "btnDown")
        .component(&T::listSelectFriends, "listSelectFriends")
        .component(&T::btnUpFriends, "btnUpFriends")
        .component(&T::btnDownFriends, "btnDownFriends")
        .component(&T::listSelectedRecipients, "listSelectedRecipients")
        .component(&T::listMaterials, "listMaterials")
        .component(&T::listFriendsGet, "listFriendsGet")
        .component(&T::lblRecipientsNumber, "lblRecipientsNumber")
        .component(&T::lblTime, "lblTime")
        .component(&T::lblDuration, "lblDuration")
        .component(&T::btnAllFriends, "btnAllFriends")
        .component(&T::btnSenders, "btnSenders")
        .component(&T::btnGroup1, "btnGroup1")
        .component(&T::btnGroup2, "btnGroup2")
        .component(&T::btnGroup3, "btnGroup3")
        .component(&T::tiSearch, "tiSearch")
        .extension(OptionalControls{
            {"btnUp", "btnDown", "btnUpFriends", "btnDownFriends", "lblRecipientsNumber", "tiSearch"}});
}

// The components map is kept by address and read only in created(), so it has to live at least
// until then.
InternationalTrainsListControllerZentile::InternationalTrainsListControllerZentile(
    IInternationalTrainsScreen* controller, const ui::ComponentsMap& componentsMap)
    : _controller(controller), _componentsMap(&componentsMap) {
    // This one provider is kept for the controller's life and refilled by
    // updateMaterialListProvider, while the other lists get a new provider on each change.
    _materialsCollection = ui::ListProvider::createFrom(std::vector<Value>{});
}

void InternationalTrainsListControllerZentile::created() {
    using T = InternationalTrainsListControllerZentile;
    BaseViewController::created();
    // The mapping fills the control fields, so it has to come before the search test, the slider
    // arrows and the filter group, which all read them.
    ui::ViewFactory::mapComponents(this, *_componentsMap);
    if (tiSearch) {
        _tiSearchWrapper = make<ui::TextInputWrapper>(uiFactory(), tiSearch, SEARCH_DELAY_MS);
        // The handler runs on the delayed change, so the friends are not filtered again on every
        // keystroke.
        _tiSearchWrapper->onDelayedChange.add(bound(this, &T::onSearchChanged));
    }
    _contractorsSliderArrowsControll = make<ListControlSliderArrows>(listSelectContractors, btnUp, btnDown);
    _friendsSliderArrowsControll = make<ListControlSliderArrows>(listSelectFriends, btnUpFriends, btnDownFriends);
    initFilterGroups();
}

void InternationalTrainsListControllerZentile::initFilterGroups() {
    _filterToggleGroup = make<ui::ToggleGroup>();
    for (ui::ICanBeSelected* button :
         {btnAllFriends.get(), btnSenders.get(), btnGroup1.get(), btnGroup2.get(), btnGroup3.get()}) {
        _filterToggleGroup->addToggle(button);
    }
    // The default filter is selected before the handler is attached, so this selection does not
    // trigger filtering; the first fill comes from initFriendsLists.
    _filterToggleGroup->setSelectedControl(btnAllFriends);
    _filterToggleGroup->onSelectedChanged().add(
        bound(this, &InternationalTrainsListControllerZentile::updateFriendFilterHandler));
}

void InternationalTrainsListControllerZentile::init() {
    BaseViewController::init();
    initFriendsLists();
    initMaterials();
    initButtons();
    setSearchVisible(true);
    if (_tiSearchWrapper) {
        _tiSearchWrapper->setText("");
        _tiSearchWrapper->updatePositionDelayed();
    }
    _isInited = true;
    dispatchParentVisible(!_isBlocked && _isSendScreen);
}

// Runs on each init. It leaves the contractor list empty until updateContractorsList delivers
// rows, while the friends are drawn from whatever the group collections hold at that moment.
void InternationalTrainsListControllerZentile::initFriendsLists() {
    // Each list gets its context before its rows and its data.
    if (!_contractorsContext) {
        // The two contexts are made once and reused on later openings, one per list, so that
        // selected indexes of contractors and friends stay apart.
        _contractorsContext = make<MultiSelectableListControlContext>(this);
        _friendsContext = make<MultiSelectableListControlContext>(this);
    }
    listSelectContractors->setRendererContext(Value(static_cast<const Object*>(_contractorsContext.get())));
    listSelectContractors->setControlClass(&classOf<ContractorItemViewRendererZentile>());
    updateContractorListProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listSelectFriends->setRendererContext(Value(static_cast<const Object*>(_friendsContext.get())));
    listSelectFriends->setControlClass(&classOf<FriendItemViewRendererZentile>());
    updateFriendFilterHandler(nullptr);
    listSelectedRecipients->setRendererContext(Value(static_cast<const Object*>(this)));
    listSelectedRecipients->setControlClass(&classOf<SelectedRecipientsViewRendererZentile>());
    initializeRecipientsList();
}

// Both lists start without new rows; changeScreenToSend fills them once the receivers are fixed.
void InternationalTrainsListControllerZentile::initMaterials() {
    listMaterials->setRendererContext(Value(static_cast<const Object*>(this)));
    listMaterials->setControlClass(&classOf<MaterialSliderViewRendererZentile>());
    listMaterials->setDataProvider(_materialsCollection);
    listFriendsGet->setRendererContext(Value(static_cast<const Object*>(this)));
    listFriendsGet->setControlClass(&classOf<MaterialItemViewRendererZentile>());
    listFriendsGet->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
}

// Makes one empty slot for each position the list can draw, or none when it has no positions.
// setMaxAcceptors later replaces these with the full set of open and locked slots.
void InternationalTrainsListControllerZentile::initializeRecipientsList() {
    std::vector<Ref<SelectedFriendItemDTO>> slots;
    const auto& positions = listSelectedRecipients->rendererPositions();
    const std::size_t count = positions ? positions->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(make<SelectedFriendItemDTO>(SelectedFriendItemDTO::EMPTY));
    }
    updateRecipientsListProvider(std::move(slots));
}

void InternationalTrainsListControllerZentile::deinit() {
    // Clearing the flag first means that a later isblocked(false) on the closed screen cannot
    // bring the search field back.
    _isInited = false;
    _isSendScreen = false;
    dispatchParentVisible(false);
    setSearchVisible(false);
    BaseViewController::deinit();
}

// Works out visibility again from all three flags. When inited and not blocked, exactly one of the
// two is shown: the search field while picking, the parent part on the send screen. When blocked,
// neither is.
void InternationalTrainsListControllerZentile::isblocked(bool blocked) {
    BaseViewController::isblocked(blocked);
    _isBlocked = blocked;
    // The native search field floats over everything, also over an alert on this screen.
    setSearchVisible(!blocked && _isInited && !_isSendScreen);
    dispatchParentVisible(!_isBlocked && _isSendScreen && _isInited);
}

void InternationalTrainsListControllerZentile::destroy() {
    // Each helper is tested because it exists only after created() has run, and the search wrapper
    // only when the layout has a search field.
    if (_filterToggleGroup) {
        _filterToggleGroup->dispose();
    }
    if (_contractorsSliderArrowsControll) {
        _contractorsSliderArrowsControll->dispose();
    }
    if (_friendsSliderArrowsControll) {
        _friendsSliderArrowsControll->dispose();
    }
    if (_tiSearchWrapper) {
        _tiSearchWrapper->dispose();
        // With the wrapper gone, setSearchVisible does nothing and the friend filter lets every
        // name through.
        _tiSearchWrapper = nullptr;
    }
    _isInited = false;
    _isSendScreen = false;
    BaseViewController::destroy();
}

void InternationalTrainsListControllerZentile::dispatchParentVisible(bool visible) {
    // Stored before the listeners run, so a read during the dispatch already gives the new state.
    _parentVisible = visible;
    _onParentVisible.dispatch(visible);
}

void InternationalTrainsListControllerZentile::setSearchVisible(bool visible) {
    if (_tiSearchWrapper) {
        _tiSearchWrapper->setVisible(visible);
    }
}

int InternationalTrainsListControllerZentile::openSlots() const {
    return _maxAcceptors;
}

// Starts the selection over with a new number of open slots. The return value is the argument as
// passed; openSlots() gives the clamped number.
int InternationalTrainsListControllerZentile::setMaxAcceptors(int value) {
    // A player may own more receivers than the screen has slots; the rows read the same limit.
    _maxAcceptors = std::clamp(value, 0, IInternationalTrainsScreen::MAX_SEND_IT_SLOTS);
    const auto controller = _controller.get();
    // The dropped receivers are not put back into the pick lists here; those are refilled through
    // updateContractorsList and updateFriendLists.
    controller->receiversVector().clear();
    std::vector<Ref<SelectedFriendItemDTO>> slots;
    // A slot is made for every place on the screen, not just for the usable ones. With two open
    // slots, indexes 0 and 1 are EMPTY and the rest are LOCKED.
    for (int i = 0; i < IInternationalTrainsScreen::MAX_SEND_IT_SLOTS; ++i) {
        slots.push_back(make<SelectedFriendItemDTO>(i < openSlots() ? SelectedFriendItemDTO::EMPTY
                                                                    : SelectedFriendItemDTO::LOCKED));
    }
    updateRecipientsListProvider(std::move(slots));
    updateCounter();
    updateTripTime();
    controller->updateBtnLoadUp();
    return value;
}

// Shows chosen against open slots, for example "2/3". It has to be called after the receivers or
// the limit change, as nothing else refreshes the label.
void InternationalTrainsListControllerZentile::updateCounter() {
    if (lblRecipientsNumber) {
        lblRecipientsNumber->setText(std::to_string(_controller.get()->receiversVector().size()) + "/" +
                                     std::to_string(openSlots()));
    }
}

// The type is tested along with the id, so a friend who happens to have the same id does not hide
// a contractor.
bool InternationalTrainsListControllerZentile::isContractorSelectedAsReceiver(const std::string& contractorId) const {
    return std::ranges::any_of(_controller.get()->receiversVector(), [&contractorId](const auto& receiver) {
        return receiver->isContractor() && receiver->id() == contractorId;
    });
}

void InternationalTrainsListControllerZentile::updateContractorsList(
    const std::vector<Ref<FriendItemDTO>>& contractors) {
    _contractorsListCollection.clear();
    for (const auto& item : contractors) {
        // Contractors already chosen are left out, so a refresh in the middle of picking, such as
        // after a pin, does not offer them a second time.
        if (!isContractorSelectedAsReceiver(item->id())) {
            _contractorsListCollection.push_back(item);
        }
    }
    updateContractorListProvider(ui::ListProvider::createFrom(valuesOf(_contractorsListCollection)));
}

// Swaps the rows without losing the scroll position. A position is saved only from a list that had
// rows: when an empty provider is set in between, the position saved before it survives and is
// applied again once rows return.
void InternationalTrainsListControllerZentile::updateContractorListProvider(ui::ListProvider* provider) {
    const auto& current = listSelectContractors->dataProvider();
    if (current && current->length() > 0) {
        _listSelectContractorsPosition = listSelectContractors->scrollPosition();
    }
    listSelectContractors->setDataProvider(provider);
    listSelectContractors->setScrollPosition(_listSelectContractorsPosition);
}

// The slots are also held in _slots so that writeSlots and the send screen can change them in
// place and redraw a single index instead of building a new provider.
void InternationalTrainsListControllerZentile::updateRecipientsListProvider(
    std::vector<Ref<SelectedFriendItemDTO>> slots) {
    _slots = std::move(slots);
    listSelectedRecipients->setDataProvider(ui::ListProvider::createFrom(valuesOf(_slots)));
}

// The row objects are kept because getTrainLoad reads the current amounts back from them. Since
// the provider object stays the same, the list is told explicitly to update.
void InternationalTrainsListControllerZentile::updateMaterialListProvider(std::vector<Ref<it::MaterialDTO>> rows) {
    _materialRows = std::move(rows);
    _materialsCollection->setData(make<List<Value>>(valuesOf(_materialRows)));
    listMaterials->setDataProvider(_materialsCollection);
    listMaterials->updateData(true);
}

// onMaterialChange writes the shares into these kept rows and redraws them by index, so their
// order must match the provider's.
void InternationalTrainsListControllerZentile::updateFriendGetListProvider(std::vector<Ref<it::MaterialDTO>> rows) {
    _receiverRows = std::move(rows);
    listFriendsGet->setDataProvider(ui::ListProvider::createFrom(valuesOf(_receiverRows)));
}

// A friend who is in several lists has to be the same object in each, because removal compares
// pointers. The flags on the item also have to agree with the lists, as they decide where it is
// removed and added back.
void InternationalTrainsListControllerZentile::updateFriendLists(std::vector<Ref<FriendItemDTO>> allFriends,
                                                                 std::vector<Ref<FriendItemDTO>> senders,
                                                                 std::vector<Ref<FriendItemDTO>> firstGroup,
                                                                 std::vector<Ref<FriendItemDTO>> secondGroup,
                                                                 std::vector<Ref<FriendItemDTO>> thirdGroup) {
    _allFriendsListCollection = std::move(allFriends);
    _senderListGroupListCollection = std::move(senders);
    _firstGroupListCollection = std::move(firstGroup);
    _secondGroupListCollection = std::move(secondGroup);
    _thirdGroupListCollection = std::move(thirdGroup);
    updateFriendFilterHandler(nullptr);
}

// Any id other than LIST_1 and LIST_2 falls through to the third group.
const std::vector<Ref<FriendItemDTO>>&
InternationalTrainsListControllerZentile::groupList(FriendCustomListEnum listId) const {
    return listId == FriendCustomListEnum::LIST_1   ? _firstGroupListCollection
           : listId == FriendCustomListEnum::LIST_2 ? _secondGroupListCollection
                                                    : _thirdGroupListCollection;
}

// Returns nullptr for no filter or an unknown control, which the caller shows as a list without
// rows. The pointer leads to the live collection, so it should not be held across a change of the
// lists.
std::vector<Ref<FriendItemDTO>>* InternationalTrainsListControllerZentile::friendsOf(const ui::ICanBeSelected* filter) {
    if (!filter) {
        return nullptr;
    }
    if (filter == btnAllFriends.get()) {
        return &_allFriendsListCollection;
    }
    if (filter == btnSenders.get()) {
        return &_senderListGroupListCollection;
    }
    if (filter == btnGroup1.get()) {
        return &_firstGroupListCollection;
    }
    if (filter == btnGroup2.get()) {
        return &_secondGroupListCollection;
    }
    return filter == btnGroup3.get() ? &_thirdGroupListCollection : nullptr;
}

// Rebuilds the visible friends from the collection behind a filter. Passing nullptr means the
// filter selected now, which is how the other methods ask for a refresh after changing a list.
void InternationalTrainsListControllerZentile::updateFriendFilterHandler(ui::ICanBeSelected* selected) {
    Ref<ui::ICanBeSelected> filter =
        selected ? Ref<ui::ICanBeSelected>(selected) : _filterToggleGroup->selectedControl();
    std::vector<Value> rows;
    if (const auto* source = friendsOf(filter)) {
        for (const auto& item : *source) {
            if (!_tiSearchWrapper || filterFriend(*item)) {
                rows.emplace_back(static_cast<const Object*>(item.get()));
            }
        }
    }
    showFriends(filter, std::move(rows));
}

// The position is filed under the filter whose rows are still on display, not the one just
// clicked. An empty list is skipped so that it does not overwrite a position worth keeping.
void InternationalTrainsListControllerZentile::rememberFriendsPosition() {
    const auto& current = listSelectFriends->dataProvider();
    if (const auto last = _lastFriendFilterControl.get(); last && current && current->length() > 0) {
        _listSelectFriendsPosition[last] = listSelectFriends->scrollPosition();
    }
}

void InternationalTrainsListControllerZentile::showFriends(ui::ICanBeSelected* selected, std::vector<Value> rows) {
    rememberFriendsPosition();
    // A filter not seen before starts at 0. Scroll to 4 in all friends, switch to group 1 and that
    // opens at 0; switch back and 4 is restored. A refresh under the same filter keeps its place,
    // since its position was saved just above.
    const int position = _listSelectFriendsPosition.try_emplace(selected, 0).first->second;
    // The provider is dropped only when there is neither a filter nor a row; a filter without
    // matches still gets an empty provider.
    listSelectFriends->setDataProvider(rows.empty() && !selected ? nullptr
                                                                 : ui::ListProvider::createFrom(std::move(rows)).get());
    listSelectFriends->setScrollPosition(position);
    // Set last, because rememberFriendsPosition needs the previous filter until the rows have been
    // swapped.
    _lastFriendFilterControl = selected;
}

bool InternationalTrainsListControllerZentile::filterFriend(const FriendItemDTO& item) const {
    return core::StringUtils::containsString(item.fullName(), _tiSearchWrapper ? _tiSearchWrapper->text() : "");
}

// Filters the selected group again with the text now in the field.
void InternationalTrainsListControllerZentile::onSearchChanged() {
    updateFriendFilterHandler(nullptr);
}

// With all open slots taken the click is ignored without a message: at 3 receivers and 3 slots
// nothing changes. The limit is tested here, not in selectRecipient.
void InternationalTrainsListControllerZentile::onFriendSelect(FriendItemDTO* item) {
    if (static_cast<int>(_controller.get()->receiversVector().size()) < openSlots()) {
        selectRecipient(item);
        _controller.get()->updateBtnLoadUp();
    }
}

void InternationalTrainsListControllerZentile::onContractorSelect(FriendItemDTO* item) {
    onFriendSelect(item);
}

// Adds one receiver and takes it out of every pick list, so it cannot be chosen twice. It does not
// refresh the load button; callers do that once they have finished selecting.
void InternationalTrainsListControllerZentile::selectRecipient(FriendItemDTO* recipient) {
    if (!recipient) {
        return;
    }
    const auto controller = _controller.get();
    // A locked item only gives its reason in an alert; receivers, slots and lists stay as they
    // were.
    if (recipient->isLocked) {
        guiService->showNewDialog(DialogId::ALERT, AlertData::createError(recipient->lockReason));
        return;
    }
    // The vector takes its reference before the item leaves the pick lists, so the object stays
    // alive while removeFromFilters works with the bare pointer.
    controller->receiversVector().emplace_back(recipient);
    writeSlots();
    removeFromFilters(recipient);
    updateCounter();
    updateTripTime();
}

// The reverse of selectRecipient. An item that is not among the receivers is ignored, so a
// repeated removal does not add it to the pick lists twice.
void InternationalTrainsListControllerZentile::deselectRecipient(FriendItemDTO* recipient) {
    if (!recipient) {
        return;
    }
    auto& receivers = _controller.get()->receiversVector();
    const auto found =
        std::ranges::find_if(receivers, [recipient](const auto& item) { return item.get() == recipient; });
    if (found == receivers.end()) {
        return;
    }
    // The item left the pick lists when it was chosen, so the vector and its slot may hold the
    // last references. This copy keeps it alive through the erase and the slot rewrite until
    // addToFilters has stored it again.
    const Ref<FriendItemDTO> kept = *found;
    receivers.erase(found);
    writeSlots();
    addToFilters(kept);
    updateCounter();
    updateTripTime();
}

// Copies the receivers into the open slots from the left and empties the rest, so removing one
// closes the gap: with A and B in slots 0 and 1, removing A puts B in slot 0 and clears slot 1.
// Locked slots are not touched.
void InternationalTrainsListControllerZentile::writeSlots() {
    const auto& receivers = _controller.get()->receiversVector();
    // The slots built from the list's positions may be fewer than the open ones, hence the smaller
    // of the two.
    const int open = std::min(openSlots(), static_cast<int>(_slots.size()));
    for (int i = 0; i < open; ++i) {
        const auto index = static_cast<std::size_t>(i);
        _slots[index]->setFriendItemDTO(index < receivers.size() ? receivers[index] : nullptr);
        listSelectedRecipients->updateData(true, i);
    }
}

// A missing or empty slot passes nullptr on, and deselectRecipient then does nothing.
void InternationalTrainsListControllerZentile::onSelectedFriendRemove(SelectedFriendItemDTO* slot) {
    deselectRecipient(slot ? slot->friendItemDTO().get() : nullptr);
    _controller.get()->updateBtnLoadUp();
}

// Contractors have one list, friends the full list plus those their flags name. An item that is
// neither is left alone.
void InternationalTrainsListControllerZentile::removeFromFilters(FriendItemDTO* item) {
    if (item->isContractor()) {
        removeItem(_contractorsListCollection, item);
        updateContractorListProvider(ui::ListProvider::createFrom(valuesOf(_contractorsListCollection)));
        return;
    }
    if (!item->isFriend()) {
        return;
    }
    removeItem(_allFriendsListCollection, item);
    // The flags spare a search through lists the friend is not in, but a flag cleared without
    // updating its list would leave the friend selectable there.
    if (item->isInSenderList) {
        removeItem(_senderListGroupListCollection, item);
    }
    if (item->firstGroup) {
        removeItem(_firstGroupListCollection, item);
    }
    if (item->secondGroup) {
        removeItem(_secondGroupListCollection, item);
    }
    if (item->thirdGroup) {
        removeItem(_thirdGroupListCollection, item);
    }
    updateFriendFilterHandler(nullptr);
}

// Puts a removed receiver back in its sorted place in the lists its flags name now. Contractors
// are ordered by order id, friends by name.
void InternationalTrainsListControllerZentile::addToFilters(FriendItemDTO* item) {
    if (item->isContractor()) {
        _contractorsListCollection.emplace_back(item);
        stableSort(_contractorsListCollection, [](const Ref<FriendItemDTO>& a, const Ref<FriendItemDTO>& b) {
            return FriendItemFriendComparatorZentile::compareOrderId(a, b) < 0;
        });
        updateContractorListProvider(ui::ListProvider::createFrom(valuesOf(_contractorsListCollection)));
        return;
    }
    if (!item->isFriend()) {
        return;
    }
    const auto addSorted = [item](std::vector<Ref<FriendItemDTO>>& list) {
        list.emplace_back(item);
        sortByName(list);
    };
    addSorted(_allFriendsListCollection);
    if (item->isInSenderList) {
        addSorted(_senderListGroupListCollection);
    }
    if (item->firstGroup) {
        addSorted(_firstGroupListCollection);
    }
    if (item->secondGroup) {
        addSorted(_secondGroupListCollection);
    }
    if (item->thirdGroup) {
        addSorted(_thirdGroupListCollection);
    }
    updateFriendFilterHandler(nullptr);
}

// The item's group flag has to hold the new state before this call, since the method reads from it
// whether the friend joined or left.
void InternationalTrainsListControllerZentile::onFriendGroupChange(FriendItemDTO* item, FriendCustomListEnum listId) {
    auto& list = listId == FriendCustomListEnum::LIST_1   ? _firstGroupListCollection
                 : listId == FriendCustomListEnum::LIST_2 ? _secondGroupListCollection
                                                          : _thirdGroupListCollection;
    const bool member = listId == FriendCustomListEnum::LIST_1   ? item->firstGroup
                        : listId == FriendCustomListEnum::LIST_2 ? item->secondGroup
                                                                 : item->thirdGroup;
    // Removed in both cases, so a friend already in the group is not listed twice when added
    // again.
    removeItem(list, item);
    if (member) {
        list.emplace_back(item);
        sortByName(list);
    }
    updateFriendFilterHandler(nullptr);
    _controller.get()->dispatchFriendCustomGroupChange(make<FriendCustomGroupEvent>(
        member ? FriendCustomGroupEvent::ADD : FriendCustomGroupEvent::REMOVE, item->id(), listId));
}

void InternationalTrainsListControllerZentile::onContractorPinned(ContractorVO* contractor) {
    // The pin number is assigned before the event because the event carries it, and the list is
    // rebuilt last so that it sees the new order.
    const int pinOrderId = contractor->assignNextPinOrderId();
    dispatch(make<ContractorPinEvent>(ContractorPinEvent::PIN_CONTRACTOR, contractor->contractorId(), pinOrderId));
    _controller.get()->updateContractorsList();
}

void InternationalTrainsListControllerZentile::onContractorUnpinned(ContractorVO* contractor) {
    // Cleared on the contractor before the list is rebuilt; the event carries 0 as it has no pin
    // number to report.
    contractor->clearPinOrderId();
    dispatch(make<ContractorPinEvent>(ContractorPinEvent::UNPIN_CONTRACTOR, contractor->contractorId(), 0));
    _controller.get()->updateContractorsList();
}

// Rebuilds the senders and their flags from the full list, keeping its order, so no sort is
// needed. The visible rows do not change until the friends are next filtered.
void InternationalTrainsListControllerZentile::updateFriendSenderList() {
    _senderListGroupListCollection.clear();
    for (const auto& item : _allFriendsListCollection) {
        const FriendVO& friendVO = *item->friendVO();
        item->isInSenderList = friendVO.lastTrainArrival != FriendVO::NO_TRAIN_ARRIVAL && !friendVO.isMrBill();
        if (item->isInSenderList) {
            _senderListGroupListCollection.push_back(item);
        }
    }
}

// Picks the receivers of the last trip again and goes straight on to the send screen. It relies on
// contractors and friends being loaded already; if none can be picked, changeScreenToSend returns
// and the player stays on the pick lists.
void InternationalTrainsListControllerZentile::updateResendData() {
    const auto controller = _controller.get();
    if (!controller->config() || !controller->config()->isResend) {
        return;
    }
    // updateResendFriends counts its indexes in the full friend list, so that list has to be the
    // one selected.
    if (_filterToggleGroup->selectedControl() != btnAllFriends) {
        _filterToggleGroup->setSelectedControl(btnAllFriends);
    }
    updateResendContractors();
    updateResendFriends();
    changeScreenToSend();
}

void InternationalTrainsListControllerZentile::updateResendContractors(bool setSelectedIndices) {
    const auto controller = _controller.get();
    std::vector<int> indexes;
    // One alert for a locked contractor among the last receivers, however many there are.
    bool alerted = false;
    for (const std::string& id : controller->trainModel()->contractorLastIds()) {
        // Fetched again for each id, because a successful pick replaces the provider through
        // removeFromFilters.
        const auto& provider = listSelectContractors->dataProvider();
        const int length = provider ? provider->length() : 0;
        for (int i = 0; i < length; ++i) {
            const auto item = as<FriendItemDTO>(listSelectContractors->dataProvider()->getItemAt(i).asObject());
            if (!item || item->id() != id) {
                continue;
            }
            indexes.push_back(i);
            if (item->isLocked && alerted) {
                continue;
            }
            alerted = alerted || item->isLocked;
            // The first locked match comes through here too: selectRecipient shows its alert
            // without adding it.
            selectRecipient(item);
        }
    }
    if (setSelectedIndices) {
        _contractorsContext->setSelectedIndexes(std::move(indexes));
    }
    controller->updateBtnLoadUp();
}

void InternationalTrainsListControllerZentile::updateResendFriends(bool setSelectedIndices) {
    const auto controller = _controller.get();
    std::vector<int> indexes;
    for (const std::string& id : controller->trainModel()->friendLastIds()) {
        // Works on a copy, as selectRecipient erases the friend from the collection while this
        // loop is still running over it.
        const std::vector<Ref<FriendItemDTO>> friends = _allFriendsListCollection;
        for (std::size_t i = 0; i < friends.size(); ++i) {
            if (friends[i]->id() == id) {
                indexes.push_back(static_cast<int>(i));
                selectRecipient(friends[i]);
            }
        }
    }
    if (setSelectedIndices) {
        _friendsContext->setSelectedIndexes(std::move(indexes));
    }
    // Refreshed once after all picks rather than for each friend.
    controller->updateBtnLoadUp();
}

// Moves from picking to setting amounts. Nothing changes when there are no receivers or no
// destination; the receivers are tested first, so the destination alert cannot appear for an empty
// selection.
void InternationalTrainsListControllerZentile::changeScreenToSend() {
    const auto controller = _controller.get();
    const auto& receivers = controller->receiversVector();
    if (receivers.empty() || !controller->hasDestinationOrAlert()) {
        return;
    }
    const int count = static_cast<int>(receivers.size());
    for (int i = 0; i < count && i < static_cast<int>(_slots.size()); ++i) {
        // The capacity below is worked out for this number of receivers, so none may be removed
        // until clickBackButton allows it again.
        _slots[static_cast<std::size_t>(i)]->setCanRemove(false);
        listSelectedRecipients->updateData(true, i);
    }
    controller->showSendState();
    const TrainModel* train = controller->trainModel();
    _maxTrainCapacity = ITTrainProfitCalculator::calculateTrainCapacity(train, count);
    controller->setOneReceiverMaxTrainCapacity(
        ITTrainProfitCalculator::divideTrainLoadPerWagons(_maxTrainCapacity, count));

    std::vector<Ref<it::MaterialDTO>> receiverRows;
    if (TrainUtil::hasXpWagon(train)) {
        receiverRows.push_back(make<it::MaterialDTO>(ObjectType::XP, 0));
    }
    // A people train pays its receivers in gold, so they get a gold row in place of the cargo rows
    // added below.
    if (CargoType::isPeopleTrain(train)) {
        receiverRows.push_back(make<it::MaterialDTO>(MaterialId::GOLD, 0));
    }
    std::vector<Ref<it::MaterialDTO>> materialRows;
    const auto held = materialsModel->getMaterialCollection(ObjectType::PLAYER);
    for (const std::string& materialId : _maxTrainCapacity->getMaterialIds()) {
        const double capacity = _maxTrainCapacity->getMaterialAmount(materialId);
        double amount = held ? held->getMaterialAmount(materialId) : 0;
        // The dispatch tax comes out of the same stock as the load. With capacity 100, 80 held and
        // a tax of 30, the maximum is 50; with only 20 held it would be -10 and becomes 0. Other
        // materials are limited by stock and capacity alone.
        if (materialId == train->chargeMaterialId()) {
            amount -= train->dispatchTax();
        }
        // What the tax leaves may be less than nothing; the load never is.
        const double maximum = std::max(0.0, capacity > amount ? amount : capacity);
        materialRows.push_back(make<it::MaterialDTO>(materialId, maximum));
        // For cargo, receivers get the same materials that are loaded, so each material has a row
        // on both sides.
        if (train->cargoType() == CargoType::CARGO) {
            receiverRows.push_back(make<it::MaterialDTO>(materialId, maximum));
        }
    }
    setSearchVisible(false);
    updateMaterialListProvider(std::move(materialRows));
    updateFriendGetListProvider(std::move(receiverRows));
    // Fills the receiver rows and the send button for the starting amounts. Both row lists have to
    // be set before it, as it reads one and writes the other.
    onMaterialChange();
    _isSendScreen = true;
    dispatchParentVisible(!_isBlocked && _isInited);
}

// Builds the load from the amounts now in the rows. The XP comes whole from the train's capacity
// and does not depend on them; before a capacity is known it is 0.
Ref<MaterialsAndXpLoad> InternationalTrainsListControllerZentile::getTrainLoad() const {
    const auto materials = make<MaterialsCollection>();
    for (const auto& row : _materialRows) {
        materials->setMaterial(row->materialId(), row->currentAmount());
    }
    return make<MaterialsAndXpLoad>(materials, _maxTrainCapacity ? _maxTrainCapacity->xp() : 0);
}

void InternationalTrainsListControllerZentile::onMaterialChange() {
    const auto controller = _controller.get();
    const int count = static_cast<int>(controller->receiversVector().size());
    // Without receivers there is nothing to divide by, and without a capacity the send screen has
    // not been prepared; the rows and the send button then stay as they are.
    if (count == 0 || !_maxTrainCapacity) {
        return;
    }
    Ref<MaterialsAndXpLoad> share = ITTrainProfitCalculator::divideTrainLoad(getTrainLoad(), count);
    const TrainModel* train = controller->trainModel();
    // For a people train the share is turned into gold, which is what its receiver row asks for. A
    // train without a locomotive definition passes no era level on.
    if (train->cargoType() == CargoType::PEOPLE) {
        const auto locomotive = train->getLocoDefinition();
        share = ITTrainProfitCalculator::calculateGoldProfit(
            share, locomotive ? locomotive->eraLevelDef().get() : nullptr, true);
    }
    for (std::size_t i = 0; i < _receiverRows.size(); ++i) {
        const auto& row = _receiverRows[i];
        // XP is not part of the share's materials, so its row reads the separate XP value.
        row->setCurrentAmount(row->materialId() == ObjectType::XP ? share->xp()
                                                                  : share->getMaterialAmount(row->materialId()));
        listFriendsGet->updateData(true, static_cast<int>(i));
    }
    // Judged on what one receiver gets after the split and the gold conversion, not on the amounts
    // set in the rows.
    controller->setSendEnabled(!share->isEmpty());
}

// Returns to picking with the receivers kept; only their slots become removable again. The search
// field stays hidden while the screen is blocked, and isblocked shows it afterwards.
void InternationalTrainsListControllerZentile::clickBackButton() {
    const int count = static_cast<int>(_controller.get()->receiversVector().size());
    for (int i = 0; i < count && i < static_cast<int>(_slots.size()); ++i) {
        _slots[static_cast<std::size_t>(i)]->setCanRemove(true);
        listSelectedRecipients->updateData(true, i);
    }
    _isSendScreen = false;
    setSearchVisible(!_isBlocked);
    dispatchParentVisible(false);
}

// The trip lasts as long as its slowest receiver, not the sum: durations of 300 and 500 give 500.
// With no receivers it is 0, so this has to run after every change to the receivers.
void InternationalTrainsListControllerZentile::updateTripTime() {
    const auto controller = _controller.get();
    int longest = 0;
    for (const auto& receiver : controller->receiversVector()) {
        longest = std::max(longest, durationOf(*receiver, controller->itDestinationDef()));
    }
    const std::string text = TimeFormatUtil::formatTime(longest);
    lblDuration->setText(text);
    lblTime->setText(text);
}

} // namespace duzeva::game
