#pragma once

#include "game/model/friends/FriendCustomListEnum.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class Button;
class IBaseControl;
class ICanBeSelected;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendVO;
class MultiSelectableListControlContext;
class ISendGiftsRendererDelegate;

/// One friend in the list of friends who may get the gift: a tap chooses the friend or lets the friend go, and three
/// toggles put the friend into the player's groups or take the friend out. Once a second it checks whether the
/// friend may get a gift yet. A row whose view has the states "SELECTED" and "DISABLED" shows them; another one shows
/// `scDisabled` over a friend who cannot be chosen.
class GiftsSelectFriendsRendererControllerZentile final : public ui::BaseListController {
public:
    static constexpr const char* STATE_SELECTED = "SELECTED";
    static constexpr const char* STATE_DISABLED = "DISABLED";

    static void describe(ClassBuilder<GiftsSelectFriendsRendererControllerZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<FriendVO>& friendVO() const { return _friend; }
    /// The friend cannot be chosen now; the tick's delta is not used.
    void updateBlockedSend(double delta = 0);
    void onBtnSelectTriggered();

    Ref<ui::IHaveInteraction> btnSelect;
    Ref<ui::Button> btnFriendName;
    Ref<ui::ICanBeSelected> btnGroup1;
    Ref<ui::ICanBeSelected> btnGroup2;
    Ref<ui::ICanBeSelected> btnGroup3;
    Ref<ui::IBaseControl> scDisabled;

private:
    void toggleFriendGroup(bool isSelected, FriendCustomListEnum whichGroup);
    void onChange();
    bool hasState(const char* state) const;
    bool isMarked() const;
    ISendGiftsRendererDelegate* sendController() const;

    Ref<FriendVO> _friend;
    Weak<MultiSelectableListControlContext> _listContext;
};

} // namespace duzeva::game
