/*
 * Draws one row of the gift box and hands its button presses to the receiver of the gift actions.
 * The data and the list controller may arrive in either order: setData stores the row but draws
 * nothing without a controller, and setContext calls it again once there is one. A row object is
 * reused for other gifts, so each drawing has to set or clear what the last one may have left. The
 * pictures are released when the list closes and when the row is destroyed.
 */
#include "game/view/gifts/receive/GiftBoxRendererViewControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/view/gifts/GiftBoxDefinition.h"
#include "game/view/gifts/GiftReceivedDTO.h"
#include "game/view/gifts/GiftRendererAttributes.h"
#include "game/view/gifts/receive/IGiftBoxRendererDelegate.h"
#include "game/view/gifts/receive/IReceivedGiftsDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* DEFAULT_STATE = "default";

} // namespace

void GiftBoxRendererViewControllerZentile::describe(ClassBuilder<GiftBoxRendererViewControllerZentile>& c) {
    using T = GiftBoxRendererViewControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::lblFriendName, "lblFriendName")
        .component(&T::scGrey, "scGrey")
        .component(&T::imgFriendPhoto, "imgFriendPhoto")
        .component(&T::lblGiftText, "lblGiftText")
        .component(&T::imgItem, "imgItem")
        .component(&T::btnReject, "btnReject")
        .component(&T::scNew, "scNew")
        .component(&T::lgAttributes, "lgAttributes")
        .component(&T::lblGiftQuantity, "lblGiftQuantity")
        .component(&T::grpGiftsAmount, "grpGiftsAmount")
        .component(&T::lblGiftsAmount, "lblGiftsAmount")
        .component(&T::lblGemsQuantity, "lblGemsQuantity")
        .component(&T::btnCollect, "btnCollect")
        .component(&T::btnSend, "btnSend")
        .component(&T::btnCollectGems, "btnCollectGems")
        .extension(OptionalControls{{"scGrey", "imgFriendPhoto"}});
}

void GiftBoxRendererViewControllerZentile::setView(ui::IView* view) {
    using T = GiftBoxRendererViewControllerZentile;
    BaseListController::setView(view);
    // The component fields are filled here, so the handlers can only be added afterwards.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnReject->onTriggered().add(bound(this, &T::onBtnRejectTriggered));
    btnCollect->onTriggered().add(bound(this, &T::onBtnCollectTriggered));
    // Gems have a button of their own, but collecting them is the same action.
    btnCollectGems->onTriggered().add(bound(this, &T::onBtnCollectTriggered));
    btnSend->onTriggered().add(bound(this, &T::onBtnResend));
    if (scGrey) {
        scGrey->setClipContent(true);
    }
    // Keeps the height from the layout, as fitPictureAboveCount later changes the picture's own
    // and needs the full value to return to.
    if (const auto picture = as<ui::IBaseControl>(imgItem)) {
        _pictureHeight = picture->height();
    }
}

void GiftBoxRendererViewControllerZentile::setContext(const Value& context) {
    const auto controller = as<IGiftBoxRendererDelegate>(context.asObject());
    // The same controller given again must stop here, or deinit would be added to its signal a
    // second time.
    if (!controller || controller.get() == _listController.get()) {
        return;
    }
    BaseListController::setContext(context);
    _listController = controller;
    // Without a player, showSender falls back to the friend.
    _player = controller->playerModel() ? controller->playerModel()->player() : nullptr;
    _attributes = make<GiftRendererAttributes>(controller->uiFactory(), lgAttributes.get());
    controller->onDeinitedSignal().add(bound(this, &GiftBoxRendererViewControllerZentile::deinit));
    // Data that came before the controller was only stored, so it is drawn now.
    if (_data) {
        setData(Value(static_cast<const Object*>(_data.get())));
    }
}

IReceivedGiftsDelegate* GiftBoxRendererViewControllerZentile::delegate() const {
    const auto controller = _listController.get();
    return controller ? controller->receivedGiftsDelegate() : nullptr;
}

void GiftBoxRendererViewControllerZentile::showSender(const GiftReceivedDTO& row) {
    IResourcesContext* context = contentResources();
    const IAvatarData* avatar = nullptr;
    std::string name;
    // A gift that may be passed on names the player as its sender, even when the row has a friend.
    if (row.gift()->canResend() && _player) {
        name = _player->fullName();
        avatar = _player.get();
    } else if (row.friendVO()) {
        name = row.friendVO()->fullName();
        avatar = row.friendVO().get();
    }
    // A sender who is neither gets no name and no photo, so that a reused row never names the last one.
    lblFriendName->setText(name);
    if (!imgFriendPhoto) {
        return;
    }
    if (avatar && context) {
        context->loadAvatarSkin(imgFriendPhoto, avatar, MAX_AVATAR_SIZE, MAX_AVATAR_SIZE);
    } else {
        releaseSkinOf(imgFriendPhoto);
    }
}

void GiftBoxRendererViewControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    // Data of another type leaves the last row as it is, _data included.
    const auto row = as<GiftReceivedDTO>(data.asObject());
    if (!row) {
        return;
    }
    // Stored before the controller is tested, so that setContext can draw it later.
    _data = row;
    const auto controller = _listController.get();
    if (!controller) {
        return;
    }
    const GiftVO& gift = *row->gift();
    const GiftBoxDefinition& item = *row->item();
    showSender(*row);
    const auto localization = StaticContext::getLocalization();
    const std::string nameKey = item.nameLocaKey();
    // The key itself is shown while no texts are loaded.
    lblGiftText->setText(localization && !nameKey.empty() ? localization->getString(nameKey) : nameKey);
    IResourcesContext* context = contentResources();
    if (context && item.definition()) {
        context->loadSkinThumb(imgItem, item.definition().get());
    } else {
        releaseSkinOf(imgItem);
    }
    // A material's row offers no way to reject it.
    btnReject->setVisible(!item.isMaterial());
    // Only the attributes branch shows this group again, so a reused row must not keep it from an
    // earlier gift.
    grpGiftsAmount->setVisible(false);
    if (item.isGem()) {
        view()->setCurrentState(gift.canResend() ? RESEND_GEMS_STATE : GEMS_STATE);
        lblGemsQuantity->setText(std::to_string(gift.giftCount()));
    } else if (item.hasAttributes()) {
        view()->setCurrentState(ATTRIBUTES_STATE);
        _attributes->setAttributes(item);
        lblGemsQuantity->setText("");
        // This state shows the count in grpGiftsAmount instead, and only from two up: a count of 1
        // shows nothing, a count of 3 shows "3x".
        lblGiftQuantity->setText("");
        if (gift.giftCount() >= 2) {
            grpGiftsAmount->setVisible(true);
            lblGiftsAmount->setText(std::to_string(gift.giftCount()) + "x");
        }
    } else {
        view()->setCurrentState(DEFAULT_STATE);
        lblGiftQuantity->setText(std::to_string(gift.giftCount()));
    }
    // Must follow the branches above, because it reads whether the count group is visible.
    fitPictureAboveCount();
    // The second test keeps the mark on gifts that the model already counts as seen while the
    // screen is still open.
    scNew->setVisible(gift.isNew() || controller->isShownAsNew(gift.key()));
}

// The count of a gift of two or more stands on the picture's lower corner, where a wagon's or a locomotive's
// wheels are: while it shows, the picture ends above it.
void GiftBoxRendererViewControllerZentile::fitPictureAboveCount() {
    const auto picture = as<ui::IBaseControl>(imgItem);
    if (!picture || _pictureHeight <= 0) {
        return;
    }
    // With the picture at 10, a full height of 100 and the count at 80, the distance is 70 and the
    // picture shrinks to 70. With the count at 130 the distance is 120, and the picture keeps its
    // 100. A hidden count brings the full height back.
    const double aboveCount = grpGiftsAmount->y() - picture->y();
    picture->setHeight(grpGiftsAmount->visible() && aboveCount > 0 ? std::min(aboveCount, _pictureHeight)
                                                                   : _pictureHeight);
}

// The key is read at the moment of the press, so a reused row acts on the gift it shows now.
void GiftBoxRendererViewControllerZentile::onBtnCollectTriggered() {
    if (IReceivedGiftsDelegate* receiver = delegate(); receiver && _data) {
        receiver->onGiftBoxAction(GiftBoxAction::ACCEPT_GIFT, _data->gift()->key());
    }
}

void GiftBoxRendererViewControllerZentile::onBtnRejectTriggered() {
    if (IReceivedGiftsDelegate* receiver = delegate(); receiver && _data) {
        receiver->onGiftBoxAction(GiftBoxAction::REJECT_GIFT, _data->gift()->key());
    }
}

// Accepts or sends nothing by itself: the screen first moves to the send tab, where a friend is
// chosen.
void GiftBoxRendererViewControllerZentile::onBtnResend() {
    if (IReceivedGiftsDelegate* receiver = delegate(); receiver && _data) {
        receiver->onGiftBoxResend(_data->gift()->key());
    }
}

void GiftBoxRendererViewControllerZentile::releaseSkins() {
    releaseSkinOf(imgItem);
    releaseSkinOf(imgFriendPhoto);
}

// Called through the list controller's signal added in setContext. The row keeps its data and
// handlers, and only the pictures are let go.
void GiftBoxRendererViewControllerZentile::deinit() {
    releaseSkins();
}

void GiftBoxRendererViewControllerZentile::destroy() {
    // Repeated here because a row can be destroyed without its list having closed first.
    releaseSkins();
    // The attributes exist only once setContext has accepted a controller.
    if (_attributes) {
        _attributes->clear();
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
