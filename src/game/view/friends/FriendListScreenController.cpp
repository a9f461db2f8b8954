/*
 * Shows the friends as list rows and carries out what the rows ask for. The screen hands itself to
 * the list as renderer context; each row casts that context to the delegate interface, asks it
 * whether there is something to collect, and passes its button presses back with the friend's id.
 * The screen turns those calls into events and does no work on the friends itself. Friend and
 * chest changes both rebuild the whole list, so rows never need to follow the model on their own.
 */
#include "game/view/friends/FriendListScreenController.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/settings/SettingsEvents.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/view/friends/FriendListCollectScreen.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/leaderboard/LeaderBoardScreenController.h"
#include "game/view/popups/RewardSkins.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// Falls back to the bare key when there is no localization.
std::string localized(const char* key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

/// Between two buttons of a row.
constexpr double BUTTON_GAP = 16;

} // namespace

void FriendListScreenController::describe(ClassBuilder<FriendListScreenController>& c) {
    using Self = FriendListScreenController;
    c.base<BaseViewController>()
        .view(&Self::_view, "friendsView_xml")
        .inject(&Self::friendModel)
        .inject(&Self::chestsModel)
        .component(&Self::btnClose, "btnClose")
        .component(&Self::btnInvite, "btnInvite")
        .component(&Self::btnSynchronize, "btnSynchronize")
        .component(&Self::listFriends, "listFriends")
        .component(&Self::lblEmpty, "lblEmpty");
}

void FriendListScreenController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &FriendListScreenController::onClose));
    btnInvite->onTriggered().add(bound(this, &FriendListScreenController::onInvite));
    btnSynchronize->onTriggered().add(bound(this, &FriendListScreenController::onSynchronize));
    listFriends->setControlClass(&classOf<FriendListRendererController>());
    // Every row gets this object in setContext and reaches the screen only through
    // IFriendListDelegate.
    listFriends->setRendererContext(Value(static_cast<const Object*>(this)));
    listFriends->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
}

void FriendListScreenController::init() {
    BaseViewController::init();
    // The desktop has no social network to invite from.
    btnInvite->setVisible(ANEStaticContext::facebook()->isSupported());
    addContextListener(FriendModelEvent::FRIEND_CHANGE, bound(this, &FriendListScreenController::onFriendChange));
    // What waits at a station includes its chests.
    addContextListener(ChestModelEvent::CHESTS_UPDATED, bound(this, &FriendListScreenController::onFriendChange));
    showFriends();
}

void FriendListScreenController::deinit() {
    // Takes off the same two handlers that init adds, so a closed screen no longer rebuilds its
    // list.
    removeContextListener(FriendModelEvent::FRIEND_CHANGE, bound(this, &FriendListScreenController::onFriendChange));
    removeContextListener(ChestModelEvent::CHESTS_UPDATED, bound(this, &FriendListScreenController::onFriendChange));
    BaseViewController::deinit();
}

// Replaces the provider instead of editing it, so added, removed and changed friends are all
// handled the same way. The empty label is set first, as the rows are moved away on the next line.
void FriendListScreenController::showFriends() {
    std::vector<Value> rows;
    for (const auto& friendVO : friendModel->getFriends()) {
        rows.emplace_back(static_cast<const Object*>(friendVO.get()));
    }
    lblEmpty->setVisible(rows.empty());
    listFriends->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
}

// Serves two kinds of event, so it leaves the event unread and refreshes everything.
void FriendListScreenController::onFriendChange(core::DispatcherEvent*) {
    showFriends();
}

// Chests count on their own: a friend with no summary, or an empty one, still gives true when a
// chest is waiting.
bool FriendListScreenController::hasSomethingToCollect(const FriendVO& friendVO) const {
    const auto& spawn = friendVO.npcSpawn();
    return (spawn && !spawn->isEmpty()) || chestsModel->isChestAtOwner(friendVO.id());
}

void FriendListScreenController::visitFriend(const std::string& friendId) {
    // Closing lets go of this screen, which the visit outlives.
    const Ref<FriendListScreenController> self(this);
    dispatch(make<FriendEvent>(FriendEvent::VISIT_FRIEND, friendId));
}

// Only asks for the summary; nothing is collected by this call.
void FriendListScreenController::collectFromFriend(const std::string& friendId) {
    dispatch(make<FriendEvent>(FriendEvent::REQUEST_SPAWN_SUMMARY, friendId));
}

// Sends the friend's id(), although the row offers the button by facebookId().
void FriendListScreenController::removeFriend(const std::string& friendId) {
    dispatch(make<FacebookFriendEvent>(FacebookFriendEvent::REMOVE, friendId));
}

void FriendListScreenController::onClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void FriendListScreenController::onInvite() {
    dispatch(make<FriendEvent>(FriendEvent::INVITE));
}

void FriendListScreenController::onSynchronize() {
    dispatch(make<SynchronizeFriendsEvent>(SynchronizeFriendsEvent::SYNCHRONIZE));
}

void FriendListRendererController::describe(ClassBuilder<FriendListRendererController>& c) {
    using Self = FriendListRendererController;
    c.base<ui::BaseListController>()
        .component(&Self::imgAvatar, "imgAvatar")
        .component(&Self::lblName, "lblName")
        .component(&Self::lblLevel, "lblLevel")
        .component(&Self::grpNew, "grpNew")
        .component(&Self::btnVisit, "btnVisit")
        .component(&Self::btnCollect, "btnCollect")
        .component(&Self::btnRemove, "btnRemove");
}

// Context and item can arrive in either order. Whichever comes second fills the row, as setData
// stops early while the delegate is missing.
void FriendListRendererController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = as<IFriendListDelegate>(context.asObject());
    // Held weakly, so a row does not keep its screen alive; every use locks it first and does
    // nothing when the screen is gone.
    _delegate = delegate;
    if (delegate) {
        // Lets the avatar go when the screen closes, without waiting for the row itself to be
        // destroyed.
        delegate->onDeinitedSignal().add(bound(this, &FriendListRendererController::releaseAvatar));
    }
    // The item may have come first.
    if (_friend) {
        setData(Value(static_cast<const Object*>(_friend.get())));
    }
}

// Fills in no friend by itself, so the view has to be set before the later of context and item.
void FriendListRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Sets the fields named in describe; the buttons are null before this, so the handlers can
    // only be added after it.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnVisit->onTriggered().add(bound(this, &FriendListRendererController::onVisit));
    btnCollect->onTriggered().add(bound(this, &FriendListRendererController::onCollect));
    btnRemove->onTriggered().add(bound(this, &FriendListRendererController::onRemove));
}

void FriendListRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    // Kept even when the row cannot be filled yet, so that setContext can replay it.
    _friend = as<FriendVO>(data.asObject());
    const Ref<IFriendListDelegate> delegate = _delegate.lock();
    if (!_friend || !lblName || !delegate) {
        return;
    }
    lblName->setText(_friend->fullName());
    lblLevel->setText(localized("FRD_LEVEL", {_friend->level()}));
    grpNew->setVisible(_friend->isNew());
    btnCollect->setVisible(delegate->hasSomethingToCollect(*_friend));
    // Only a friend known to the social network can be removed from it.
    btnRemove->setVisible(!_friend->facebookId().empty());
    // Has to follow the two visibility changes above, because hidden buttons take up no room in
    // the row.
    alignButtons();
    if (const auto context = contentResources()) {
        context->loadAvatarSkin(imgAvatar, _friend, static_cast<int>(imgAvatar->width()),
                                static_cast<int>(imgAvatar->height()));
    }
}

void FriendListRendererController::alignButtons() {
    // The buttons that show stand together at the right, the visit last, as the view places it.
    if (_visitX < 0) {
        _visitX = btnVisit->x();
    }
    // Walks leftwards from the visit button. With that at 600, a collect button 100 wide goes to
    // 600 - 116 = 484 and a remove button 80 wide to 484 - 96 = 388; with collect hidden, remove
    // moves up to 504.
    double right = _visitX;
    for (ui::IBaseControl* button : {btnCollect.get(), btnRemove.get()}) {
        if (button->visible()) {
            right -= BUTTON_GAP + button->width();
            button->setX(right);
        }
    }
}

void FriendListRendererController::onVisit() {
    // The locked reference keeps the screen alive for the length of the call, which may close it.
    if (const Ref<IFriendListDelegate> delegate = _delegate.lock(); delegate && _friend) {
        delegate->visitFriend(_friend->id());
    }
}

void FriendListRendererController::onCollect() {
    if (const Ref<IFriendListDelegate> delegate = _delegate.lock(); delegate && _friend) {
        delegate->collectFromFriend(_friend->id());
    }
}

void FriendListRendererController::onRemove() {
    if (const Ref<IFriendListDelegate> delegate = _delegate.lock(); delegate && _friend) {
        delegate->removeFriend(_friend->id());
    }
}

// Reached from the screen's signal and from destroy. The image is missing when the row never got a
// view.
void FriendListRendererController::releaseAvatar() {
    if (const auto context = contentResources(); context && imgAvatar) {
        context->releaseSkin(imgAvatar);
    }
}

void FriendListRendererController::destroy() {
    // Comes before the base class's destroy, while the row still has its image.
    releaseAvatar();
    BaseListController::destroy();
}

// Screens and dialogs are kept in separate tables, each with its own kind of key, so the collect
// dialog goes into a different one.
void registerFriendViews(ControllerTables& tables) {
    tables.screens->mapClass<FriendListScreenController>(ScreenName::FRIEND_LIST);
    tables.dialogs->mapClass<FriendListCollectScreen>(DialogId::FRIEND_SPAWN_COLLECT);
    tables.screens->mapClass<LeaderBoardScreenController>(ScreenName::LEADERBOARD);
}

} // namespace duzeva::game
