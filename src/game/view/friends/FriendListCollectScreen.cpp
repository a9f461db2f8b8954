/*
 * Fills a dialog from one friend's spawn summary and chest count, and turns the player's answer
 * into an event. created wires the list and buttons once; init takes the friend from the dialog
 * data and starts listening for changes, and each change to that friend builds the rows anew
 * through showRewards. Confirming dispatches the collect event and then answers the dialog, while
 * cancelling only closes it.
 */
#include "game/view/friends/FriendListCollectScreen.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/view/popups/ChestScreenController.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListRows.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {

// Without a localization the key itself is shown, and the values are left out.
std::string localized(const char* key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

// The row's amount is a whole number; a fraction is cut off, so 12.9 becomes 12.
Value rewardRow(const std::string& type, const std::string& id, double amount) {
    const ChestSpawnRewardDTO reward{.amount = static_cast<int>(amount), .objectDefType = type, .objectDefId = id};
    return Value(static_cast<const Object*>(make<ChestListRendererDTO>(reward).get()));
}

} // namespace

void FriendListCollectScreen::describe(ClassBuilder<FriendListCollectScreen>& c) {
    using Self = FriendListCollectScreen;
    c.base<BaseViewController>()
        .view(&Self::_view, "collectFriendsViewXML")
        .inject(&Self::friendModel)
        .inject(&Self::chestsModel)
        .component(&Self::btnClose, "btnClose")
        .component(&Self::btnConfirm, "btnConfirm")
        .component(&Self::btnCancel, "btnCancel")
        .component(&Self::lblName, "lblName")
        .component(&Self::lblNothing, "lblNothing")
        .component(&Self::lblChests, "lblChests")
        .component(&Self::imgAvatar, "imgAvatar")
        .component(&Self::listRewards, "listRewards");
}

void FriendListCollectScreen::created() {
    BaseViewController::created();
    // Read before showRewards first runs, because centring a short row moves the list and its
    // starting place would be lost.
    _rowLeft = listRewards->x();
    listRewards->setControlClass(&classOf<ChestListRenderer>());
    listRewards->setRendererContext(Value(static_cast<const Object*>(this)));
    // An empty list until init, which knows the friend.
    listRewards->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    btnClose->onTriggered().add(bound(this, &FriendListCollectScreen::onCancel));
    btnCancel->onTriggered().add(bound(this, &FriendListCollectScreen::onCancel));
    btnConfirm->onTriggered().add(bound(this, &FriendListCollectScreen::onConfirm));
}

void FriendListCollectScreen::init() {
    BaseViewController::init();
    const auto collectData = as<FriendSpawnCollectData>(data());
    _friend = collectData ? collectData->friendVO : nullptr;
    // Without a friend nothing is filled in and no listener is added; onConfirm and onFriendChange
    // check for this case too.
    if (!_friend) {
        return;
    }
    lblName->setText(_friend->fullName());
    if (const auto context = contentResources()) {
        context->loadAvatarSkin(imgAvatar, _friend, static_cast<int>(imgAvatar->width()),
                                static_cast<int>(imgAvatar->height()));
    }
    // The summary that this dialog shows may reach the friend only after it has opened.
    addContextListener(FriendModelEvent::FRIEND_CHANGE, bound(this, &FriendListCollectScreen::onFriendChange));
    showRewards();
}

void FriendListCollectScreen::deinit() {
    removeContextListener(FriendModelEvent::FRIEND_CHANGE, bound(this, &FriendListCollectScreen::onFriendChange));
    // Gives back the skin that init asked for, while the image is still at hand.
    if (const auto context = contentResources(); context && imgAvatar) {
        context->releaseSkin(imgAvatar);
    }
    BaseViewController::deinit();
}

void FriendListCollectScreen::showRewards() {
    std::vector<Value> rows;
    // A friend without a spawn summary yet gives no rows; the chests are counted apart from it.
    if (const auto& spawn = _friend->npcSpawn()) {
        for (const std::string& id : spawn->getMaterialIds()) {
            if (spawn->getMaterialAmount(id) > 0) {
                rows.push_back(rewardRow(ObjectType::MATERIAL, id, spawn->getMaterialAmount(id)));
            }
        }
        if (spawn->xp() > 0) {
            // Experience has no id of its own, so the type stands in for both.
            rows.push_back(rewardRow(ObjectType::XP, ObjectType::XP, spawn->xp()));
        }
    }
    const auto chests = chestsModel->getChestsAtOwner(_friend->id());
    lblNothing->setVisible(rows.empty());
    lblChests->setVisible(!chests.empty());
    lblChests->setText(localized("FRD_COLLECT_CHESTS", {static_cast<int>(chests.size())}));
    // Either kind is enough: with no rows and two chests, the label for nothing and the chest
    // label both show, and confirming is possible.
    btnConfirm->setEnabled(!rows.empty() || !chests.empty());
    listRewards->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    // Starts from the remembered left edge each time, so repeated refreshes do not add up their
    // shifts.
    centreShortRow(listRewards, _rowLeft);
}

void FriendListCollectScreen::onFriendChange(core::DispatcherEvent* event) {
    // The event is sent for any friend, so the others are passed over by id.
    if (_friend && cast<FriendModelEvent>(event)->friendId == _friend->id()) {
        showRewards();
    }
}

void FriendListCollectScreen::onConfirm() {
    // Holds the screen until the method ends, since the event or the answer may let go of the last
    // other reference.
    const Ref<FriendListCollectScreen> self(this);
    if (_friend) {
        dispatch(make<FriendEvent>(FriendEvent::COLLECT_ALL, _friend->id()));
    }
    answer(ActionResponder::ACTION_OK);
}

void FriendListCollectScreen::onCancel() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

} // namespace duzeva::game
