#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class FriendModel;
class FriendVO;
class IChestsModel;

/// What a row of the friend list asks of its screen.
class IFriendListDelegate : public virtual IViewControllerDelegate {
public:
    virtual void visitFriend(const std::string& friendId) = 0;
    virtual void collectFromFriend(const std::string& friendId) = 0;
    virtual void removeFriend(const std::string& friendId) = 0;
    /// Whether anything waits at the friend's station: visitors with a load, or chests.
    virtual bool hasSomethingToCollect(const FriendVO& friendVO) const = 0;
};

/// The player's friends, one row each in the model's order, with a visit, a collection of what waits at their stations,
/// and the removal of a friend from the social network; under the list, an invitation and a new synchronisation.
class FriendListScreenController final : public BaseViewController, public IFriendListDelegate {
public:
    static void describe(ClassBuilder<FriendListScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;

    void visitFriend(const std::string& friendId) override;
    void collectFromFriend(const std::string& friendId) override;
    void removeFriend(const std::string& friendId) override;
    bool hasSomethingToCollect(const FriendVO& friendVO) const override;

private:
    void showFriends();
    void onFriendChange(core::DispatcherEvent* event);
    void onClose();
    void onInvite();
    void onSynchronize();

    Ref<FriendModel> friendModel;
    Ref<IChestsModel> chestsModel;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnInvite;
    Ref<ui::IHaveInteraction> btnSynchronize;
    Ref<ui::ListControl> listFriends;
    Ref<ui::IHaveText> lblEmpty;
};

/// One friend of the list: the face, the name and level, a mark while the friend was never visited, and the buttons.
class FriendListRendererController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<FriendListRendererController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

private:
    void onVisit();
    void onCollect();
    void onRemove();
    void releaseAvatar();
    void alignButtons();

    Ref<ui::IHaveSkin> imgAvatar;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblLevel;
    Ref<ui::IBaseControl> grpNew;
    Ref<ui::IHaveInteraction> btnVisit;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IHaveInteraction> btnRemove;
    Weak<IFriendListDelegate> _delegate;
    Ref<FriendVO> _friend;
    /// Where the view puts the visit button; -1 until it is known.
    double _visitX = -1;
};

/// Maps the friend list, the collect dialog and the leaderboard.
void registerFriendViews(ControllerTables& tables);

} // namespace duzeva::game
