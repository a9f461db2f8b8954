/*
 * Lets the player pick a gift and friends, and hands the resulting send to the delegate.
 * setFriends() fills one vector per category, the id map and the recent and blocked friends;
 * updateFriends() sorts the current category if needed and shows what matches the search. Choosing
 * a friend moves it from the categories to the chosen list, whose data provider is the record of
 * the choice, and deselecting moves it back. The one-second tick expires recent sends and blocks,
 * from which updateCountdown() picks the form or a countdown. created() must run first, as it maps
 * the controls and makes the contexts.
 */
#include "game/view/gifts/send/SendGiftsControllerZentile.h"

#include "core/log/Logger.h"
#include "core/util/StringUtils.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/GiftDefinition.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/view/gifts/GiftBoxSorting.h"
#include "game/view/gifts/GiftTexts.h"
#include "game/view/gifts/send/GiftsSelectFriendsRendererControllerZentile.h"
#include "game/view/gifts/send/GiftsSelectedFriendsControllerZentile.h"
#include "game/view/gifts/send/GiftsSendRendererControllerZentile.h"
#include "game/view/gifts/send/ISendGiftsDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/CountdownController.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/ListRows.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

// The order must match the buttons array in created(), which pairs the two by index.
constexpr const char* FILTERS[] = {
    SendGiftsControllerZentile::FILTER_ALL,    SendGiftsControllerZentile::FILTER_SENDER,
    SendGiftsControllerZentile::FILTER_GROUP1, SendGiftsControllerZentile::FILTER_GROUP2,
    SendGiftsControllerZentile::FILTER_GROUP3,
};

constexpr const char* SELECT_FRIEND_STATE = "SEND_GIFT_SELECT_FRIEND";
constexpr const char* SEND_GIFT_STATE = "SEND_GIFT";

// Keeps the order, so row i of the resulting provider is friend i of the vector.
std::vector<Value> valuesOf(const SendGiftsControllerZentile::Friends& friends) {
    std::vector<Value> values;
    values.reserve(friends.size());
    for (const auto& friendVO : friends) {
        values.emplace_back(static_cast<const Object*>(friendVO.get()));
    }
    return values;
}

// Reduces a comparison to -1, 0 or 1: -7 gives 0 - 1 = -1, and 0 gives 0.
int sign(int value) {
    return (value > 0) - (value < 0);
}

/// The index of the friend in the list, by identity; -1 when it is not there.
int indexOf(const SendGiftsControllerZentile::Friends& friends, const FriendVO* friendVO) {
    const auto found = std::ranges::find_if(friends, [friendVO](const auto& entry) { return entry.get() == friendVO; });
    return found == friends.end() ? -1 : static_cast<int>(found - friends.begin());
}

} // namespace

// The optional controls may stay null, so each use of the search field and of the chosen list has
// to allow for that. The phone's form keeps its choice without listSelectedFriends.
void SendGiftsControllerZentile::describe(ClassBuilder<SendGiftsControllerZentile>& c) {
    using T = SendGiftsControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::_definitionDatabase)
        .inject(&T::_timeService)
        .inject(&T::_playerModel)
        .inject(&T::friendModel)
        .inject(&T::gameSettings)
        .component(&T::listGifts, "listGifts")
        .component(&T::listFriends, "listFriends")
        .component(&T::listSelectedFriends, "listSelectedFriends")
        .component(&T::btnUp, "btnUp")
        .component(&T::btnDown, "btnDown")
        .component(&T::btnUpSelectedFriends, "btnUpSelectedFriends")
        .component(&T::btnDownSelectedFriends, "btnDownSelectedFriends")
        .component(&T::btnAllFriends, "btnAllFriends")
        .component(&T::btnSenders, "btnSenders")
        .component(&T::btnGroup1, "btnGroup1")
        .component(&T::btnGroup2, "btnGroup2")
        .component(&T::btnGroup3, "btnGroup3")
        .component(&T::btnSendGift, "btnSendGift")
        .component(&T::btnSelectAll, "btnSelectAll")
        .component(&T::lblSelectedPeople, "lblSelectedPeople")
        .component(&T::lblNoFriends, "lblNoFriends")
        .component(&T::tiSearch, "tiSearch")
        .extension(
            OptionalControls{{"tiSearch", "listSelectedFriends", "btnUpSelectedFriends", "btnDownSelectedFriends"}});
}

Ref<core::ILogger> SendGiftsControllerZentile::logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger(classOf<SendGiftsControllerZentile>());
    return instance;
}

SendGiftsControllerZentile::SendGiftsControllerZentile(ui::View* view, ISendGiftsDelegate* delegate)
    : _hostView(view), _sendGiftsDelegate(delegate) {}

void SendGiftsControllerZentile::created() {
    using T = SendGiftsControllerZentile;
    BaseViewController::created();
    // Fills the control members from the view; everything below dereferences them.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());

    // Kept because showGifts() passes it to centreShortRow() each time as the list's original left
    // edge, whatever position an earlier centring left behind.
    _giftsLeft = listGifts->x();
    _giftsContext = make<SelectableListRendererContext>(this, listGifts);
    listGifts->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listGifts->setControlClass(&classOf<GiftsSendRendererControllerZentile>());
    listGifts->setRendererContext(Value(static_cast<const Object*>(_giftsContext.get())));
    _friendsContext = make<MultiSelectableListControlContext>(this);
    listFriends->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listFriends->setControlClass(&classOf<GiftsSelectFriendsRendererControllerZentile>());
    listFriends->setRendererContext(Value(static_cast<const Object*>(_friendsContext.get())));
    if (listSelectedFriends) {
        listSelectedFriends->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
        listSelectedFriends->setControlClass(&classOf<GiftsSelectedFriendsControllerZentile>());
        // These rows get the controller itself as context, while the other two lists get a
        // selection context that wraps it.
        listSelectedFriends->setRendererContext(Value(static_cast<const Object*>(this)));
    }
    if (tiSearch) {
        _tiSearchWrapper = make<ui::TextInputWrapper>(uiFactory(), tiSearch, SEARCH_DELAY_MS);
        _tiSearchWrapper->onDelayedChange.add(bound(this, &T::onSearchChanged));
        // Hidden until setIsVisible(true) shows it.
        _tiSearchWrapper->setVisible(false);
    }
    _friendsSliderArrowsControll = make<ListControlSliderArrows>(listFriends, btnUp, btnDown);
    _selectedFriendsSliderArrowsControll =
        make<ListControlSliderArrows>(listSelectedFriends, btnUpSelectedFriends, btnDownSelectedFriends);
    btnSelectAll->onTriggered().add(bound(this, &T::onSelectAll));
    btnSendGift->onTriggered().add(bound(this, [this] { onSendGift(); }));

    _filterToggleGroup = make<ui::ToggleGroup>();
    const Ref<ui::ICanBeSelected> buttons[] = {btnAllFriends, btnSenders, btnGroup1, btnGroup2, btnGroup3};
    // Fills both directions of the mapping: a tapped button leads to its filter, and a filter set
    // by code leads to its button.
    for (std::size_t i = 0; i < std::size(FILTERS); ++i) {
        _filterToggleGroup->addToggle(buttons[i]);
        _filterButtons[FILTERS[i]] = buttons[i];
        _btn2Filter[buttons[i].get()] = FILTERS[i];
    }
    // Set before the listener is added, so this first selection does not run onFriendFilter().
    _filterToggleGroup->setSelectedControl(btnAllFriends);
    _filterToggleGroup->onSelectedChanged().add(bound(this, &T::onFriendFilter));

    updateSendButton();
    setCurrentFilter(FILTER_ALL);
    setIsResending(false);
    // Has to exist before initializeFriends(), because setFriends() ends up in
    // updateCountdownTime(), which calls showTime() on it.
    _countdownController = make<CountdownController>(_hostView->component<ui::NestedView>("cfcCountdown").get());
    initializeFriends();
    setViewState(ST_DEFAULT);
    // destroy() takes this off again; until then the tick runs, also while the side is hidden.
    Timers::instance()->addEverySecond(bound(this, &T::onEverySecond));
}

// Starts each showing afresh: no search text, nobody chosen, and the friends read from the model
// again. The chosen list can be emptied directly, without returning its friends to the categories,
// because setFriends() replaces every category anyway.
void SendGiftsControllerZentile::init() {
    BaseViewController::init();
    // The tiles let go of their pictures when the side was hidden; drawn again, they load them anew.
    listGifts->updateData(true);
    if (_tiSearchWrapper) {
        _tiSearchWrapper->setText("");
        _tiSearchWrapper->updatePositionDelayed();
    }
    if (listSelectedFriends) {
        listSelectedFriends->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    }
    initializeFriends();
}

void SendGiftsControllerZentile::deinit() {
    setIsVisible(false);
    // The tiles hear this and let go of their pictures, which they load again when they are shown next.
    BaseViewController::deinit();
}

void SendGiftsControllerZentile::destroy() {
    // Taken off first, so that no tick reaches the controls and helpers disposed of below.
    Timers::instance()->removeEverySecond(bound(this, &SendGiftsControllerZentile::onEverySecond));
    BaseViewController::destroy();
    _friendsSliderArrowsControll->dispose();
    _selectedFriendsSliderArrowsControll->dispose();
    _filterToggleGroup->dispose();
    if (_tiSearchWrapper) {
        _tiSearchWrapper->dispose();
        _tiSearchWrapper = nullptr;
    }
}

// The friends and their categories.

void SendGiftsControllerZentile::initializeFriends() {
    setFriends(friendModel->getFriends(), friendModel->getFriendsInCustomList(FriendCustomListEnum::LIST_1),
               friendModel->getFriendsInCustomList(FriendCustomListEnum::LIST_2),
               friendModel->getFriendsInCustomList(FriendCustomListEnum::LIST_3));
}

void SendGiftsControllerZentile::setFriends(Friends all, Friends group1, Friends group2, Friends group3) {
    // Has to come before the id map is cleared: deselectFriend() looks each chosen id up there and
    // returns without doing anything when it is missing, which would leave the old friends in the
    // chosen list.
    deselectFriend(nullptr);
    _id2Friend.clear();
    _recentSends.clear();
    _blockedFriends.clear();
    // One reading of the clock serves the whole pass, so the sender, recent and blocked checks
    // agree with each other and with the sort that follows.
    _currentServerTime = _timeService->currentServerTime();
    Friends senders;
    for (const auto& friendVO : all) {
        _id2Friend[friendVO->id()] = friendVO;
        if (GiftsModel::isSender(*friendVO, _currentServerTime)) {
            senders.push_back(friendVO);
        }
        if (GiftsModel::hasRecentSend(*friendVO, _currentServerTime)) {
            _recentSends.push_back(friendVO);
        }
        if (GiftsModel::isFriendBlocked(*friendVO, _currentServerTime)) {
            _blockedFriends.push_back(friendVO);
        }
    }
    // Moved only now, after the loop over it is done.
    _friends[FILTER_ALL] = std::move(all);
    _friends[FILTER_SENDER] = std::move(senders);
    _friends[FILTER_GROUP1] = std::move(group1);
    _friends[FILTER_GROUP2] = std::move(group2);
    _friends[FILTER_GROUP3] = std::move(group3);
    // Nothing is sorted here; each category is sorted when updateFriends() first shows it.
    _isSorted.clear();
    updateCountdown();
    updateFriends();
    updateSendButton();
    updateRemainingGifts();
}

const SendGiftsControllerZentile::Friends& SendGiftsControllerZentile::category(const std::string& filter) const {
    // An unknown filter gives this shared empty vector, so callers can use the reference without a
    // check and without adding an entry to _friends.
    static const Friends none;
    const auto found = _friends.find(filter);
    return found == _friends.end() ? none : found->second;
}

// Orders friends who can receive a gift before blocked ones, then by name, then by id. A blocked
// Ann against a free Bob gives 1, so Bob comes first. The id settles equal names, which keeps
// their order the same from one sort to the next. The loops that choose all friends stop at the
// first blocked one and so depend on this order.
int SendGiftsControllerZentile::sortFriends(const FriendVO& a, const FriendVO& b, double currentServerTime) {
    const bool aBlocked = GiftsModel::isFriendBlocked(a, currentServerTime);
    const bool bBlocked = GiftsModel::isFriendBlocked(b, currentServerTime);
    if (aBlocked != bBlocked) {
        return aBlocked ? 1 : -1;
    }
    if (const int byName = sign(text::compareUtf16(a.fullName(), b.fullName())); byName != 0) {
        return byName;
    }
    return sign(text::compareUtf16(a.id(), b.id()));
}

void SendGiftsControllerZentile::sortFriendCategory(const std::string& filter) {
    // The comparator gets a copy of the time, so each comparison in one sort uses the same moment.
    const double now = _currentServerTime;
    stableSort(categoryOf(filter),
               [now](const Ref<FriendVO>& a, const Ref<FriendVO>& b) { return sortFriends(*a, *b, now) < 0; });
    _isSorted[filter] = true;
}

// Works from the friend's present state, not from the vectors that hold it now. FILTER_ALL is part
// of the answer for everyone, and a friend can be in several others at once.
std::vector<std::string> SendGiftsControllerZentile::getFriendFilters(const FriendVO& friendVO) const {
    std::vector<std::string> filters{FILTER_ALL};
    if (GiftsModel::isSender(friendVO, _currentServerTime)) {
        filters.emplace_back(FILTER_SENDER);
    }
    if (friendVO.isInCustomList(FriendCustomListEnum::LIST_1)) {
        filters.emplace_back(FILTER_GROUP1);
    }
    if (friendVO.isInCustomList(FriendCustomListEnum::LIST_2)) {
        filters.emplace_back(FILTER_GROUP2);
    }
    if (friendVO.isInCustomList(FriendCustomListEnum::LIST_3)) {
        filters.emplace_back(FILTER_GROUP3);
    }
    return filters;
}

// Finds the insertion place by walking back from the end to the last friend that does not sort
// after this one. For B in [A, C, D], D and C are passed and A stops the walk, giving 0 + 1 = 1.
// An empty list, or one where everyone sorts later, gives 0. The result keeps the order only if
// the list is already sorted.
int SendGiftsControllerZentile::getTargetIndex(const FriendVO& friendVO, const Friends& friends) const {
    for (int i = static_cast<int>(friends.size()) - 1; i >= 0; --i) {
        const FriendVO& other = *friends[i];
        if (&other == &friendVO || sortFriends(other, friendVO, _currentServerTime) > 0) {
            continue;
        }
        return i + 1;
    }
    return 0;
}

SendGiftsControllerZentile::Friends SendGiftsControllerZentile::searchedFriends() const {
    const Friends& friends = category(_currentFilter);
    // Without a search field the text counts as empty, and the whole category is shown.
    const std::string search = _tiSearchWrapper ? _tiSearchWrapper->text() : std::string();
    if (search.empty()) {
        return friends;
    }
    Friends matching;
    for (const auto& friendVO : friends) {
        if (core::StringUtils::containsString(friendVO->fullName(), search)) {
            matching.push_back(friendVO);
        }
    }
    return matching;
}

void SendGiftsControllerZentile::updateFriends() {
    // After _isSorted.clear() the lookup creates a false entry, so a cleared flag and a missing
    // one both lead to a sort.
    if (!_isSorted[_currentFilter]) {
        sortFriendCategory(_currentFilter);
    }
    listFriends->setDataProvider(ui::ListProvider::createFrom(valuesOf(searchedFriends())));
    if (lblNoFriends) {
        // Goes by all friends, so an empty group or a search without a match does not bring up the
        // label.
        lblNoFriends->setVisible(category(FILTER_ALL).empty());
    }
}

void SendGiftsControllerZentile::setCurrentFilter(const std::string& filter) {
    // Also ends the round trip with the toggle group: selecting the button below may call
    // onFriendFilter(), which comes back here with the same filter.
    if (filter == _currentFilter) {
        return;
    }
    _currentFilter = filter;
    updateFriends();
    const auto button = _filterButtons.find(filter);
    if (button != _filterButtons.end() && _filterToggleGroup->selectedControl().get() != button->second.get()) {
        _filterToggleGroup->setSelectedControl(button->second);
    }
}

void SendGiftsControllerZentile::onFriendFilter(ui::ICanBeSelected* selected) {
    // A control that is not one of the filter buttons, null included, is not found and changes
    // nothing.
    const auto filter = _btn2Filter.find(selected);
    if (filter != _btn2Filter.end()) {
        setCurrentFilter(filter->second);
    }
}

void SendGiftsControllerZentile::onSearchChanged() {
    updateFriends();
}

// Brings one changed friend up to date without rebuilding everything: each category gains, loses
// or moves it as its present state demands. A friend in the chosen list is left out, because
// deselectFriend() works out its categories anew when it goes back.
void SendGiftsControllerZentile::updateFriend(FriendVO* friendVO) {
    if (!friendVO) {
        return;
    }
    _currentServerTime = _timeService->currentServerTime();
    const bool known = _id2Friend.contains(friendVO->id());
    const bool selected = isSelected(*friendVO);
    if (known && !selected) {
        const auto filters = getFriendFilters(*friendVO);
        bool shownChanged = false;
        for (const char* filter : FILTERS) {
            Friends& friends = categoryOf(filter);
            const bool belongs = std::ranges::find(filters, filter) != filters.end();
            const int index = indexOf(friends, friendVO);
            bool changed = false;
            if (belongs && index < 0) {
                friends.insert(friends.begin() + getTargetIndex(*friendVO, friends), Ref<FriendVO>(friendVO));
                changed = true;
            } else if (belongs) {
                // Taken out before the target is computed, so that index and target are counted in
                // the same list. If B in [A, B, C] is renamed to D, index is 1, the rest is [A, C]
                // and the target is 2, so it moved; a target of 1 would mean that it stayed.
                friends.erase(friends.begin() + index);
                const int target = getTargetIndex(*friendVO, friends);
                friends.insert(friends.begin() + target, Ref<FriendVO>(friendVO));
                changed = target != index;
            } else if (index >= 0) {
                friends.erase(friends.begin() + index);
                changed = true;
            }
            // Only a change in the shown category calls for new rows; the others are seen when
            // their filter is chosen.
            if (filter == _currentFilter) {
                shownChanged = changed;
            }
        }
        // A new provider replaces all rows. If the friend kept its place, redrawing its own row is
        // enough, and when the search hides it the row is -1 and nothing is drawn.
        if (shownChanged) {
            listFriends->setDataProvider(ui::ListProvider::createFrom(valuesOf(searchedFriends())));
        } else if (const auto& provider = listFriends->dataProvider()) {
            const int row = provider->getItemIndex(Value(static_cast<const Object*>(friendVO)));
            if (row >= 0) {
                listFriends->updateData(true, row);
            }
        }
    }
    if (GiftsModel::isSender(*friendVO, _currentServerTime) && !selected) {
        Friends& senders = categoryOf(FILTER_SENDER);
        // The loop above has already placed a known friend here, so the append serves one that the
        // id map does not hold. The cleared flag makes the next updateFriends() sort it in.
        if (indexOf(senders, friendVO) < 0) {
            senders.push_back(Ref<FriendVO>(friendVO));
        }
        _isSorted[FILTER_SENDER] = false;
        if (_currentFilter == FILTER_SENDER) {
            updateFriends();
        }
    }
}

// Names the base version of getSelectedFriends() on purpose: the phone's override returns friends
// that are still in the categories, and updateFriend() has to go on moving those.
bool SendGiftsControllerZentile::isSelected(const FriendVO& friendVO) const {
    // Only a friend in the list of chosen friends is out of the categories; without that list none is.
    return listSelectedFriends && indexOf(SendGiftsControllerZentile::getSelectedFriends(), &friendVO) >= 0;
}

// Choosing friends.

SendGiftsControllerZentile::Friends SendGiftsControllerZentile::getSelectedFriends() const {
    const auto& provider = listSelectedFriends ? listSelectedFriends->dataProvider() : nullptr;
    return provider ? provider->itemsOf<FriendVO>() : Friends{};
}

// Recent sends and friends merely chosen both use up the allowance: 5 per hour, 2 recent and 1
// chosen leave 2. With 4 recent and 3 chosen the sum is -2, which becomes 0. Passing on a gift
// ignores the allowance and leaves room for exactly one friend.
int SendGiftsControllerZentile::getRemainingGifts() const {
    const int selected = static_cast<int>(getSelectedFriends().size());
    if (_isResending) {
        return 1 - selected;
    }
    return std::max(0, _giftsPerHour - static_cast<int>(_recentSends.size()) - selected);
}

void SendGiftsControllerZentile::onSelectAll() {
    selectFriend(nullptr);
}

void SendGiftsControllerZentile::selectFriend(const std::string* friendId) {
    // Checked before either branch, so a refused friend keeps its row and its categories.
    if (getRemainingGifts() <= 0) {
        return;
    }
    if (friendId) {
        const auto found = _id2Friend.find(*friendId);
        if (found == _id2Friend.end()) {
            return;
        }
        // An own reference, since the friend is taken out of the list and the categories below.
        const Ref<FriendVO> friendVO = found->second;
        if (const auto& shown = listFriends->dataProvider()) {
            const int row = shown->getItemIndex(Value(static_cast<const Object*>(friendVO.get())));
            if (row >= 0) {
                shown->removeItemAt(row);
            }
        }
        Friends selected = getSelectedFriends();
        // Inserted in sort order, so the chosen list does not show the order of choosing.
        selected.insert(selected.begin() + getTargetIndex(*friendVO, selected), friendVO);
        listSelectedFriends->setDataProvider(ui::ListProvider::createFrom(valuesOf(selected)));
        // A chosen friend leaves its categories, so it cannot show up again under another filter
        // or be chosen twice.
        for (const auto& filter : getFriendFilters(*friendVO)) {
            Friends& friends = categoryOf(filter);
            const auto same =
                std::ranges::find_if(friends, [&](const auto& entry) { return entry->id() == *friendId; });
            if (same != friends.end()) {
                friends.erase(same);
            }
        }
    } else {
        // The ids are collected first because each selectFriend() call removes a row from the
        // provider walked here; choosing while walking would skip every other friend.
        std::vector<std::string> ids;
        const int remaining = getRemainingGifts();
        const auto& shown = listFriends->dataProvider();
        for (int i = 0; shown && i < shown->length() && static_cast<int>(ids.size()) < remaining; ++i) {
            const auto friendVO = as<FriendVO>(shown->getItemAt(i).asObject());
            if (!friendVO) {
                continue;
            }
            if (GiftsModel::isFriendBlocked(*friendVO, _currentServerTime)) {
                // Blocked friends sort last, so nobody after this one can receive a gift either.
                break;
            }
            ids.push_back(friendVO->id());
        }
        for (const auto& id : ids) {
            selectFriend(&id);
        }
    }
    updateRemainingGifts();
    updateSendButton();
}

void SendGiftsControllerZentile::deselectFriend(const std::string* friendId) {
    if (!friendId) {
        // Ids are copied for the same reason as in selectFriend(): each call replaces the chosen
        // list.
        std::vector<std::string> ids;
        for (const auto& friendVO : getSelectedFriends()) {
            ids.push_back(friendVO->id());
        }
        for (const auto& id : ids) {
            deselectFriend(&id);
        }
        // With nobody chosen no inner call has refreshed the label and the button, so it is done
        // here.
        if (ids.empty()) {
            updateRemainingGifts();
            updateSendButton();
        }
        return;
    }
    const auto found = _id2Friend.find(*friendId);
    if (found == _id2Friend.end()) {
        return;
    }
    const Ref<FriendVO> friendVO = found->second;
    Friends selected = getSelectedFriends();
    const int index = indexOf(selected, friendVO.get());
    // Deselecting a friend who is not chosen changes nothing and refreshes nothing.
    if (index < 0) {
        return;
    }
    selected.erase(selected.begin() + index);
    listSelectedFriends->setDataProvider(ui::ListProvider::createFrom(valuesOf(selected)));
    for (const auto& filter : getFriendFilters(*friendVO)) {
        Friends& friends = categoryOf(filter);
        // The check keeps a friend from entering a category twice.
        if (indexOf(friends, friendVO.get()) < 0) {
            friends.insert(friends.begin() + getTargetIndex(*friendVO, friends), friendVO);
        }
        if (filter == _currentFilter) {
            // Rebuilt through searchedFriends(), so a returning friend who does not match the
            // search stays hidden.
            listFriends->setDataProvider(ui::ListProvider::createFrom(valuesOf(searchedFriends())));
        }
    }
    updateRemainingGifts();
    updateSendButton();
}

void SendGiftsControllerZentile::onFriendAddGroup(const std::string& friendId, FriendCustomListEnum group) {
    // Sends the request only; the categories here stay as they are until updateFriend() or
    // setFriends() runs.
    dispatch(make<FriendCustomGroupEvent>(FriendCustomGroupEvent::ADD, friendId, group));
}

void SendGiftsControllerZentile::onFriendRemoveFromGroup(const std::string& friendId, FriendCustomListEnum group) {
    dispatch(make<FriendCustomGroupEvent>(FriendCustomGroupEvent::REMOVE, friendId, group));
}

// The gifts.

void SendGiftsControllerZentile::setGiftsToSend(std::vector<Ref<GiftDefinition>> gifts) {
    GiftBoxSorting::sortGiftsToSend(gifts, *_definitionDatabase);
    _giftsToSend = std::move(gifts);
    // The old index belonged to the old list and could now point at a different gift.
    _lastGiftSelectedIndex = -1;
    // While a gift is being passed on, the new gifts are only stored. setIsResending(false) shows
    // them later through showGifts().
    if (_isResending) {
        return;
    }
    showGifts();
    _giftsContext->setSelectedIndex(-1);
    updateSendButton();
}

void SendGiftsControllerZentile::showGifts() {
    std::vector<Value> rows;
    if (_isResending) {
        // The single row is the gift being passed on, which is why setIsResending() selects index
        // 0.
        rows.emplace_back(static_cast<const Object*>(_resendGift.get()));
    } else {
        for (const auto& gift : _giftsToSend) {
            rows.emplace_back(static_cast<const Object*>(gift.get()));
        }
    }
    listGifts->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    centreShortRow(listGifts, _giftsLeft);
}

void SendGiftsControllerZentile::onSelectGift(bool) {
    const int index = _giftsContext->selectedIndex();
    if (index < 0) {
        return;
    }
    const auto gift = as<GiftDefinition>(_giftsContext->selectedItem().asObject());
    if (!gift) {
        return;
    }
    if (!_isResending) {
        const auto definition =
            _definitionDatabase->getDefinition(gift->objectDefinitionType(), gift->objectDefinitionId());
        if (definition && GiftsModel::isLocked(*definition, *_playerModel)) {
            // Falls back to the last accepted tile and returns before the index is remembered.
            // With tile 2 selected, a locked tile 5 puts the selection back on 2; with none
            // accepted before, it goes back to -1.
            _giftsContext->setSelectedIndex(_lastGiftSelectedIndex);
            return;
        }
        _lastGiftSelectedIndex = index;
    }
    updateSendButton();
}

void SendGiftsControllerZentile::updateSendButton() {
    // The button has three forms: without a gift it is off and has its own text, with a gift but
    // no friends it has the send text but stays off, and with both it is on.
    if (_giftsContext->selectedIndex() == -1) {
        btnSendGift->setText(giftText("GBM92"));
        btnSendGift->setEnabled(false);
        return;
    }
    btnSendGift->setText(giftText("GBM85"));
    btnSendGift->setEnabled(!getSelectedFriends().empty());
}

void SendGiftsControllerZentile::updateRemainingGifts() {
    _hostView->updateLocalizedProperty(lblSelectedPeople, "text", {Value(getRemainingGifts())});
}

void SendGiftsControllerZentile::setGiftsPerHour(int value) {
    _giftsPerHour = value;
    updateRemainingGifts();
    // A new allowance can end or start the wait. After 3 recent sends, a value of 3 leaves 0 and
    // counts down, while a value of 5 leaves 2 and shows the form.
    updateCountdown();
}

void SendGiftsControllerZentile::setIsVisible(bool visible) {
    if (_tiSearchWrapper) {
        _tiSearchWrapper->setVisible(visible);
    }
}

void SendGiftsControllerZentile::setIsResending(bool value) {
    // Repeating the current mode must not clear the selected gift and the chosen friends, as the
    // steps below do.
    if (value == _isResending) {
        return;
    }
    // Set before the calls below, because showGifts(), getRemainingGifts() and updateCountdown()
    // all read it.
    _isResending = value;
    if (value) {
        setCurrentFilter(FILTER_ALL);
    }
    showGifts();
    _giftsContext->setSelectedIndex(value ? 0 : -1);
    if (!value) {
        _lastGiftSelectedIndex = -1;
    }
    deselectFriend(nullptr);
    updateCountdown();
    // Only one friend can get a gift that is passed on, so choosing all is switched off.
    btnSelectAll->setEnabled(!value);
}

// Sending.

void SendGiftsControllerZentile::onSendGift() {
    const Friends selected = getSelectedFriends();
    std::vector<std::string> ids;
    for (const auto& friendVO : selected) {
        ids.push_back(friendVO->id());
        if (!_isResending) {
            // Entered at once, so the allowance and the countdown below already count this send.
            // Passing on a gift uses none of the allowance and skips this.
            _recentSends.push_back(friendVO);
            _blockedFriends.push_back(friendVO);
        }
    }
    const Ref<ISendGiftsDelegate> delegate = _sendGiftsDelegate.get();
    if (_isResending) {
        const auto gift = as<GiftVO>(_giftsContext->selectedItem().asObject());
        if (delegate && gift && !ids.empty()) {
            delegate->onResendGift(gift->key(), ids.front());
        }
    } else {
        if (static_cast<int>(ids.size()) > _giftsPerHour) {
            logger()->warn("Sending gifts to more friends then allowed! Gifts per hour: {0}, Friends count: {1}, "
                           "Recent sends: {2}",
                           {Value(_giftsPerHour), Value(static_cast<int>(ids.size())),
                            Value(static_cast<int>(_recentSends.size()))});
            // The lower bound matters because resize() takes an unsigned size, and a negative
            // allowance would turn into a huge one.
            ids.resize(std::max(0, _giftsPerHour));
        }
        const auto gift = as<GiftDefinition>(_giftsContext->selectedItem().asObject());
        if (delegate && gift) {
            delegate->onSendGift(gift->id(), ids);
        }
    }
    // Comes after the delegate has been told, since the ids were read from the chosen friends and
    // the form is now cleared for the next send.
    deselectFriend(nullptr);
    updateRemainingGifts();
    updateCountdown();
}

// Time.

void SendGiftsControllerZentile::onEverySecond(double) {
    _currentServerTime = _timeService->currentServerTime();
    bool sendExpired = false;
    // Runs backwards, so erasing an entry shifts only those already checked: removing index 1 of 4
    // moves 2 and 3, which are done.
    for (int i = static_cast<int>(_recentSends.size()) - 1; i >= 0; --i) {
        if (!GiftsModel::hasRecentSend(*_recentSends[i], _currentServerTime)) {
            _recentSends.erase(_recentSends.begin() + i);
            sendExpired = true;
        }
    }
    bool blockExpired = false;
    for (int i = static_cast<int>(_blockedFriends.size()) - 1; i >= 0; --i) {
        if (!GiftsModel::isFriendBlocked(*_blockedFriends[i], _currentServerTime)) {
            _blockedFriends.erase(_blockedFriends.begin() + i);
            blockExpired = true;
        }
    }
    if (sendExpired) {
        updateRemainingGifts();
    }
    if (blockExpired) {
        // A friend whose block ended no longer belongs among the last, in any category, so all the
        // sort flags go.
        _isSorted.clear();
        updateFriends();
    }
    // An expiry may change which view is shown; on other ticks only the remaining time moves.
    if (sendExpired || blockExpired) {
        updateCountdown();
    } else {
        updateCountdownTime();
    }
}

void SendGiftsControllerZentile::updateCountdown() {
    // -1 when nobody holds a time to count down to.
    const auto earliest = [](const Friends& friends) {
        // A negative value means that no time has been found yet, so the first friend sets it. For
        // 5000, 3000 and 9000 the result is 3000, the send whose wait ends first.
        double smallest = -1;
        for (const auto& friendVO : friends) {
            if (smallest < 0 || friendVO->lastGiftSentMs < smallest) {
                smallest = friendVO->lastGiftSentMs;
            }
        }
        return smallest;
    };
    const auto countdownTo = [&](const Friends& friends, const char* settingId) {
        const double first = earliest(friends);
        // Settings count seconds and friend times milliseconds: a first send at 3000 with a
        // setting of 60 gives 3000 + 60000 = 63000.
        return first < 0 ? -1 : first + gameSettings->getSettingInt(settingId) * 1000.0;
    };
    // Chosen friends are out of the categories on this form, so the excluded are counted against every friend. With
    // no friends at all there is nobody to wait for.
    const std::size_t allFriends = _id2Friend.size();
    // Tested before the allowance: when everyone is blocked, a free gift would have nobody to go
    // to, so the wait for the first unblocked friend is the one to show. Passing on a gift never
    // counts down.
    if (!_isResending && allFriends > 0 && _blockedFriends.size() >= allFriends) {
        setViewState(ST_COUNTDOWN_24);
        _nextPossibleSend = countdownTo(_blockedFriends, GameSettingId::GIFT_FRIEND_EXCLUDE_TIME);
    } else if (!_isResending && allFriends > 0 && _giftsPerHour - static_cast<int>(_recentSends.size()) <= 0) {
        setViewState(ST_COUNTDOWN);
        _nextPossibleSend = countdownTo(_recentSends, GameSettingId::GIFT_SEND_DELAY);
    } else {
        setViewState(ST_DEFAULT);
        _nextPossibleSend = -1;
    }
    // Last, because it reads the _nextPossibleSend that the branches above set.
    updateCountdownTime();
}

void SendGiftsControllerZentile::updateCountdownTime() {
    if (_nextPossibleSend == -1) {
        _countdownController->showTime(0);
        return;
    }
    // Milliseconds become whole seconds, cut towards zero: a target of 63000 at time 60500 is 2.5
    // and shows as 2.
    _countdownController->showTime(static_cast<int>(std::trunc((_nextPossibleSend - _currentServerTime) / 1000)));
}

void SendGiftsControllerZentile::setViewState(const std::string& state) {
    if (state == ST_DEFAULT) {
        _hostView->changeStateToDefault();
        updateFriends();
    } else {
        _hostView->setCurrentState(state);
        // Nothing can be sent during a countdown, so the chosen friends go back to their
        // categories.
        deselectFriend(nullptr);
    }
    const Ref<ISendGiftsDelegate> delegate = _sendGiftsDelegate.get();
    // On a phone, any change of view state, the default one included, leaves the friend picker for
    // the gift step. onSendGiftScreen() sets _switchingToPicker while it opens the picker, or the
    // picker would close again at once.
    if (ui::ViewFactory::isMobile() && !_switchingToPicker && delegate && delegate->state() == SELECT_FRIEND_STATE) {
        delegate->setState(SEND_GIFT_STATE);
    }
}

} // namespace duzeva::game
