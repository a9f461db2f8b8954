/*
 * Binds a list row to a friend and keeps its state, its lock and its group toggles current. The
 * mark comes from the selected indexes of the list context, while friends are picked and dropped
 * through the send controller, which is reached through that same context. setView wires the
 * controls and the one-second check, setContext joins the selection signal and setData supplies
 * the friend. Events can come before the friend or the context is there, so the handlers test for
 * them first.
 */
#include "game/view/gifts/send/GiftsSelectFriendsRendererControllerZentile.h"

#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/view/gifts/send/ISendGiftsRendererDelegate.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* DEFAULT_STATE = "default";

} // namespace

void GiftsSelectFriendsRendererControllerZentile::describe(
    ClassBuilder<GiftsSelectFriendsRendererControllerZentile>& c) {
    using T = GiftsSelectFriendsRendererControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::btnSelect, "btnSelect")
        .component(&T::btnFriendName, "btnFriendName")
        .component(&T::btnGroup1, "btnGroup1")
        .component(&T::btnGroup2, "btnGroup2")
        .component(&T::btnGroup3, "btnGroup3")
        .component(&T::scDisabled, "scDisabled");
}

void GiftsSelectFriendsRendererControllerZentile::setView(ui::IView* view) {
    using T = GiftsSelectFriendsRendererControllerZentile;
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnSelect->onTriggered().add(bound(this, &T::onBtnSelectTriggered));
    // The name lies over the row's button, and a tap on it means the same.
    btnFriendName->onTriggered().add(bound(this, &T::onBtnSelectTriggered));
    btnGroup1->onSelected().add(bound(this, [this](bool on) { toggleFriendGroup(on, FriendCustomListEnum::LIST_1); }));
    btnGroup2->onSelected().add(bound(this, [this](bool on) { toggleFriendGroup(on, FriendCustomListEnum::LIST_2); }));
    btnGroup3->onSelected().add(bound(this, [this](bool on) { toggleFriendGroup(on, FriendCustomListEnum::LIST_3); }));
    Timers::instance()->addEverySecond(bound(this, &T::updateBlockedSend), false);
}

void GiftsSelectFriendsRendererControllerZentile::setContext(const Value& context) {
    const auto listContext = as<MultiSelectableListControlContext>(context.asObject());
    // When the same context comes again, returning here keeps onChange from being added to its
    // signal twice. A value that is no multi-select context leaves the row's present one in place.
    if (!listContext || listContext.get() == _listContext.get()) {
        return;
    }
    BaseListController::setContext(context);
    _listContext = listContext;
    listContext->onSelected().add(bound(this, &GiftsSelectFriendsRendererControllerZentile::onChange));
}

ISendGiftsRendererDelegate* GiftsSelectFriendsRendererControllerZentile::sendController() const {
    const auto context = _listContext.get();
    return context ? as<ISendGiftsRendererDelegate>(context->rendererContext()).get() : nullptr;
}

void GiftsSelectFriendsRendererControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto friendVO = as<FriendVO>(data.asObject());
    if (!friendVO) {
        return;
    }
    // The friend has to be stored before the toggles are set below. Their signal runs
    // toggleFriendGroup, which reports _friend, so with the former friend still in place the new
    // one's groups would go to the wrong person.
    _friend = friendVO;
    btnFriendName->setText(friendVO->fullName());
    updateBlockedSend();
    // A toggle that changes tells the send side, so a row bound to another friend repeats that friend's groups,
    // which changes nothing.
    btnGroup1->setSelected(friendVO->isInCustomList(FriendCustomListEnum::LIST_1));
    btnGroup2->setSelected(friendVO->isInCustomList(FriendCustomListEnum::LIST_2));
    btnGroup3->setSelected(friendVO->isInCustomList(FriendCustomListEnum::LIST_3));
}

bool GiftsSelectFriendsRendererControllerZentile::hasState(const char* state) const {
    const auto& states = view()->states();
    return std::ranges::find(states, state) != states.end();
}

bool GiftsSelectFriendsRendererControllerZentile::isMarked() const {
    const auto context = _listContext.get();
    return context && std::ranges::find(context->selectedIndexes(), index()) != context->selectedIndexes().end();
}

void GiftsSelectFriendsRendererControllerZentile::updateBlockedSend(double) {
    if (!view()) {
        return;
    }
    ISendGiftsRendererDelegate* controller = sendController();
    // Resending skips the check, and a lacking friend, controller or time service counts as not
    // blocked.
    const bool blocked = _friend && controller && controller->timeService() && !controller->isResending() &&
                         GiftsModel::isFriendBlocked(*_friend, controller->timeService()->currentServerTime());
    btnSelect->setEnabled(!blocked);
    if (!hasState(STATE_DISABLED)) {
        scDisabled->setVisible(blocked);
        return;
    }
    // With a DISABLED state in the view the overlay stays hidden and the state says it all. A
    // block outranks a mark: a marked friend who becomes blocked shows DISABLED, and SELECTED
    // again once the block ends.
    scDisabled->setVisible(false);
    if (blocked) {
        view()->setCurrentState(STATE_DISABLED);
    } else {
        view()->setCurrentState(isMarked() ? STATE_SELECTED : DEFAULT_STATE);
    }
}

void GiftsSelectFriendsRendererControllerZentile::onBtnSelectTriggered() {
    ISendGiftsRendererDelegate* controller = sendController();
    // updateBlockedSend disables btnSelect but not btnFriendName, whose taps also end here, so
    // this test is what keeps a tap on the name from choosing a blocked friend.
    if (!_friend || !controller || !btnSelect->enabled()) {
        return;
    }
    // The row's present state decides which way the tap goes: default picks the friend, any other
    // state lets the friend go. Only picking touches the context's indexes here; for letting go
    // just the send controller is told.
    if (view()->currentState() == DEFAULT_STATE) {
        if (const auto context = _listContext.get()) {
            context->selectIndex(index());
        }
        controller->selectFriend(_friend->id());
    } else {
        controller->deselectFriend(_friend->id());
    }
}

void GiftsSelectFriendsRendererControllerZentile::toggleFriendGroup(bool isSelected, FriendCustomListEnum whichGroup) {
    ISendGiftsRendererDelegate* controller = sendController();
    if (!_friend || !controller) {
        return;
    }
    if (isSelected) {
        controller->onFriendAddGroup(_friend->id(), whichGroup);
    } else {
        controller->onFriendRemoveFromGroup(_friend->id(), whichGroup);
    }
}

void GiftsSelectFriendsRendererControllerZentile::onChange() {
    if (!view() || !hasState(STATE_SELECTED)) {
        return;
    }
    if (isMarked()) {
        view()->setCurrentState(STATE_SELECTED);
    } else {
        // A row without a mark may still be blocked, so the choice between DISABLED and default is
        // left to the full check.
        updateBlockedSend();
    }
}

void GiftsSelectFriendsRendererControllerZentile::destroy() {
    // Takes back the registration made in setView, named by the same object and method, before the
    // base class tears the row down.
    Timers::instance()->removeEverySecond(bound(this, &GiftsSelectFriendsRendererControllerZentile::updateBlockedSend));
    BaseListController::destroy();
}

} // namespace duzeva::game
