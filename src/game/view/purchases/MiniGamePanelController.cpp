/*
 * Draws a reward panel from the state of the mini-game model and turns its two buttons into
 * events. The panel keeps no copy of that state: the one-second timer, model changes and the
 * button handlers lead to refresh(), which reads the model afresh. A claim is a single event. A
 * video takes a longer path, from onVideo() through onVideoPlayed() to a data request, and
 * onResetArrived() then claims what the answer brought. created() must come before init(), because
 * refresh() uses the mapped controls.
 */
#include "game/view/purchases/MiniGamePanelController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/Timers.h"
#include "game/core/definitions/Definition.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/minigame/MiniGameEvent.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MiniGamePanelController::describe(ClassBuilder<MiniGamePanelController>& c) {
    c.base<BaseViewController>()
        .inject(&MiniGamePanelController::miniGameModel)
        .inject(&MiniGamePanelController::videoRewardService)
        .component(&MiniGamePanelController::grpMinigameReward, "grpMinigameReward")
        .component(&MiniGamePanelController::imgMinigameReward, "imgMinigameReward")
        .component(&MiniGamePanelController::lblMinigameReward, "lblMinigameReward")
        .component(&MiniGamePanelController::btnMinigameClaim, "btnMinigameClaim")
        .component(&MiniGamePanelController::lblMinigameTime, "lblMinigameTime")
        .component(&MiniGamePanelController::btnMinigameVideo, "btnMinigameVideo");
}

MiniGamePanelController::MiniGamePanelController(ui::View* hostView) : _hostView(hostView) {}

void MiniGamePanelController::created() {
    BaseViewController::created();
    // Fills the component fields from the host view's controls by the names given in describe().
    // It must precede the lines below, which already use the two buttons.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    btnMinigameClaim->onTriggered().add(bound(this, &MiniGamePanelController::onClaim));
    btnMinigameVideo->onTriggered().add(bound(this, &MiniGamePanelController::onVideo));
    addContextListener(MiniGameModelEvent::CHANGE, bound(this, &MiniGamePanelController::onModelChanged));
}

void MiniGamePanelController::init() {
    BaseViewController::init();
    // Data is asked for only if the model has none yet. The answer reaches the panel as a CHANGE
    // event, through the listener added in created().
    if (!miniGameModel->miniGameData()) {
        dispatch(make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA));
    }
    Timers::instance()->addEverySecond(bound(this, &MiniGamePanelController::refresh));
}

void MiniGamePanelController::deinit() {
    Timers::instance()->removeEverySecond(bound(this, &MiniGamePanelController::refresh));
    BaseViewController::deinit();
}

void MiniGamePanelController::destroy() {
    // Removed here as well as in deinit(), so that a panel destroyed without a deinit() leaves no
    // timer call to a dead object.
    Timers::instance()->removeEverySecond(bound(this, &MiniGamePanelController::refresh));
    releaseSkinOf(imgMinigameReward.get());
    BaseViewController::destroy();
}

void MiniGamePanelController::refresh(double) {
    const Ref<MiniGameData> data = miniGameModel->miniGameData();
    // Data can be there without a reward. The card then stays hidden, and the reward's id and
    // amount are not read, while the time and the video button below need the data alone.
    const bool known = data && data->reward();
    grpMinigameReward->setVisible(known);
    if (known) {
        MaterialIcons::show(imgMinigameReward, _uiFactory, data->reward()->id(), false);
        lblMinigameReward->setText(core::NumberFormatUtil::toInteger(data->rewardAmount()));
    }
    const bool due = miniGameModel->canPlay();
    btnMinigameClaim->setEnabled(due);
    // Without data neither the claim time nor the video button shows. With data, the time shows
    // exactly while the claim button is disabled.
    lblMinigameTime->setVisible(data && !due);
    if (data && !due) {
        _hostView->updateLocalizedProperty(lblMinigameTime.get(), "text",
                                           {Value(TimeFormatUtil::formatTime(miniGameModel->getTimeLeftSc()))});
    }
    btnMinigameVideo->setVisible(data && miniGameModel->canPlayVideoAdFromGemsScreen());
}

void MiniGamePanelController::onModelChanged(core::DispatcherEvent*) {
    refresh();
}

void MiniGamePanelController::onClaim() {
    // Asks the model again, since the button's enabled state dates from the last refresh, and the
    // reward may have stopped being due since.
    if (miniGameModel->canPlay()) {
        dispatch(make<MiniGameEvent>(MiniGameEvent::CLAIM_REWARD));
        refresh();
    }
}

void MiniGamePanelController::onVideo() {
    // Hidden at once, without waiting for the model. The next refresh() sets it from the model
    // again, which also brings it back after a failed video if one is still allowed.
    btnMinigameVideo->setVisible(false);
    const auto responder = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
    responder->completed().addOnce(bound(this, &MiniGamePanelController::onVideoPlayed));
    videoRewardService->play(responder);
}

void MiniGamePanelController::onVideoPlayed(IVideoRewardResponder* responder) {
    if (!responder->success()) {
        refresh();
        return;
    }
    // The reset's record comes with the next answer, and is claimed as soon as it is there.
    addContextListener(MiniGameModelEvent::CHANGE, bound(this, &MiniGamePanelController::onResetArrived));
    // Sent after the listener is in place, so that even an answer given during the dispatch is
    // caught.
    dispatch(make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA, true));
}

void MiniGamePanelController::onResetArrived(core::DispatcherEvent*) {
    // The listener serves one answer only. Were it to stay, each later change that finds the game
    // playable would claim the reward without a tap.
    removeContextListener(MiniGameModelEvent::CHANGE, bound(this, &MiniGamePanelController::onResetArrived));
    if (miniGameModel->canPlay()) {
        dispatch(make<MiniGameEvent>(MiniGameEvent::CLAIM_REWARD));
    }
    refresh();
}

} // namespace duzeva::game
