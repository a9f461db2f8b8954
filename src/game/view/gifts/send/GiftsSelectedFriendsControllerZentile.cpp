/*
 * Shows a chosen friend by name and turns a tap on the remove button into a call to the send
 * controller with that friend's id. setView wires the button, setContext finds the controller and
 * setData keeps the id, so a tap has an effect only after all three.
 */
#include "game/view/gifts/send/GiftsSelectedFriendsControllerZentile.h"

#include "game/model/friends/FriendVO.h"
#include "game/view/gifts/send/ISendGiftsRendererDelegate.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void GiftsSelectedFriendsControllerZentile::describe(ClassBuilder<GiftsSelectedFriendsControllerZentile>& c) {
    using T = GiftsSelectedFriendsControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::lblFriendName, "lblFriendName")
        .component(&T::btnRemoveFriend, "btnRemoveFriend");
}

void GiftsSelectedFriendsControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    // The control fields are filled by this mapping, so the handler can be added only afterwards.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnRemoveFriend->onTriggered().add(bound(this, &GiftsSelectedFriendsControllerZentile::onBtnRemoveFriendTriggered));
}

void GiftsSelectedFriendsControllerZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    // The context is itself the send delegate here, with no list context in between.
    _sendController = as<ISendGiftsRendererDelegate>(context.asObject());
}

void GiftsSelectedFriendsControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto friendVO = as<FriendVO>(data.asObject());
    if (!friendVO) {
        return;
    }
    _friendID = friendVO->id();
    lblFriendName->setText(friendVO->fullName());
}

void GiftsSelectedFriendsControllerZentile::onBtnRemoveFriendTriggered() {
    // An empty id means that no friend has been bound to the row yet.
    if (const auto controller = _sendController.get(); controller && !_friendID.empty()) {
        controller->deselectFriend(_friendID);
    }
}

void GiftsSelectedFriendsControllerZentile::destroy() {
    // The button is null when the row is destroyed without ever having had a view.
    if (btnRemoveFriend) {
        btnRemoveFriend->onTriggered().remove(
            bound(this, &GiftsSelectedFriendsControllerZentile::onBtnRemoveFriendTriggered));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
