/*
 * Draws one destination card and reports its presses to the delegate that the list passes as
 * context. An item and a context may arrive in either order, and bind() runs once both are there:
 * it fills the texts and pictures, settles the locked cases and otherwise hands over to
 * updateState(). That method asks the destination manager and the server time whether the card can
 * be sent now, and it runs again on each tick for cards that depend on the clock. Since a card is
 * reused for other items, each path first undoes what the last item left, above all the ticker,
 * the pictures and the attribute rows.
 */
#include "game/view/destinations/DestinationsRendererController.h"

#include "core/time/Ticker.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/Config.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationItemDTO.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/destinations/IDestinationsRendererDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

// Without a localization service the key itself is shown, so a card can still be drawn.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

// This is 86400, kept as a double so that dividing whole seconds by it keeps the fraction until it
// is cut off on purpose.
constexpr double SECONDS_PER_DAY = 60.0 * 60.0 * 24.0;

} // namespace

// btnWatchAd is the control listed as optional, so setView() tests it before adding a listener.
void DestinationsRendererController::describe(ClassBuilder<DestinationsRendererController>& c) {
    c.base<ui::BaseListController>()
        .component(&DestinationsRendererController::lblCaption, "lblCaption")
        .component(&DestinationsRendererController::lblCountdown, "lblCountdown")
        .component(&DestinationsRendererController::imgItem, "imgItem")
        .component(&DestinationsRendererController::btnThumb, "btnThumb")
        .component(&DestinationsRendererController::btnSend, "btnSend")
        .component(&DestinationsRendererController::btnWatchAd, "btnWatchAd")
        .component(&DestinationsRendererController::btnLocked, "btnLocked")
        .component(&DestinationsRendererController::scAttributes, "scAttributes")
        .component(&DestinationsRendererController::scAttributesProfit, "scAttributesProfit")
        .component(&DestinationsRendererController::imgBestProfit, "imgBestProfit")
        .component(&DestinationsRendererController::imgSpecialIcon, "imgSpecialIcon")
        .extension(OptionalControls{{"btnWatchAd"}});
}

// Has to come after setView() for the attribute rows to work, because the factories need the
// mapped scAttributes and are created nowhere else. The two signal subscriptions made here last
// until destroy() removes them.
void DestinationsRendererController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IDestinationsRendererDelegate>(context.asObject());
    // Held weakly, so a card does not keep its screen alive; the handlers fetch the pointer anew
    // and test it before each use.
    _listContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &DestinationsRendererController::onDeinitSignal));
    delegate->onResetAvailabilityChanged().add(
        bound(this, &DestinationsRendererController::onResetAvailabilityChanged));
    // Both factories are created together and only once, so testing the first one is enough here
    // and in the methods that use them.
    if (scAttributes && !_attributesFactory) {
        _attributesFactory =
            make<AttributeRendererFactory>(make<ZentileUIFactory>(delegate->uiFactory(), scAttributes));
        _profitAttributesFactory =
            make<AttributeRendererFactory>(make<ZentileUIFactory>(delegate->uiFactory(), scAttributesProfit));
    }
    // The list may hand over an item before its context.
    if (_dataDTO) {
        bind();
    }
}

// The controls are mapped first, because the listeners below are attached to the mapped fields.
void DestinationsRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnSend->onTriggered().add(bound(this, &DestinationsRendererController::onBtnSendTriggered));
    if (btnWatchAd) {
        btnWatchAd->onTriggered().add(bound(this, &DestinationsRendererController::onBtnWatchAdTriggered));
    }
    // The picture reacts to presses only when ids are shown; otherwise onThumbBtnTriggered() is
    // never connected here.
    if (Config::SHOW_IDS) {
        btnThumb->onTriggered().add(bound(this, &DestinationsRendererController::onThumbBtnTriggered));
    }
}

// The ticker is left before the item changes, because the next item may not depend on the clock;
// bind() joins it again if needed. Null data, or data of another type, just releases the pictures.
void DestinationsRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    leaveTicker();
    _dataDTO = as<DestinationItemDTO>(data.asObject());
    if (!_dataDTO) {
        releaseSkins();
        return;
    }
    // Without a context there is no delegate for icons or the manager, so drawing waits until
    // setContext() finds the stored item.
    if (_listContext.get()) {
        bind();
    }
}

// Needs both the item and the context, which its two callers check or have just set. Its order
// matters: everything common to all cards comes first, then the two locked cases return early, and
// only a card that is open goes on to the ticker and updateState().
void DestinationsRendererController::bind() {
    const DestinationDefinition& definition = *_dataDTO->definition;
    imgBestProfit->setVisible(definition.hasSpecialMark());

    std::string caption = text(definition.nameLocaKey());
    if (Config::SHOW_IDS) {
        caption += " (" + definition.id() + ")";
    }
    lblCaption->setText(caption);

    const auto images = contentResources();
    if (images) {
        images->loadSkinDestinationThumb(imgItem, &definition);
    }
    // Cleared before the locked cases return, so that a locked card does not keep the rows of the
    // item drawn before it.
    clearAttributes();

    // The best-profit picture above appears for any special mark, but the seasonal watermark
    // leaves out maglev-only destinations.
    const bool seasonalMark =
        definition.hasSpecialMark() && definition.variant() != DestinationDefinition::VARIANT_DESTINATION_MAGLEV_ONLY;
    // Both outcomes write the picture and its visibility, since a reused card may still carry the
    // watermark of an earlier item.
    if (seasonalMark && images) {
        images->loadSkinWatermark(imgSpecialIcon, "seasonal");
        imgSpecialIcon->setVisible(true);
    } else {
        if (images) {
            images->releaseSkin(imgSpecialIcon);
        }
        imgSpecialIcon->setVisible(false);
        imgSpecialIcon->setSkin(nullptr);
    }

    // A locked destination shows neither a send button nor attribute rows, and it does not join
    // the ticker.
    if (definition.isLocked()) {
        view()->setCurrentState(STATE_LOCKED);
        btnSend->setVisible(false);
        return;
    }
    // Unlike the case above, a card that only waits for a player level still shows what the trip
    // earns, along with the level needed.
    if (_dataDTO->isLockedByMinLevel) {
        view()->setCurrentState(STATE_LOCKED_LEVEL);
        view()->updateLocalizedProperty(btnLocked.get(), "text", {Value(std::to_string(definition.minLevel()))});
        btnSend->setVisible(false);
        renderAttributes();
        return;
    }
    btnSend->setText(formatDestinationTime(definition));
    btnSend->setVisible(true);
    renderAttributes();
    // Only these two kinds change with time; other cards get their state once, from the call
    // below. That call also spares the timed cards a wait for the first tick.
    if (definition.isCountdownType() || definition.isSeasonal()) {
        Timers::instance()->everySecond()->addTicker(this);
    }
    updateState();
}

// Only adds rows, so bind() clears both factories beforehand. The effectivity row goes into the
// profit container, while experience and materials go into the other one, with experience first.
void DestinationsRendererController::renderAttributes() {
    if (!_attributesFactory) {
        return;
    }
    const DestinationDefinition& definition = *_dataDTO->definition;
    _profitAttributesFactory->create(AttributeRendererId::DESTINATION_TRAIN_EFFECTIVITY, {{Value(text("TMW12"))}})
        ->setState(translateEffectivityToViewState(definition.effectivity()));

    _attributesFactory
        ->create(AttributeRendererId::DESTINATION_TRAIN_MATERIAL_AMOUNT,
                 {{Value(core::NumberFormatUtil::toInteger(_dataDTO->experienceProfit))}})
        ->setIcon(MaterialIcons::getTextureId(MaterialId::_XP, true));

    const auto& load = _dataDTO->profit;
    // Without a load the card ends with the experience row.
    if (!load) {
        return;
    }
    const auto delegate = _listContext.get();
    // The loop walks over its own copy of the ids, and post and people are passed over, so a load
    // of post, people and one other material adds a single row.
    for (const std::string& materialId : std::vector(load->getMaterialIds())) {
        if (materialId == MaterialId::POST || materialId == MaterialId::PEOPLE) {
            continue;
        }
        const auto row = _attributesFactory->create(
            AttributeRendererId::DESTINATION_TRAIN_MATERIAL_AMOUNT,
            {{Value(core::NumberFormatUtil::toInteger(load->getMaterialAmount(materialId)))}});
        AttributeRowFormats::loadMaterialIcon(*row, delegate->uiFactory(), materialId);
    }
}

// Works out from scratch whether the trip can start, without relying on the state set a second
// earlier. It makes no check for locked cards, so callers have to keep those away. If the screen
// behind the weak pointer is gone, it does nothing.
void DestinationsRendererController::updateState() {
    const auto delegate = _listContext.get();
    if (!_dataDTO || !delegate) {
        return;
    }
    // The watch-ad case below hides the button, so it is shown again first; otherwise it would
    // stay hidden once that case has passed.
    btnSend->setVisible(true);
    const DestinationDefinition* definition = _dataDTO->definition;
    const auto manager = delegate->getDestinationManager();

    bool enabled = true;
    // The order of the cases decides: a destination the manager counts down is treated as such
    // even if it is also maglev-only or seasonal.
    if (manager->hasCountdownDestination(definition)) {
        const auto state = manager->getCountdownDestinationState(definition);
        const std::string remaining = TimeFormatUtil::formattedEndsInTime(manager->getRemainingTime(definition));
        // In these two states the time shown accompanies a trip that can be sent. In the others
        // the button stays disabled, and if a reset is on offer it is hidden in favour of the
        // watch-ad state.
        if (state == CountdownDestinationState::READY || state == CountdownDestinationState::ACTIVE) {
            view()->setCurrentState(STATE_TIMED);
            lblCountdown->setText(text("SW21", {Value(remaining)}));
        } else if (delegate->resetAvailable(_dataDTO->destinationId())) {
            view()->setCurrentState(STATE_TIMED_RESET_WITH_WATCH_AD);
            lblCountdown->setText(text("LD002", {Value(remaining)}));
            btnSend->setVisible(false);
            enabled = false;
        } else {
            view()->setCurrentState(STATE_TIMED);
            lblCountdown->setText(text("LD002", {Value(remaining)}));
            enabled = false;
        }
    } else if (definition->variant() == DestinationDefinition::VARIANT_DESTINATION_MAGLEV_ONLY) {
        // A maglev-only card keeps whatever the view gives its button.
        view()->setCurrentState(STATE_MAGLEV_ONLY);
        return;
    } else if (definition->isSeasonal()) {
        view()->setCurrentState(STATE_SEASONAL);
        // Both times are in milliseconds: with 90500 left, the division gives 90.5 and the card
        // shows 90 seconds. The button closes at the very moment the end time is reached, because
        // the comparison is strict.
        const double now = manager->getTimeService()->currentServerTime();
        const auto secondsLeft = static_cast<int>(std::trunc((definition->endTime() - now) / 1000));
        lblCountdown->setText(text("SW21", {Value(TimeFormatUtil::formattedEndsInTime(secondsLeft))}));
        enabled = definition->endTime() > now;
    } else {
        view()->setCurrentState(STATE_DEFAULT);
    }
    // Written after the view state, so that this value is the last one the button receives.
    btnSend->setEnabled(enabled);
}

// The choice rests on whole days with the remainder dropped: 86400 seconds give 1 and 172800 give
// 2, and 90000 also count as 1. Three days, 259200 seconds, match no case and are formatted as a
// time, as is anything under a day.
std::string DestinationsRendererController::formatDestinationTime(const DestinationDefinition& definition) {
    const int seconds = definition.time();
    const auto days = static_cast<int>(std::trunc(seconds / SECONDS_PER_DAY));
    switch (days) {
    case 7:
        return text("TMW07");
    case 2:
        return text("TMW06");
    case 1:
        return text("TMW05");
    default:
        return TimeFormatUtil::formatTime(seconds);
    }
}

// Values outside 1 to 4, such as 0 or 5, fall back to the default state, so an unexpected number
// still gives the row a valid name.
std::string DestinationsRendererController::translateEffectivityToViewState(int effectivity) {
    switch (effectivity) {
    case 1:
        return "ONE";
    case 2:
        return "TWO";
    case 3:
        return "THREE";
    case 4:
        return "FOUR";
    default:
        return STATE_DEFAULT;
    }
}

// The elapsed time is ignored, because the state is taken from the manager and the server clock; a
// late or lost tick therefore adds no error.
void DestinationsRendererController::tick(double) {
    updateState();
}

// Cards locked by level are left out, because updateState() would replace their locked state and
// show the send button again.
void DestinationsRendererController::onResetAvailabilityChanged() {
    // At once, rather than at the next second: a card whose video has just started or ended offers none until the
    // next is ready.
    if (_dataDTO && !_dataDTO->isLockedByMinLevel && _dataDTO->definition->isCountdownType()) {
        updateState();
    }
}

void DestinationsRendererController::onThumbBtnTriggered() {
    if (const auto delegate = _listContext.get(); delegate && _dataDTO) {
        delegate->openDestination(_dataDTO->destinationId());
    }
}

// Passes on only the destination id, since the delegate knows which train is to be sent. The card
// does not change itself here.
void DestinationsRendererController::onBtnSendTriggered() {
    if (const auto delegate = _listContext.get(); delegate && _dataDTO) {
        delegate->destinationSelected(_dataDTO->destinationId());
    }
}

// Only asks for the reset. The card is redrawn by the availability signal or the next tick, not by
// this press.
void DestinationsRendererController::onBtnWatchAdTriggered() {
    if (const auto delegate = _listContext.get(); delegate && _dataDTO) {
        delegate->requestResetDestination(_dataDTO->destinationId());
    }
}

// The card may be used again after this, so only the ticker, pictures and rows are given up; the
// item and the signal subscriptions stay until they are replaced or destroyed.
void DestinationsRendererController::onDeinitSignal() {
    leaveTicker();
    releaseSkins();
    clearAttributes();
}

// The card's own cleanup runs before the base class is destroyed. If the delegate no longer
// exists, there are no signals left to unsubscribe from.
void DestinationsRendererController::destroy() {
    leaveTicker();
    releaseSkins();
    if (_attributesFactory) {
        _attributesFactory->destroy();
        _profitAttributesFactory->destroy();
    }
    if (const auto delegate = _listContext.get()) {
        delegate->onDeinitedSignal().remove(bound(this, &DestinationsRendererController::onDeinitSignal));
        delegate->onResetAvailabilityChanged().remove(
            bound(this, &DestinationsRendererController::onResetAvailabilityChanged));
    }
    BaseListController::destroy();
}

// Also called for cards that never joined, such as locked ones, so removing an absent ticker has
// to remain harmless.
void DestinationsRendererController::leaveTicker() {
    Timers::instance()->everySecond()->removeTicker(this);
}

// A control that has not been mapped is skipped. With no content service to release through, the
// skin is simply taken off the control.
void DestinationsRendererController::releaseSkins() {
    const auto images = contentResources();
    for (ui::IHaveSkin* skin : {imgItem.get(), imgSpecialIcon.get()}) {
        if (!skin) {
            continue;
        }
        if (images) {
            images->releaseSkin(skin);
        } else {
            skin->setSkin(nullptr);
        }
    }
}

void DestinationsRendererController::clearAttributes() {
    if (_attributesFactory) {
        _attributesFactory->clear();
        _profitAttributesFactory->clear();
    }
}

} // namespace duzeva::game
