#pragma once

#include "game/view/gifts/send/ISendGiftsRendererDelegate.h"
#include "game/view/gui/BaseViewController.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::ui {
class Button;
class ICanBeSelected;
class IHaveInteraction;
class Label;
class ListControl;
class TextInput;
class TextInputWrapper;
class ToggleGroup;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class CountdownController;
class FriendModel;
class FriendVO;
class GiftDefinition;
class GiftVO;
class IDefinitionsDatabase;
class IGameSettingsDefinitions;
class IPlayerModel;
class ISendGiftsDelegate;
class ITimeService;
class ListControlSliderArrows;
class MultiSelectableListControlContext;
class SelectableListRendererContext;

/// The send side of the gifts screen: the gifts of the day, the player's friends in five categories with a search,
/// and the friends chosen to receive the gift, at most as many as the allowance still gives. It keeps its own record
/// of the friends who were sent a gift lately, who count against the allowance, and of those who may not get another
/// one yet, and lets both run out once a second. In resend mode it passes one gift of the box on to one friend.
///
/// On this form a chosen friend leaves the categories for the list of chosen friends, and comes back when let go.
class SendGiftsControllerZentile : public BaseViewController, public ISendGiftsRendererDelegate {
public:
    static constexpr const char* FILTER_ALL = "ALL";
    static constexpr const char* FILTER_SENDER = "SENDER";
    static constexpr const char* FILTER_GROUP1 = "GROUP1";
    static constexpr const char* FILTER_GROUP2 = "GROUP2";
    static constexpr const char* FILTER_GROUP3 = "GROUP3";
    static constexpr const char* ST_COUNTDOWN = "COUNTDOWN";
    static constexpr const char* ST_COUNTDOWN_24 = "COUNTDOWN24";
    static constexpr const char* ST_DEFAULT = "default";
    /// The search waits for the player to stop typing for this long.
    static constexpr int SEARCH_DELAY_MS = 300;

    using Friends = std::vector<Ref<FriendVO>>;

    static void describe(ClassBuilder<SendGiftsControllerZentile>& c);

    /// `view` is the screen's, whose controls this side maps; `delegate` is the screen.
    SendGiftsControllerZentile(ui::View* view, ISendGiftsDelegate* delegate);

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    // What the screen calls.

    /// Sorts the gifts of the day and shows them. Outside resend mode the gift selection is cleared; in resend mode
    /// they show when it ends.
    void setGiftsToSend(std::vector<Ref<GiftDefinition>> gifts);
    int giftsPerHour() const { return _giftsPerHour; }
    void setGiftsPerHour(int value);
    void setResendGift(Ref<GiftVO> gift) { _resendGift = std::move(gift); }
    bool isResending() const override { return _isResending; }
    void setIsResending(bool value);
    /// Shows or hides the search field, which floats over the view and does not follow the tab.
    void setIsVisible(bool visible);
    /// Files one friend again after a change of its groups or gifts; null changes nothing.
    virtual void updateFriend(FriendVO* friendVO);

    // What the rows call.

    IDefinitionsDatabase* definitionDatabase() const override { return _definitionDatabase.get(); }
    IPlayerModel* playerModel() const override { return _playerModel.get(); }
    ITimeService* timeService() const override { return _timeService.get(); }
    void onSelectGift(bool selected) override;
    /// Null selects friends from the top of the shown list, as many as gifts remain, up to the first excluded one.
    virtual void selectFriend(const std::string* friendId);
    /// Null lets every chosen friend go.
    virtual void deselectFriend(const std::string* friendId);
    void selectFriend(const std::string& friendId) override { selectFriend(&friendId); }
    void deselectFriend(const std::string& friendId) override { deselectFriend(&friendId); }
    void onFriendAddGroup(const std::string& friendId, FriendCustomListEnum group) override;
    void onFriendRemoveFromGroup(const std::string& friendId, FriendCustomListEnum group) override;

    // What the view and the tests read.

    const std::string& currentFilter() const { return _currentFilter; }
    virtual void setCurrentFilter(const std::string& filter);
    /// The chosen friends, in the order in which they are shown or were chosen.
    virtual Friends getSelectedFriends() const;
    /// How many more friends may be chosen.
    int getRemainingGifts() const;
    /// The friends of a category, as this side holds them.
    const Friends& category(const std::string& filter) const;
    const Friends& recentSends() const { return _recentSends; }
    const Friends& blockedFriends() const { return _blockedFriends; }
    const Ref<SelectableListRendererContext>& giftsContext() const { return _giftsContext; }
    const Ref<MultiSelectableListControlContext>& friendsContext() const { return _friendsContext; }
    /// The native field over `tiSearch`, or null without one.
    const Ref<ui::TextInputWrapper>& searchInput() const { return _tiSearchWrapper; }

    // The controls, by the ids of the view.
    Ref<ui::ListControl> listGifts;
    Ref<ui::ListControl> listFriends;
    Ref<ui::ListControl> listSelectedFriends;
    Ref<ui::IHaveInteraction> btnUp;
    Ref<ui::IHaveInteraction> btnDown;
    Ref<ui::IHaveInteraction> btnUpSelectedFriends;
    Ref<ui::IHaveInteraction> btnDownSelectedFriends;
    Ref<ui::ICanBeSelected> btnAllFriends;
    Ref<ui::ICanBeSelected> btnSenders;
    Ref<ui::ICanBeSelected> btnGroup1;
    Ref<ui::ICanBeSelected> btnGroup2;
    Ref<ui::ICanBeSelected> btnGroup3;
    Ref<ui::Button> btnSendGift;
    Ref<ui::Button> btnSelectAll;
    Ref<ui::Label> lblSelectedPeople;
    Ref<ui::Label> lblNoFriends;
    Ref<ui::TextInput> tiSearch;

protected:
    void initializeFriends();
    void setFriends(Friends all, Friends group1, Friends group2, Friends group3);
    void setViewState(const std::string& state);
    void onFriendFilter(ui::ICanBeSelected* selected);
    void onSearchChanged();
    virtual void onSendGift();
    virtual void onSelectAll();
    virtual void updateFriends();
    virtual void updateRemainingGifts();
    void updateSendButton();
    void onEverySecond(double delta);
    void updateCountdown();
    void updateCountdownTime();
    static int sortFriends(const FriendVO& a, const FriendVO& b, double currentServerTime);
    void sortFriendCategory(const std::string& filter);
    int getTargetIndex(const FriendVO& friendVO, const Friends& friends) const;
    std::vector<std::string> getFriendFilters(const FriendVO& friendVO) const;
    /// The friends of the current category that the search text matches.
    Friends searchedFriends() const;
    /// Shows the gifts of the day, or the one gift being passed on.
    void showGifts();
    Friends& categoryOf(const std::string& filter) { return _friends[filter]; }
    bool isSelected(const FriendVO& friendVO) const;

    Ref<ui::View> _hostView;
    Weak<ISendGiftsDelegate> _sendGiftsDelegate;
    Ref<IDefinitionsDatabase> _definitionDatabase;
    Ref<ITimeService> _timeService;
    Ref<IPlayerModel> _playerModel;
    Ref<FriendModel> friendModel;
    Ref<IGameSettingsDefinitions> gameSettings;

    std::map<std::string, Friends> _friends;
    std::map<std::string, Ref<FriendVO>> _id2Friend;
    std::map<std::string, bool> _isSorted;
    Friends _recentSends;
    Friends _blockedFriends;
    double _currentServerTime = 0;
    std::string _currentFilter = FILTER_ALL;
    int _giftsPerHour = 0;
    bool _isResending = false;
    Ref<GiftVO> _resendGift;
    std::vector<Ref<GiftDefinition>> _giftsToSend;
    int _lastGiftSelectedIndex = -1;
    /// Where the gift tiles stand in the view when they fill it; fewer stand in the middle.
    double _giftsLeft = 0;
    double _nextPossibleSend = -1;
    /// While the phone form opens its friend picker, a countdown does not send the screen back to the gift step.
    bool _switchingToPicker = false;
    Ref<SelectableListRendererContext> _giftsContext;
    Ref<MultiSelectableListControlContext> _friendsContext;
    Ref<ui::ToggleGroup> _filterToggleGroup;
    std::map<std::string, Ref<ui::ICanBeSelected>> _filterButtons;
    std::map<const ui::ICanBeSelected*, std::string> _btn2Filter;
    Ref<ui::TextInputWrapper> _tiSearchWrapper;
    Ref<CountdownController> _countdownController;
    Ref<ListControlSliderArrows> _friendsSliderArrowsControll;
    Ref<ListControlSliderArrows> _selectedFriendsSliderArrowsControll;

private:
    static Ref<core::ILogger> logger();
};

} // namespace duzeva::game
