/*
 * Offers a train's gems as they are, or with a bonus for watching a video, and keeps the video
 * button in step with what the video service can play. `init` fills in the train and the amounts,
 * then subscribes to a one-second timer and to the service's availability; both lead to
 * `updateDialogState`, and `deinit` ends both. Starting a video locks the two reward buttons until
 * its responder reports back. Success answers with a code of its own, while failure gives the
 * choice back to the player.
 */
#include "game/view/dialogs/video/BillsTrainVideoRewardDialog.h"

#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/train/TrainModel.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {
/// "Watch a video: %s + %s gems": the load's gems, and the video's.
constexpr const char* WATCH_AD_CAPTION_KEY = "VID009";

// A missing collection counts as no gems, so the captions can be built without further tests.
double gemsOf(const IMaterialsCollection* materials) {
    return materials ? materials->getMaterialAmount(MaterialId::GEM) : 0;
}
} // namespace

void BillsTrainVideoRewardDialog::describe(ClassBuilder<BillsTrainVideoRewardDialog>& c) {
    c.base<BaseViewController>()
        .inject(&BillsTrainVideoRewardDialog::videoRewardService)
        .view(&BillsTrainVideoRewardDialog::_view, "mrBillGemTrain")
        .component(&BillsTrainVideoRewardDialog::grpTrain, "grpTrain")
        .component(&BillsTrainVideoRewardDialog::btnConfirm, "btnConfirm")
        .component(&BillsTrainVideoRewardDialog::lblConfirm, "lblConfirm")
        .component(&BillsTrainVideoRewardDialog::btnClose, "btnClose")
        .component(&BillsTrainVideoRewardDialog::btnWatchAd, "btnWatchAd");
}

void BillsTrainVideoRewardDialog::created() {
    BaseViewController::created();
    btnConfirm->onTriggered().add(bound(this, &BillsTrainVideoRewardDialog::onBtnConfirmTriggered));
    btnClose->onTriggered().add(bound(this, &BillsTrainVideoRewardDialog::onBtnCloseTriggered));
    btnWatchAd->onTriggered().add(bound(this, &BillsTrainVideoRewardDialog::onBtnWatchAdTriggered));
    // The train keeps its own scale and stands at the bottom right of its panel, as it would on the rails.
    _trainRenderer = make<Train2DModelRenderer>(_uiFactory);
    _trainRenderer->setWidth(grpTrain->width());
    _trainRenderer->setHeight(grpTrain->height());
    // Without the vertical offset, unlike a drawing of a single part.
    _trainRenderer->setUseOffset(false);
    grpTrain->addChild(_trainRenderer);
}

void BillsTrainVideoRewardDialog::init() {
    BaseViewController::init();
    _dto = as<BillsTrainVideoRewardDialogData>(data());
    // Without data of the right kind neither the timer nor the availability listener is added.
    if (!_dto) {
        return;
    }
    // The data may hold another kind of train object or none; then nothing is drawn, but the
    // amounts are still shown.
    if (const auto train = as<TrainModel>(_dto->train.get())) {
        _trainRenderer->setTrain(train, static_cast<int>(grpTrain->width()));
    }
    const std::string standard = numberToPlainText(gemsOf(_dto->standardProfit));
    const std::string bonus = numberToPlainText(gemsOf(_dto->videoRewardBonusProfit));
    _view->updateLocalizedProperty(lblConfirm, "text", {Value(standard)});
    // The two amounts go in separately and in this order: 3 gems from the load and 5 from the
    // video are shown as "3" and "5", not as 8.
    btnWatchAd->setText(
        StaticContext::getLocalization()->getString(WATCH_AD_CAPTION_KEY, {Value(standard), Value(bonus)}));
    Timers::instance()->addEverySecond(bound(this, &BillsTrainVideoRewardDialog::update));
    // At once, rather than at the next second, so that the video's button is never enabled while none can play.
    videoRewardService->onAvailabilityChanged().add(bound(this, &BillsTrainVideoRewardDialog::updateDialogState));
    // An earlier showing may have left the button disabled by starting a video whose result no
    // longer counted.
    btnConfirm->setEnabled(true);
}

void BillsTrainVideoRewardDialog::update(double /*elapsed*/) {
    updateDialogState();
}

void BillsTrainVideoRewardDialog::updateDialogState() {
    // While a video plays, the timer and the listener still call this. Returning here keeps them
    // from enabling the button that the click has just disabled.
    if (videoRewardService->isPlaying()) {
        return;
    }
    const std::string state =
        VideoOfferState::of(videoRewardService->getAvailability(VideoRewardType::BILLS_TRAIN_REWARD));
    // This runs every second, so the view is touched only when the state really changes.
    if (state != _view->currentState()) {
        _view->setCurrentState(state);
    }
    // Done even when the state has not changed: after a failed video the state is often the same
    // as before, and the button must still come back to life.
    btnWatchAd->setEnabled(state == STATE_WATCH_AD);
}

void BillsTrainVideoRewardDialog::onBtnConfirmTriggered() {
    answer(ActionResponder::ACTION_OK);
}

void BillsTrainVideoRewardDialog::onBtnCloseTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

void BillsTrainVideoRewardDialog::onBtnWatchAdTriggered() {
    // Both are disabled before the video starts, so that the player can neither start a second one
    // nor take the plain reward meanwhile. The close button stays usable.
    btnWatchAd->setEnabled(false);
    btnConfirm->setEnabled(false);
    const auto video = make<VideoRewardResponder>(VideoRewardType::BILLS_TRAIN_REWARD);
    // A dialog shown over this one, as the debug video's is, runs `init` again when it closes: that is still this
    // opening, whose video counts. One of an earlier opening does not.
    const Ref<IViewData> opening = data();
    video->completed().addOnce(bound(this, [this, opening](IVideoRewardResponder* played) {
        if (data() == opening) {
            onVideoRewardPlayed(played);
        }
    }));
    // Played only after the listener is attached, so that a result that comes at once is heard
    // too.
    videoRewardService->play(video);
}

void BillsTrainVideoRewardDialog::onVideoRewardPlayed(IVideoRewardResponder* responder) {
    if (responder->success()) {
        // Returns right after answering, because the offer is settled and the buttons need no
        // refresh.
        answer(ACTION_FINISH_WITH_VIDEO_REWARD);
        return;
    }
    // After a failure the video can be tried again if the service still has one, and the plain
    // reward can be taken in any case.
    updateDialogState();
    btnConfirm->setEnabled(true);
}

void BillsTrainVideoRewardDialog::deinit() {
    _trainRenderer->clear();
    // The same object and method as in `init` identify the entry to remove. Left in place, the
    // timer and the service would go on calling a dialog that is no longer shown.
    Timers::instance()->removeEverySecond(bound(this, &BillsTrainVideoRewardDialog::update));
    videoRewardService->onAvailabilityChanged().remove(bound(this, &BillsTrainVideoRewardDialog::updateDialogState));
    BaseViewController::deinit();
}

void BillsTrainVideoRewardDialog::destroy() {
    // The renderer exists only once `created` has run, so it is tested before it is disposed of.
    if (_trainRenderer) {
        _trainRenderer->dispose();
        _trainRenderer = nullptr;
    }
    _dto = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
