/*
 * Offers to speed up a train for gems or, for some trains, a video, and reports the choice as an
 * answer. While the dialog is initialised, update runs every second and on each change of video
 * availability: it picks the view's state, writes the current gem cost into the shared DTO and
 * refreshes both captions. Gems may pass through a second confirmation dialog, and a video through
 * a responder that has to match the one pending. init registers the timer and the availability
 * handler, and deinit has to remove them.
 */
#include "game/view/dialogs/speedup/SpeedUpDialog.h"

#include "core/context/IApplicationContext.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

namespace {
/// "Watch a video (%s/%s)": the plays used and allowed.
constexpr const char* VIDEO_CAPTION_KEY = "VID011";
// Converts the time left until the video plays reset, a difference of two server times, into
// seconds for the countdown.
constexpr double MS_PER_SECOND = 1000;
/// The cost of a train that can no longer be sped up.
constexpr int NO_SPEED_UP = -1;
/// "The train is arriving", on the confirm button in place of a cost of -1.
constexpr const char* NO_SPEED_UP_KEY = "DLG136";
} // namespace

void SpeedUpDialog::describe(ClassBuilder<SpeedUpDialog>& c) {
    c.base<BaseViewController>()
        .inject(&SpeedUpDialog::guiService)
        .inject(&SpeedUpDialog::timeService)
        .inject(&SpeedUpDialog::videoRewardService)
        .inject(&SpeedUpDialog::gameSettingsService)
        .view(&SpeedUpDialog::_view, "speedUpViewXML")
        .component(&SpeedUpDialog::grpTrain, "grpTrain")
        .component(&SpeedUpDialog::btnClose, "btnClose")
        .component(&SpeedUpDialog::btnConfirm, "btnConfirm")
        .component(&SpeedUpDialog::lblConfirm, "lblConfirm")
        .component(&SpeedUpDialog::btnSpeedUp, "btnSpeedUp")
        .extension(OptionalControls{{"btnSpeedUp"}});
}

// For any train type other than IT the availability is ignored and the default state is returned,
// which offers no video.
std::string SpeedUpDialog::calculateDialogState(const TrainModel& train, const VideoRewardAvailability& availability) {
    return train.trainType() == TrainType::IT ? VideoOfferState::of(availability) : STATE_DEFAULT;
}

void SpeedUpDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &SpeedUpDialog::onBtnClose));
    btnConfirm->onTriggered().add(bound(this, &SpeedUpDialog::onBtnConfirm));
    if (btnSpeedUp) {
        btnSpeedUp->onTriggered().add(bound(this, &SpeedUpDialog::onBtnSpeedupForVideoReward));
    }
    _trainRenderer = Train2DModelRenderer::fillingPanel(_uiFactory, grpTrain, true);
}

void SpeedUpDialog::init() {
    BaseViewController::init();
    _speedUpDTO = as<SpeedUpDTO>(data());
    // A repeated init with the same responder must not add a second listener or forget a video
    // that is still playing. Only a new responder starts a new opening, and then any video from
    // the previous one is dropped.
    if (actionResponder() != _opening) {
        _opening = actionResponder();
        _pendingVideo = nullptr;
        if (_opening) {
            _opening->onAction().addOnce(bound(this, &SpeedUpDialog::onOpeningAnswered));
        }
    }
    if (!_speedUpDTO || !_speedUpDTO->trainModel) {
        return;
    }
    _trainRenderer->setTrain(_speedUpDTO->trainModel, static_cast<int>(grpTrain->width()));
    // The count is read here and kept, so the caption written every second does not ask the
    // service for it again.
    _playCount = videoRewardService->getPlayCountFor(VideoRewardType::IT_TRAIN_SPEEDUP);
    // This registration and the next are undone in deinit with the same object and method. A new
    // one added here needs its removal there, or it would go on calling a dialog that is no longer
    // shown.
    Timers::instance()->addEverySecond(bound(this, &SpeedUpDialog::update));
    videoRewardService->onAvailabilityChanged().add(bound(this, &SpeedUpDialog::onVideoAvailabilityChanged));
}

void SpeedUpDialog::onVideoAvailabilityChanged() {
    update(0);
}

void SpeedUpDialog::update(double /*elapsed*/) {
    if (!_speedUpDTO || !_speedUpDTO->trainModel) {
        return;
    }
    const TrainModel& train = *_speedUpDTO->trainModel;
    const auto availability = videoRewardService->getAvailability(VideoRewardType::IT_TRAIN_SPEEDUP);
    const std::string state = calculateDialogState(train, availability);
    // The state is set only when it differs, so the view is not put into the same state again
    // every second.
    if (state != _view->currentState()) {
        _view->setCurrentState(state);
    }
    // Written into the shared DTO and not into a field, because onBtnConfirm and the opener read
    // it from there. A cost of -1 disables the button and swaps the number for a text; a cost of 5
    // enables it and shows 5.
    _speedUpDTO->gemsCost = train.getSpeedUpGemsCost(timeService->currentServerTime());
    const bool possible = _speedUpDTO->gemsCost != NO_SPEED_UP;
    btnConfirm->setEnabled(possible);
    if (possible) {
        _view->updateLocalizedProperty(lblConfirm, "text", {Value(std::to_string(_speedUpDTO->gemsCost))});
    } else {
        lblConfirm->setText(StaticContext::getLocalization()->getString(NO_SPEED_UP_KEY));
    }
    updateVideoCaption(availability);
}

// Goes by the view's current state, so it has to run after update has set that state. In the
// default state there is no video caption to write.
void SpeedUpDialog::updateVideoCaption(const VideoRewardAvailability& availability) {
    const std::string state = _view->currentState();
    if (!btnSpeedUp || state == STATE_DEFAULT) {
        return;
    }
    if (state == STATE_DEFAULT_WITH_WATCH_AD_DISABLED && availability.isServiceAvailable()) {
        // The plays are used up: count down to the moment that they are given back.
        const double leftMs = videoRewardService->getNextResetTimeFor(VideoRewardType::IT_TRAIN_SPEEDUP) -
                              timeService->currentServerTime();
        // 90500 ms left are shown as 90 seconds. At 0 or below the caption keeps its last text
        // until the availability or the state changes.
        if (leftMs > 0) {
            btnSpeedUp->setText(TimeFormatUtil::formatTime(static_cast<int>(std::floor(leftMs / MS_PER_SECOND))));
        }
        return;
    }
    // Reached when a video can be played, and also when the option is disabled because the service
    // itself is unavailable; both show the used and allowed plays.
    btnSpeedUp->setText(StaticContext::getLocalization()->getString(
        VIDEO_CAPTION_KEY, {Value(std::to_string(_playCount.current)), Value(std::to_string(_playCount.max))}));
}

void SpeedUpDialog::onBtnConfirm() {
    // Checks the cost again, although the button is disabled at -1, so that a click can never
    // answer with a cost that stands for no speed-up.
    if (!_speedUpDTO || _speedUpDTO->gemsCost == NO_SPEED_UP) {
        return;
    }
    if (!gameSettingsService->gemConfirmationOn()) {
        answer(SpeedUpDTO::ACTION_CONFIRM_GEM);
        return;
    }
    // Paired with the release at the start of onGemsConfirmDialogResponse. The handler is added
    // with addOnce, so one detain meets one release; a new exit between the two would have to
    // release as well.
    context->detain(this);
    const auto responder = guiService->showNewDialog(
        DialogId::BUY_FOR_GEMS_CONFIRM, make<BuyForGemsConfirmDTO>(MaterialId::GEM, _speedUpDTO->gemsCost));
    responder->onAction().addOnce(bound(this, &SpeedUpDialog::onGemsConfirmDialogResponse));
}

void SpeedUpDialog::onGemsConfirmDialogResponse(ActionResponder* /*responder*/, std::string action) {
    // Released before the action is looked at, so refusing balances the detain too. Any action but
    // YES leaves this dialog unanswered, and the player can still choose another way.
    context->release(this);
    if (action == ActionResponder::ACTION_YES) {
        answer(SpeedUpDTO::ACTION_CONFIRM_GEM);
    }
}

void SpeedUpDialog::onBtnClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void SpeedUpDialog::onBtnSpeedupForVideoReward() {
    const auto video = make<VideoRewardResponder>(VideoRewardType::IT_TRAIN_SPEEDUP);
    // Stored before play is called, so that a video completing during that call already finds its
    // match in onVideoRewardPlayed.
    _pendingVideo = video;
    video->completed().addOnce(bound(this, &SpeedUpDialog::onVideoRewardPlayed));
    videoRewardService->play(video);
}

void SpeedUpDialog::onVideoRewardPlayed(IVideoRewardResponder* responder) {
    // A video that ends after its opening has closed, or that another showing started, speeds nothing up.
    if (responder != _pendingVideo) {
        return;
    }
    // Cleared whether or not the video succeeded. After a failed one nothing is answered, and the
    // player can start another or pay with gems.
    _pendingVideo = nullptr;
    if (responder->success()) {
        answer(SpeedUpDTO::ACTION_CONFIRM_VIDEO_REWARD);
    }
}

// Once the opening has been answered, for example with gems while a video is still running, the
// pending video is forgotten. Its later completion then fails the comparison in
// onVideoRewardPlayed and cannot answer a second time.
void SpeedUpDialog::onOpeningAnswered(ActionResponder* /*responder*/, std::string /*action*/) {
    _pendingVideo = nullptr;
}

// Empties the renderer but keeps it, since init sets a train on it again and only destroy disposes
// of it. The opening is kept too, which lets the next init recognise the same responder.
void SpeedUpDialog::deinit() {
    _trainRenderer->clear();
    Timers::instance()->removeEverySecond(bound(this, &SpeedUpDialog::update));
    videoRewardService->onAvailabilityChanged().remove(bound(this, &SpeedUpDialog::onVideoAvailabilityChanged));
    BaseViewController::deinit();
}

void SpeedUpDialog::destroy() {
    // The renderer is made in created, so it is still null if the dialog is destroyed before that.
    if (_trainRenderer) {
        _trainRenderer->dispose();
        _trainRenderer = nullptr;
    }
    _speedUpDTO = nullptr;
    _opening = nullptr;
    _pendingVideo = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
