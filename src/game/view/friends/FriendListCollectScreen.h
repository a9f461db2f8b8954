#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendModel;
class FriendVO;
class IChestsModel;

/// Offers to collect from afar what waits at a friend's station: one card for each material of the visitors' loads and
/// their experience, and the number of chests. Confirming asks to collect it all.
class FriendListCollectScreen final : public BaseViewController {
public:
    static void describe(ClassBuilder<FriendListCollectScreen>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;

private:
    void showRewards();
    void onFriendChange(core::DispatcherEvent* event);
    void onConfirm();
    void onCancel();

    Ref<FriendModel> friendModel;
    Ref<IChestsModel> chestsModel;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblNothing;
    Ref<ui::IHaveText> lblChests;
    Ref<ui::IHaveSkin> imgAvatar;
    Ref<ui::ListControl> listRewards;
    /// Where the view puts the row of cards, which a short row leaves to stand centred.
    double _rowLeft = 0;
    Ref<FriendVO> _friend;
};

} // namespace duzeva::game
