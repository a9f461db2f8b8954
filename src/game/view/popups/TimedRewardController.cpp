/*
 * Shows the player's timed reward, counts down until it is available and sends the request to
 * collect it. `created` wires the buttons and builds the attribute rows' controller once, while
 * `init` picks the view's state and draws the reward at each showing. A timer drives `updateTime`,
 * which switches the view to its completed state and stops itself when no whole second is left.
 * Pictures are loaded on showing and released again in `deinit` and `destroy`.
 */
#include "game/view/popups/TimedRewardController.h"

#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/CountdownController.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/StorageAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

// `btnCheck` is declared optional, so it can be null and its use is guarded, whereas the buttons
// wired in `created` are used unchecked.
void TimedRewardController::describe(ClassBuilder<TimedRewardController>& c) {
    c.base<BaseViewController>()
        .inject(&TimedRewardController::timeService)
        .inject(&TimedRewardController::timedRewardModel)
        .view(&TimedRewardController::_view, "timedRewardViewXML")
        .component(&TimedRewardController::btnClose, "btnClose")
        .component(&TimedRewardController::btnCollect, "btnCollect")
        .component(&TimedRewardController::btnCheck, "btnCheck")
        .component(&TimedRewardController::lblLocomotiveName, "lblLocomotiveName")
        .component(&TimedRewardController::imgLocomotive, "imgLocomotive")
        .component(&TimedRewardController::grpAttributes, "grpAttributes")
        .component(&TimedRewardController::imgRibbon, "imgRibbon")
        .extension(OptionalControls{{"btnCheck"}});
}

void TimedRewardController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &TimedRewardController::onCloseButtonTriggered));
    btnCollect->onTriggered().add(bound(this, &TimedRewardController::onCollectButtonTriggered));
    const auto rows = make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory(), grpAttributes));
    _attributesController = make<StorageAttributesController>(uiFactory(), rows, !ui::ViewFactory::isMobile());
    // Read once, before any rows are added, so that each showing fits its rows to the same width.
    _attributesWidth = grpAttributes->width();
}

void TimedRewardController::init() {
    BaseViewController::init();
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinGui(imgRibbon, PictureDataGuiId::TIMED_REWARD_RIBBON);
    }
    if (timedRewardModel->hasTimedReward()) {
        // The clock's digits live in a nested view of their own.
        const auto clock = _view->component<ui::NestedView>("cfcCountdown");
        // A view without the nested clock serves as the countdown's view itself. The countdown has
        // to exist before the timer starts, because `updateTime` uses it unchecked.
        _countdownController =
            make<CountdownController>(clock ? static_cast<ui::IView*>(clock.get()) : _view.get(), false);
        // A reward already collected or past its time needs no timer. One that becomes available
        // at this very millisecond takes the other branch, where the tick finds 0 seconds and
        // completes it.
        if (timedRewardModel->getAvailableTime() < timeService->currentServerTime() ||
            timedRewardModel->isRewardCollected()) {
            _view->setCurrentState(STATE_COMPLETED);
        } else {
            // Set explicitly because an earlier showing may have left the view in the completed
            // state.
            _view->setCurrentState(ui::View::DEFAULT_STATE_NAME);
            Timers::instance()->addEverySecond(bound(this, &TimedRewardController::updateTime));
        }
    }
    showReward();
}

// Without a reward the view keeps what it has. The content's definition supplies the name's key,
// the picture and the attributes, so a reward without one falls back to its bare id.
void TimedRewardController::showReward() {
    const Ref<TimedReward> reward = timedRewardModel->getReward();
    if (!reward) {
        return;
    }
    const auto definition = StaticContext::getDefinitions()->getDefinition(reward->objectType, reward->objectId);
    // A reward that the content does not know shows its id, and neither picture nor attributes.
    if (!definition) {
        lblLocomotiveName->setText(reward->objectId);
        releaseSkinOf(imgLocomotive);
        // Clears the rows that a previously shown reward may have left.
        _attributesController->update(nullptr);
        return;
    }
    lblLocomotiveName->setText(StaticContext::getLocalization()->getString(definition->nameLocaKey()));
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinThumb(imgLocomotive, definition);
    }
    _attributesController->update(ItemDTOFactoty::createDTO(definition, "", nullptr, nullptr));
    // Fitting comes after the update, since it works on the rows that the update has just put into
    // the group.
    ZentileUIFactory::fitRows(grpAttributes, _attributesWidth);
}

void TimedRewardController::updateTime(double) {
    // Whole seconds are cut, not rounded: 0.9 s left already counts as done.
    const double remaining = (timedRewardModel->getAvailableTime() - timeService->currentServerTime()) / 1000;
    // Both times are in milliseconds: available at 10000 and now 5500 leaves 4.5 s, shown as 4.
    const int seconds = static_cast<int>(std::trunc(remaining));
    if (seconds > 0) {
        _countdownController->showTime(seconds);
        return;
    }
    // Stops the timer for good in this showing; only the next `init` can start it again.
    stopCounting();
    _view->setCurrentState(STATE_COMPLETED);
}

void TimedRewardController::stopCounting() {
    Timers::instance()->removeEverySecond(bound(this, &TimedRewardController::updateTime));
}

// Closes without collecting, so the reward stays as it was. The ribbon is released later, in
// `deinit`.
void TimedRewardController::onCloseButtonTriggered() {
    releaseSkinOf(imgLocomotive);
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void TimedRewardController::onCollectButtonTriggered() {
    // A view without the check box counts as not ticked.
    const bool publish = btnCheck && btnCheck->selected();
    dispatch(make<TimedRewardCollectEvent>(TimedRewardCollectEvent::COLLECT, publish));
    answer(ActionResponder::ACTION_CLOSE);
}

// May run repeatedly, as `deinit` and `destroy` both call it; a null picture is skipped.
void TimedRewardController::releaseSkins() {
    releaseSkinOf(imgRibbon);
    releaseSkinOf(imgLocomotive);
}

void TimedRewardController::deinit() {
    stopCounting();
    releaseSkins();
    BaseViewController::deinit();
}

void TimedRewardController::destroy() {
    // Stopped before the countdown is dropped, because a later tick would use the null reference.
    stopCounting();
    releaseSkins();
    _countdownController = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
