#pragma once

#include "game/view/gifts/send/SendGiftsControllerZentile.h"

namespace duzeva::ui {
class ToggleButton;
}

namespace duzeva::game {

/// The phone's send side, in two steps: the gift first, then, behind a next button, the friends. Chosen friends stay
/// in their categories and are marked there, in the order in which they were chosen, and select all is a toggle that
/// also lets the shown category's chosen friends go.
class SendGiftsControllerMobileZentile final : public SendGiftsControllerZentile {
public:
    static void describe(ClassBuilder<SendGiftsControllerMobileZentile>& c);

    using SendGiftsControllerZentile::SendGiftsControllerZentile;

    void created() override;
    void init() override;
    void destroy() override;

    void setCurrentFilter(const std::string& filter) override;
    void onSelectGift(bool selected) override;
    Friends getSelectedFriends() const override { return _selectedFriends; }
    void selectFriend(const std::string* friendId) override;
    void deselectFriend(const std::string* friendId) override;
    using SendGiftsControllerZentile::deselectFriend;
    using SendGiftsControllerZentile::selectFriend;
    void updateFriend(FriendVO* friendVO) override;

    /// The chosen friends that the shown category holds, whatever the search.
    Friends selectedFriendsInFilter() const;
    /// Opens the friend picker, in resend mode too when it is on.
    void onSendGiftScreen();

    Ref<ui::Button> btnSendGift2;
    Ref<ui::Label> lblSelectGift;
    Ref<ui::Label> lblRemainingGifts;

protected:
    void onSendGift() override;
    void onSelectAll() override {}
    void updateFriends() override;
    void updateRemainingGifts() override;

private:
    /// Marks exactly the shown rows of the chosen friends.
    void reselectFriends();
    void onSelectAllChange(bool selected);
    void updateSelectAllButton();
    void updateSelectGift();

    Friends _selectedFriends;
    bool _canBeSelectAllUsed = true;
    Ref<ui::ToggleButton> _selectAllToggle;
};

} // namespace duzeva::game
