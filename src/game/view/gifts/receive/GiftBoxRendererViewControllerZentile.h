#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class Group;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class GiftReceivedDTO;
class GiftRendererAttributes;
class IGiftBoxRendererDelegate;
class IReceivedGiftsDelegate;
class Player;

/// One gift in the gift box: who sent it, what it is and how much, and the buttons that accept it, throw it away or
/// pass gems on. Gems show their own state, and so do items with numbers worth showing.
class GiftBoxRendererViewControllerZentile final : public ui::BaseListController {
public:
    static constexpr const char* GEMS_STATE = "GEMS";
    static constexpr const char* RESEND_GEMS_STATE = "RESEND_GEMS";
    static constexpr const char* ATTRIBUTES_STATE = "ATTRIBUTES";
    /// The side in pixels of the largest portrait there is.
    static constexpr int MAX_AVATAR_SIZE = 250;

    static void describe(ClassBuilder<GiftBoxRendererViewControllerZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<GiftReceivedDTO>& row() const { return _data; }
    void onBtnCollectTriggered();
    void onBtnRejectTriggered();
    void onBtnResend();

    Ref<ui::IHaveText> lblFriendName;
    Ref<ui::Group> scGrey;
    Ref<ui::IHaveSkin> imgFriendPhoto;
    Ref<ui::IHaveText> lblGiftText;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveInteraction> btnReject;
    Ref<ui::IBaseControl> scNew;
    Ref<ui::Group> lgAttributes;
    Ref<ui::IHaveText> lblGiftQuantity;
    Ref<ui::IBaseControl> grpGiftsAmount;
    Ref<ui::IHaveText> lblGiftsAmount;
    Ref<ui::IHaveText> lblGemsQuantity;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IHaveInteraction> btnSend;
    Ref<ui::IHaveInteraction> btnCollectGems;

private:
    void showSender(const GiftReceivedDTO& row);
    void fitPictureAboveCount();
    void releaseSkins();
    void deinit();
    IReceivedGiftsDelegate* delegate() const;

    Ref<GiftReceivedDTO> _data;
    Weak<IGiftBoxRendererDelegate> _listController;
    Ref<Player> _player;
    Ref<GiftRendererAttributes> _attributes;
    /// The picture's height as the row view gives it, which it keeps while no count stands under it.
    double _pictureHeight = 0;
};

} // namespace duzeva::game
