/*
 * Runs the phone's gift sending as two steps on top of the shared send side: a gift is picked, the
 * next button opens the friend picker, and friends are ticked in place. Choosing a friend only
 * adds it to _selectedFriends and leaves the categories alone; the base class counts and sends
 * through getSelectedFriends(), which returns that vector. The list's marks are row indexes, so
 * reselectFriends() has to run after anything that replaces or reorders the rows or changes the
 * choice. That call also recomputes the select-all toggle, whose own change event is ignored
 * meanwhile.
 */
#include "game/view/gifts/send/SendGiftsControllerMobileZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/view/gifts/GiftTexts.h"
#include "game/view/gifts/send/ISendGiftsDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* SELECT_FRIEND_STATE = "SEND_GIFT_SELECT_FRIEND";

// Compares by object identity, so another FriendVO with the same id would not count as held.
bool holds(const SendGiftsControllerZentile::Friends& friends, const FriendVO* friendVO) {
    return std::ranges::any_of(friends, [friendVO](const auto& entry) { return entry.get() == friendVO; });
}

} // namespace

void SendGiftsControllerMobileZentile::describe(ClassBuilder<SendGiftsControllerMobileZentile>& c) {
    using T = SendGiftsControllerMobileZentile;
    c.base<SendGiftsControllerZentile>()
        .component(&T::btnSendGift2, "btnSendGift2")
        .component(&T::lblSelectGift, "lblSelectGift")
        .component(&T::lblRemainingGifts, "lblRemainingGifts")
        .extension(OptionalControls{{"lblRemainingGifts"}});
}

// The base runs first because it maps btnSelectAll, which the cast needs. Its calls to overridden
// methods already land in this class while _selectAllToggle is still null; updateSelectAllButton()
// returns early then and is therefore called again at the end.
void SendGiftsControllerMobileZentile::created() {
    SendGiftsControllerZentile::created();
    _selectAllToggle = cast<ui::ToggleButton>(btnSelectAll.get());
    btnSendGift2->onTriggered().add(bound(this, &SendGiftsControllerMobileZentile::onSendGiftScreen));
    _selectAllToggle->onSelected().add(bound(this, &SendGiftsControllerMobileZentile::onSelectAllChange));
    // The hint and the next button follow the gift selection, also when the selection is cleared.
    _giftsContext->onSelected().add(bound(this, &SendGiftsControllerMobileZentile::updateSelectGift));
    updateSelectAllButton();
    updateSelectGift();
}

void SendGiftsControllerMobileZentile::init() {
    SendGiftsControllerZentile::init();
    updateSelectAllButton();
}

void SendGiftsControllerMobileZentile::destroy() {
    btnSendGift2->onTriggered().remove(bound(this, &SendGiftsControllerMobileZentile::onSendGiftScreen));
    SendGiftsControllerZentile::destroy();
}

void SendGiftsControllerMobileZentile::setCurrentFilter(const std::string& filter) {
    SendGiftsControllerZentile::setCurrentFilter(filter);
    reselectFriends();
}

void SendGiftsControllerMobileZentile::updateFriends() {
    SendGiftsControllerZentile::updateFriends();
    reselectFriends();
}

void SendGiftsControllerMobileZentile::updateFriend(FriendVO* friendVO) {
    SendGiftsControllerZentile::updateFriend(friendVO);
    // A friend that moved shifts the rows around it, so the old mark indexes may point at other
    // friends.
    reselectFriends();
}

void SendGiftsControllerMobileZentile::onSelectGift(bool selected) {
    SendGiftsControllerZentile::onSelectGift(selected);
    updateSelectGift();
}

void SendGiftsControllerMobileZentile::selectFriend(const std::string* friendId) {
    if (friendId) {
        // A second call for a chosen friend lets it go. This comes before the allowance check, so
        // it also works when no gifts are left.
        const auto chosen =
            std::ranges::find_if(_selectedFriends, [friendId](const auto& entry) { return entry->id() == *friendId; });
        if (chosen != _selectedFriends.end()) {
            deselectFriend(friendId);
            return;
        }
    }
    if (getRemainingGifts() > 0) {
        if (friendId) {
            const auto found = _id2Friend.find(*friendId);
            if (found != _id2Friend.end()) {
                _selectedFriends.push_back(found->second);
            }
        } else {
            // Counted down locally, because getRemainingGifts() goes by _selectedFriends, which
            // does not grow until the loop ends. With 2 left and the rows A (chosen), B, C and D,
            // the loop skips A, takes B and C, and stops.
            int remaining = getRemainingGifts();
            Friends collected;
            const auto& shown = listFriends->dataProvider();
            for (int i = 0; shown && i < shown->length() && remaining > 0; ++i) {
                const auto friendVO = as<FriendVO>(shown->getItemAt(i).asObject());
                if (!friendVO) {
                    continue;
                }
                // Sorting puts blocked friends last, so the first one ends the search.
                if (GiftsModel::isFriendBlocked(*friendVO, _currentServerTime)) {
                    break;
                }
                if (holds(_selectedFriends, friendVO.get())) {
                    continue;
                }
                collected.push_back(friendVO);
                --remaining;
            }
            _selectedFriends.insert(_selectedFriends.end(), collected.begin(), collected.end());
        }
    }
    // Also after a refusal: the row marked itself before it asked.
    reselectFriends();
    updateRemainingGifts();
    updateSendButton();
}

void SendGiftsControllerMobileZentile::deselectFriend(const std::string* friendId) {
    if (friendId) {
        const auto found = _id2Friend.find(*friendId);
        if (found != _id2Friend.end()) {
            std::erase(_selectedFriends, found->second);
        }
    } else {
        _selectedFriends.clear();
    }
    reselectFriends();
    updateRemainingGifts();
    updateSendButton();
}

void SendGiftsControllerMobileZentile::reselectFriends() {
    if (!_friendsContext) {
        return;
    }
    // Only rows that the category and the search show get a mark. A chosen friend outside them
    // stays in _selectedFriends and still uses up the allowance.
    std::vector<int> marks;
    const auto& shown = listFriends->dataProvider();
    for (int i = 0; shown && i < shown->length(); ++i) {
        const auto friendVO = as<FriendVO>(shown->getItemAt(i).asObject());
        if (friendVO && holds(_selectedFriends, friendVO.get())) {
            marks.push_back(i);
        }
    }
    _friendsContext->setSelectedIndexes(std::move(marks));
    updateSelectAllButton();
}

SendGiftsControllerZentile::Friends SendGiftsControllerMobileZentile::selectedFriendsInFilter() const {
    Friends inFilter;
    const Friends& shownCategory = category(_currentFilter);
    for (const auto& friendVO : _selectedFriends) {
        if (holds(shownCategory, friendVO.get())) {
            inFilter.push_back(friendVO);
        }
    }
    return inFilter;
}

void SendGiftsControllerMobileZentile::updateSelectAllButton() {
    const Friends& all = category(FILTER_ALL);
    if (!_selectAllToggle || all.empty()) {
        return;
    }
    const int remaining = getRemainingGifts();
    bool available = false;
    if (_isResending) {
        available = true;
    } else if (_currentFilter == FILTER_ALL) {
        // The unsigned subtraction wraps when chosen and blocked friends together outnumber all
        // friends. The cast turns that into a negative number, so 3 - 2 - 2 gives -1 and nothing
        // is available.
        available =
            static_cast<int>(all.size() - _selectedFriends.size() - _blockedFriends.size()) > 0 && remaining > 0;
    } else {
        const Friends& shownCategory = category(_currentFilter);
        // Blocked friends count only as far as this category holds them: 8 in the category, 2 of
        // them blocked and 1 chosen, leave 5 free.
        const auto excluded = std::ranges::count_if(
            _blockedFriends, [&](const auto& entry) { return holds(shownCategory, entry.get()); });
        const auto free = static_cast<long>(shownCategory.size()) - static_cast<long>(excluded) -
                          static_cast<long>(selectedFriendsInFilter().size());
        available = free > 0 && remaining > 0;
    }
    _selectAllToggle->setText(giftText(available ? "GBM84" : "FW17"));
    // The flag makes onSelectAllChange() ignore the change made here, which would otherwise choose
    // or release friends. The toggle stands selected when no more can be chosen, so the next tap
    // releases.
    _canBeSelectAllUsed = false;
    _selectAllToggle->setSelected(!available);
    _canBeSelectAllUsed = true;
}

void SendGiftsControllerMobileZentile::onSelectAllChange(bool selected) {
    if (!_canBeSelectAllUsed) {
        return;
    }
    if (selected) {
        selectFriend(nullptr);
        return;
    }
    // The loop walks a copy, so deselectFriend() can erase from _selectedFriends meanwhile. Chosen
    // friends that this category does not hold stay chosen.
    for (const auto& friendVO : selectedFriendsInFilter()) {
        deselectFriend(friendVO->id());
    }
    updateSelectAllButton();
}

void SendGiftsControllerMobileZentile::updateRemainingGifts() {
    SendGiftsControllerZentile::updateRemainingGifts();
    if (lblRemainingGifts) {
        _hostView->updateLocalizedProperty(lblRemainingGifts, "text", {Value(getRemainingGifts())});
    }
}

void SendGiftsControllerMobileZentile::updateSelectGift() {
    const bool noGift = _giftsContext->selectedIndex() < 0;
    lblSelectGift->setVisible(noGift);
    if (lblRemainingGifts) {
        lblRemainingGifts->setVisible(noGift);
    }
    btnSendGift2->setVisible(!noGift);
}

void SendGiftsControllerMobileZentile::onSendGiftScreen() {
    // Remembered up front in case the state change resets the mode. setIsResending() below then
    // restores it, or returns at once when it is unchanged.
    const bool resending = _isResending;
    const Ref<ISendGiftsDelegate> delegate = _sendGiftsDelegate.get();
    // Without the flag, setViewState() would find the delegate in the picker state and switch it
    // back to the gift step. It also covers setIsResending(), which reaches setViewState() through
    // updateCountdown().
    _switchingToPicker = true;
    if (delegate) {
        delegate->setState(SELECT_FRIEND_STATE);
    }
    setIsResending(resending);
    _switchingToPicker = false;
    if (resending) {
        updateSendButton();
    }
}

void SendGiftsControllerMobileZentile::onSendGift() {
    // Sent friends never left their categories here, so no insertion finds them a new place.
    // Dropping the sort flags makes updateFriends() sort again.
    _isSorted.clear();
    SendGiftsControllerZentile::onSendGift();
    updateFriends();
}

} // namespace duzeva::game
