#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class ISendGiftsRendererDelegate;

/// A chosen friend in the list of friends who get the gift, with a button that lets the friend go again.
class GiftsSelectedFriendsControllerZentile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<GiftsSelectedFriendsControllerZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const std::string& friendId() const { return _friendID; }
    void onBtnRemoveFriendTriggered();

    Ref<ui::IHaveText> lblFriendName;
    Ref<ui::IHaveInteraction> btnRemoveFriend;

private:
    std::string _friendID;
    Weak<ISendGiftsRendererDelegate> _sendController;
};

} // namespace duzeva::game
