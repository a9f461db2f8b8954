#pragma once

#include "game/view/gifts/receive/IReceivedGiftsDelegate.h"
#include "game/view/gifts/send/ISendGiftsDelegate.h"
#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::ui {
class Button;
class Group;
class ICanBeSelected;
class IHaveInteraction;
class ListSlider;
class ToggleGroup;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendModel;
class GiftsModel;
class IDefinitionsDatabase;
class IGameSettingsDefinitions;
class IGUIService;
class IStationModel;
class ITimeService;
class PlayerBonuses;
class ReceivedGiftsControllerZentile;
class SendGiftsControllerZentile;

/// The gifts: a tab on which the player sends the gift of the day to friends, and the gift box, in which the gifts
/// that friends sent wait to be accepted, thrown away, passed on or placed. The two sides draw themselves and tell
/// the screen what the player decided, and the screen turns that into the gift events.
class GiftsScreenControllerZentile : public BaseViewController,
                                     public ISendGiftsDelegate,
                                     public IReceivedGiftsDelegate {
public:
    static constexpr const char* GIFT_BOX = "GIFT_BOX";
    static constexpr const char* SEND_GIFT = "SEND_GIFT";

    static void describe(ClassBuilder<GiftsScreenControllerZentile>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    /// The search field floats over everything, so it hides while something covers the screen.
    void isblocked(bool blocked) override;

    std::string state() const override { return _state; }
    /// The gift box with no gifts gives the send tab instead.
    void setState(const std::string& value) override;

    void onSendGift(const std::string& giftDefId, const std::vector<std::string>& friendIds) override;
    void onResendGift(const std::string& giftKey, const std::string& friendId) override;
    void onGiftBoxAction(const std::string& action, const std::string& giftKey) override;
    void onGiftBoxResend(const std::string& giftKey) override;

    const Ref<SendGiftsControllerZentile>& sendController() const { return _sendController; }
    const Ref<ReceivedGiftsControllerZentile>& receivedController() const { return _receivedController; }
    /// The day of the week whose gifts the send side shows, from 1 for Monday; -1 before the first.
    int currentDay() const { return _currentDay; }

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ICanBeSelected> btnGiftBox;
    Ref<ui::ICanBeSelected> btnSendGifts;
    Ref<ui::Group> scCollectGifts;
    Ref<ui::Group> scSendGifts;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::ListSlider> sldReceivedGifts;

protected:
    virtual void setupControls();
    virtual void updateViewState();
    void setReceivedGiftsControlsVisibility(bool visible);
    /// Whether the state shows the search field.
    virtual bool searchShown() const;
    void updateSearchVisibility();

private:
    void setupSubControllers();
    void onViewToggleGroupChange(ui::ICanBeSelected* selected);
    void onCloseTriggered();
    void updateSendGifts(double delta = 0);
    void markAllViewed();
    void doKelvoMagic(const std::string& giftKey);
    void onGiftModelUpdated(core::DispatcherEvent* event = nullptr);
    void onGiftModelConsumed(core::DispatcherEvent* event);
    void onFriendChange(core::DispatcherEvent* event);
    void updateGiftPerHour(core::DispatcherEvent* event = nullptr);
    /// Where a gift placed now goes: the station on screen when it is one of the player's, else the main one.
    std::string targetStation() const;

    Ref<FriendModel> friendModel;
    Ref<GiftsModel> giftsModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ITimeService> timeService;
    Ref<IStationModel> stationModel;
    Ref<IGUIService> guiService;
    Ref<IGameSettingsDefinitions> gameSettings;
    Ref<PlayerBonuses> playerBonuses;

    Ref<ui::ToggleGroup> _viewToggleGroup;
    Ref<ReceivedGiftsControllerZentile> _receivedController;
    Ref<SendGiftsControllerZentile> _sendController;
    std::string _state;
    int _currentDay = -1;
    /// Between `init` and `deinit`.
    bool _shown = false;
};

} // namespace duzeva::game
