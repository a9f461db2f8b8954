/*
 * Draws one row of the gem store from three things that arrive separately: the view, the package
 * and the screen as context. Whichever of setView, setData and setContext completes the set calls
 * draw, which picks the waiting, subscription or gems look. A held subscription that is not yet
 * claimable puts the row on the one-second timer, and tick refreshes the countdown until the claim
 * is due. The screen is held weakly, so its presence is checked before use, and its deinit signal
 * stops the row's timer and star.
 */
#include "game/view/purchases/GemsPackageRendererController.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/SubscriptionDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/view/popups/OfferPictures.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/purchases/GemStarAnimationController.h"
#include "game/view/purchases/IGemsPackageRendererDelegate.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

// A reused row still carries the former package's picture, so a package without one must release
// it.
void showPackagePicture(ui::IHaveSkin* image, const std::optional<std::string>& pictureId) {
    if (pictureId) {
        loadOfferPicture(image, *pictureId);
    } else {
        releaseSkinOf(image);
    }
}

} // namespace

void GemsPackageRendererController::describe(ClassBuilder<GemsPackageRendererController>& c) {
    c.base<ui::BaseListController>()
        .component(&GemsPackageRendererController::btnBuy, "btnBuy")
        .component(&GemsPackageRendererController::btnClaim, "btnClaim")
        .component(&GemsPackageRendererController::imgPackage, "imgPackage")
        .component(&GemsPackageRendererController::imgStar, "imgStar")
        .component(&GemsPackageRendererController::imgBestValue, "imgBestValue")
        .component(&GemsPackageRendererController::lblGemsCount, "lblGemsCount")
        .component(&GemsPackageRendererController::lblBonusAmount, "lblBonusAmount")
        .component(&GemsPackageRendererController::grpBonus, "grpBonus")
        .component(&GemsPackageRendererController::lblReward, "lblReward")
        .component(&GemsPackageRendererController::lblClaims, "lblClaims")
        .component(&GemsPackageRendererController::lblNextClaim, "lblNextClaim");
}

void GemsPackageRendererController::setContext(const Value& context) {
    BaseListController::setContext(context);
    // Leaving the former screen first keeps the row from listening twice when the same context is
    // handed over again.
    if (const auto old = _delegate.get()) {
        old->onDeinitedSignal().remove(bound(this, &GemsPackageRendererController::onScreenDeinited));
    }
    _delegate = as<IGemsPackageRendererDelegate>(context.asObject());
    if (const auto delegate = _delegate.get()) {
        delegate->onDeinitedSignal().add(bound(this, &GemsPackageRendererController::onScreenDeinited));
        // The star needs both the screen's UI factory and the view's controls, so it is made here
        // or in setView, whichever comes second, and only once.
        if (!_stars && imgStar) {
            _stars = make<GemStarAnimationController>(delegate->uiFactory(), imgStar, imgPackage);
        }
    }
    // The list may hand over the package before its context.
    if (_reference && view()) {
        draw();
    }
}

void GemsPackageRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // The controls are null until this mapping has run, so the button listeners, the star and the
    // drawing have to follow it.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnBuy->onTriggered().add(bound(this, &GemsPackageRendererController::onBuy));
    btnClaim->onTriggered().add(bound(this, &GemsPackageRendererController::onClaim));
    if (const auto delegate = _delegate.get(); delegate && !_stars) {
        _stars = make<GemStarAnimationController>(delegate->uiFactory(), imgStar, imgPackage);
    }
    if (_reference && _delegate.get()) {
        draw();
    }
}

void GemsPackageRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    _reference = as<PackageReference>(data.asObject());
    // A row handed no package goes idle: its timer and star stop and its pictures are released.
    if (!_reference) {
        release();
        return;
    }
    if (view() && _delegate.get()) {
        draw();
    }
}

// Needs the package, the view and the screen all present, which each caller checks. It resets what
// a former package may have left on the row before it chooses a state.
void GemsPackageRendererController::draw() {
    const auto delegate = _delegate.get();
    const OrderPackageData& package = *_reference->orderPackageData();
    const Ref<Product> gem = package.productGem();
    // Ends a countdown left by the former package; drawNextClaim starts it again if this one needs
    // it.
    setTicking(false);
    showPackagePicture(imgPackage, package.icon());
    if (_stars) {
        // The second icon, where there is one, decides the star's places, while the picture shown
        // is still the first.
        _stars->start(package.icon2() ? package.icon2() : package.icon());
    }
    // The view's states choose the labels; the buttons and marks are the row's own to show.
    btnBuy->setText(package.formattedPrice().value_or(NO_PRICE));
    // All buttons and marks start hidden, and each branch shows just its own, so the early return
    // for a waiting package leaves it with no button to press.
    btnBuy->setVisible(false);
    btnClaim->setVisible(false);
    lblNextClaim->setVisible(false);
    imgBestValue->setVisible(false);
    if (delegate->purchases()->waitingToDelivery(_reference->orderPackageData())) {
        view()->setCurrentState(WAITING_STATE);
        return;
    }
    if (gem && gem->objectTypeId() == ObjectType::SUBSCRIPTION) {
        view()->setCurrentState(SUBSCRIPTION_STATE);
        drawSubscription(gem->objectDefId());
        return;
    }
    view()->setCurrentState(DEFAULT_STATE);
    drawGems();
}

void GemsPackageRendererController::drawGems() {
    const OrderPackageData& package = *_reference->orderPackageData();
    const Ref<Product> gem = package.productGem();
    const double bonus = gem ? gem->bonusAmount() : 0;
    // The product's amount includes the bonus: with an amount of 120 and a bonus of 20, the main
    // label shows 100 and the badge 20. Without a gem product the label shows the placeholder, and
    // the bonus of 0 hides the badge.
    lblGemsCount->setText(gem ? numberToPlainText(gem->amount() - bonus) : NO_PRICE);
    grpBonus->setVisible(bonus > 0);
    view()->updateLocalizedProperty(lblBonusAmount.get(), "text", {Value(numberToPlainText(bonus))});
    if (package.packageCategory() == MAIN_CATEGORY) {
        imgBestValue->setVisible(true);
        loadOfferPicture(imgBestValue, BEST_VALUE_PICTURE);
    }
    btnBuy->setVisible(true);
}

// What the player holds goes before the definition: a held subscription shows its remaining
// claims, one not held the claims it would bring, and 0 stands in when there is no definition
// either.
void GemsPackageRendererController::drawSubscription(const std::string& definitionId) {
    const auto delegate = _delegate.get();
    const SubscriptionVO* held = delegate->subscriptions()->getSubscription(definitionId);
    const auto definition = StaticContext::getDefinitions()->get<SubscriptionDefinition>(definitionId);
    view()->updateLocalizedProperty(lblReward.get(), "text", {Value(definition ? definition->rewardAmount() : 0)});
    const int claims = held ? held->remainingClaims : definition ? definition->claimCount() : 0;
    // A subscription without end has -1 claims left.
    const bool endless = held ? claims < 0 : definition && definition->hasInfiniteClaim();
    const auto localization = StaticContext::getLocalization();
    // Without a localization the bare number is shown, even for an endless subscription, as both
    // texts need one.
    lblClaims->setText(!localization ? std::to_string(claims)
                       : endless     ? offerText(NO_END_TEXT)
                                     : localization->getString(CLAIMS_LEFT_TEXT, {Value(claims)}));
    // Buying and claiming exclude each other: the buy button shows only while the subscription is
    // not held, and only a held one goes on to the claim button or the countdown.
    btnBuy->setVisible(!held);
    if (held) {
        drawNextClaim(*held);
    }
}

void GemsPackageRendererController::drawNextClaim(const SubscriptionVO& held) {
    const double now = _delegate.get()->clock()->currentServerTime();
    // The server's clock decides, not the device's, so changing the local time brings no claim
    // forward.
    const bool due = held.canClaim(now);
    btnClaim->setVisible(due);
    lblNextClaim->setVisible(!due);
    if (!due) {
        // Rounds up to whole seconds, so 1500 ms left shows as 2 seconds and 200 ms as 1, and the
        // countdown does not reach 0 while time remains.
        const int seconds = static_cast<int>(std::ceil((held.nextClaimMs() - now) / 1000));
        view()->updateLocalizedProperty(lblNextClaim.get(), "text", {Value(TimeFormatUtil::formatTime(seconds))});
    }
    // Ends the countdown by itself: the tick that finds the claim due swaps the label for the
    // button and takes the row off the timer.
    setTicking(!due);
}

void GemsPackageRendererController::tick(double) {
    const auto delegate = _delegate.get();
    const Ref<Product> gem = _reference ? _reference->orderPackageData()->productGem() : nullptr;
    // Looked up again on each tick rather than kept, as the subscription may have changed or gone
    // since the last one; once it is gone, the ticking ends.
    const SubscriptionVO* held =
        delegate && gem ? delegate->subscriptions()->getSubscription(gem->objectDefId()) : nullptr;
    if (!held) {
        setTicking(false);
        return;
    }
    drawNextClaim(*held);
}

void GemsPackageRendererController::setTicking(bool ticking) {
    // Each tick asks for the current state again through drawNextClaim, and this check keeps the
    // row from being added to the timer, or removed from it, twice.
    if (ticking == _ticking) {
        return;
    }
    _ticking = ticking;
    if (ticking) {
        Timers::instance()->everySecond()->addTicker(this);
    } else {
        Timers::instance()->everySecond()->removeTicker(this);
    }
}

void GemsPackageRendererController::onBuy() {
    // A press does nothing once the screen is gone or the row has no package.
    if (const auto delegate = _delegate.get(); delegate && _reference) {
        delegate->onBuyPackage(_reference);
    }
}

void GemsPackageRendererController::onClaim() {
    if (const auto delegate = _delegate.get(); delegate && _reference) {
        delegate->onClaimPackage(_reference);
    }
}

// Stops what would otherwise run on after the screen closes, but keeps the pictures; release drops
// those as well. A later draw starts both again as needed.
void GemsPackageRendererController::onScreenDeinited() {
    setTicking(false);
    if (_stars) {
        _stars->stop();
    }
}

void GemsPackageRendererController::release() {
    onScreenDeinited();
    releaseSkinOf(imgPackage.get());
    releaseSkinOf(imgBestValue.get());
}

void GemsPackageRendererController::destroy() {
    // Goes before the star controller is dropped and the base class is destroyed, as it still uses
    // the star, the timer and the pictures.
    release();
    // One check stands for both buttons, since setView maps and wires them together.
    if (btnBuy) {
        btnBuy->onTriggered().remove(bound(this, &GemsPackageRendererController::onBuy));
        btnClaim->onTriggered().remove(bound(this, &GemsPackageRendererController::onClaim));
    }
    if (const auto delegate = _delegate.get()) {
        delegate->onDeinitedSignal().remove(bound(this, &GemsPackageRendererController::onScreenDeinited));
    }
    _stars = nullptr;
    BaseListController::destroy();
}

} // namespace duzeva::game
