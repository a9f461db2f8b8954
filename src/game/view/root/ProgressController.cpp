/*
 * Shows how far the start-up has come and changes the reading tip on a timer. Progress is pushed
 * in from outside through showProgress(), while the tips run by themselves: showTip() draws one
 * and schedules its own next call, from init() until deinit() stops the chain.
 */
#include "game/view/root/ProgressController.h"

#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "game/core/ICoreConfig.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/view/widgets/ScreenPicture.h"
#include "runtime/Text.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {

// DTC057 is absent because it is the new player's tip, listed below.
constexpr std::array TIP_LOCA_KEYS = {
    "DTC021", "DTC022", "DTC023", "DTC024", "DTC025", "DTC026", "DTC027", "DTC028", "DTC029", "DTC030",
    "DTC031", "DTC032", "DTC033", "DTC034", "DTC035", "DTC036", "DTC037", "DTC038", "DTC039", "DTC040",
    "DTC041", "DTC042", "DTC043", "DTC044", "DTC045", "DTC046", "DTC047", "DTC048", "DTC049", "DTC050",
    "DTC051", "DTC052", "DTC053", "DTC054", "DTC055", "DTC056", "DTC058",
};
constexpr std::array TIP_NEW_PLAYER_LOCA_KEYS = {"DTC057"};

// The index must stay below the size, so the list must not be empty. Draws are independent, and
// the same tip can come twice in a row.
const char* drawKey(std::span<const char* const> keys) {
    return keys[core::RandomUtil::getRandomInt(0, static_cast<int>(keys.size()))];
}

} // namespace

void ProgressController::describe(ClassBuilder<ProgressController>& c) {
    c.base<RootViewController>()
        .view(&ProgressController::_view, "loading")
        .component(&ProgressController::pbProgress, "pbProgress")
        .component(&ProgressController::lblMessage, "lblMessage");
}

void ProgressController::created() {
    RootViewController::created();
    // The order matters: S1 becomes index 0 and S8 index 7, and showProgress() uses the index as
    // the step number.
    for (const char* id : {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"}) {
        _toggleButtons.push_back(_view->component<ui::ICanBeSelected>(id));
    }
}

void ProgressController::updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) {
    RootViewController::updateSize(stageWidth, stageHeight, maxWidth, stretchHeight);
    const auto root = view();
    coverScreenWithPicture(*_view->component<ui::IBaseControl>("imgBackground"), root->width(), root->height());
}

void ProgressController::showProgress(double currentValue, double maxValue) {
    pbProgress->setMin(0);
    pbProgress->setMax(maxValue);
    // The first half of the bar stands for all that came before the game's own start-up.
    pbProgress->setValue(currentValue == 0 ? 0 : (currentValue + maxValue) / 2);

    // Without a start-up sequence the lights keep their last state.
    if (const auto sequence = StaticContext::initSequenceContext) {
        for (int step = 0; step < std::ssize(_toggleButtons); ++step) {
            _toggleButtons[step]->setSelected(sequence->isComplete(step));
        }
    }
}

void ProgressController::showTip() {
    const bool isNewPlayer = StaticContext::coreConfig->isFirstLogin();
    const char* key = isNewPlayer ? drawKey(TIP_NEW_PLAYER_LOCA_KEYS) : drawKey(TIP_LOCA_KEYS);
    const std::string tip = StaticContext::getLocalization()->getString(key);
    lblMessage->setText(tip);
    // A tip of 50 characters stays for 1000 + 50 * 84 = 5200 ms. The length is that of the
    // translated text, so the time differs by language.
    scheduleNextTip(SHOW_NEW_TIP_BASE_TIME +
                    static_cast<int>(text::utf16Length(tip)) * SHOW_NEW_TIP_TIME_PER_CHARACTER);
}

void ProgressController::scheduleNextTip(int delayMs) {
    // Drops a timer still pending, so that there is one chain of tips at a time.
    unscheduleNextTip();
    _showNewTipTimerId = core::TimeUtils::setTimeout(bound(this, &ProgressController::showTip), delayMs);
}

void ProgressController::unscheduleNextTip() {
    // The field is back at NO_TIMER before the timer is cleared, so an old id is not cleared
    // twice.
    core::TimeUtils::clearTimeout(std::exchange(_showNewTipTimerId, NO_TIMER));
}

} // namespace duzeva::game
