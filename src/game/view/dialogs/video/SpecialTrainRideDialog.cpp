/*
 * Runs the special ride's dialog as a small state machine: the view's current state decides what
 * the buttons answer, whether the dialog can be cancelled and whether a video is on offer. `init`
 * takes the state from the opening's data and fills two reward lists, the plain one and the larger
 * one a video earns. A finished video goes through the responder's callback to `onVideoAdPlayed`,
 * which changes the state and may swap the lists. Since the close button depends on that state, it
 * has to be refreshed after these changes. The row renderer draws the items that
 * `createListProvider` makes.
 */
#include "game/view/dialogs/video/SpecialTrainRideDialog.h"

#include "game/core/MaterialId.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void SpecialTrainRideDialog::describe(ClassBuilder<SpecialTrainRideDialog>& c) {
    c.base<BaseViewController>()
        .inject(&SpecialTrainRideDialog::videoRewardService)
        .view(&SpecialTrainRideDialog::_view, "specialTrainRide")
        .component(&SpecialTrainRideDialog::listMaterials, "listMaterials")
        .component(&SpecialTrainRideDialog::listMoreMaterials, "listMoreMaterials")
        .component(&SpecialTrainRideDialog::btnConfirm, "btnConfirm")
        .component(&SpecialTrainRideDialog::btnCancel, "btnCancel")
        .component(&SpecialTrainRideDialog::btnClose, "btnClose")
        .component(&SpecialTrainRideDialog::btnWatchAd, "btnWatchAd");
}

// A null load gives an empty list, not a null provider. Experience and whistles get a row only
// above zero, while each material id gets one whatever its amount: a load with 50 experience, no
// whistles and two materials gives three rows.
Ref<ui::ListProvider> SpecialTrainRideDialog::createListProvider(const MaterialsAndXpLoad* load) {
    std::vector<Value> rows;
    const auto add = [&rows](const std::string& id, double amount) {
        rows.emplace_back(static_cast<const Object*>(make<SpecialTrainRideDialogItem>(id, amount).get()));
    };
    if (load) {
        if (load->xp() > 0) {
            add(MaterialId::_XP, load->xp());
        }
        if (load->whistles() > 0) {
            add(MaterialId::_WHISTLE, load->whistles());
        }
        for (const std::string& id : load->getMaterialIds()) {
            add(id, load->getMaterialAmount(id));
        }
    }
    return ui::ListProvider::createFrom(std::move(rows));
}

void SpecialTrainRideDialog::created() {
    BaseViewController::created();
    for (const auto& list : {listMaterials, listMoreMaterials}) {
        list->setControlClass(&classOf<SpecialTrainRideDialogRenderer>());
        // The rows receive the dialog itself as their context, which the renderer's `setContext`
        // turns into the delegate used for loading icons.
        list->setRendererContext(Value(static_cast<const Object*>(this)));
    }
    btnConfirm->onTriggered().add(bound(this, &SpecialTrainRideDialog::onBtnConfirmTriggered));
    btnCancel->onTriggered().add(bound(this, &SpecialTrainRideDialog::onBtnCancelTriggered));
    cast<ui::IHaveInteraction>(btnClose)->onTriggered().add(bound(this, &SpecialTrainRideDialog::onBtnCloseTriggered));
    btnWatchAd->onTriggered().add(bound(this, &SpecialTrainRideDialog::onBtnWatchAdTrigged));
}

void SpecialTrainRideDialog::init() {
    BaseViewController::init();
    // Added on each `init` and removed in `deinit`, so availability is followed only between the
    // two.
    videoRewardService->onAvailabilityChanged().add(bound(this, &SpecialTrainRideDialog::followVideoAvailability));
    const auto dto = as<SpecialTrainRideViewData>(data());
    // A repeated `init` for the same data must not go back to `dto->state`, or a reward already
    // earned would be lost from view. It only catches up with availability changes missed since
    // `deinit` and refreshes the close button.
    if (!dto || data() == _opening) {
        followVideoAvailability();
        showCloseButton();
        return;
    }
    _opening = data();
    _videoAdPlayed = false;
    _videoEnded = false;
    // The opener has just read whether a video is ready; from here on the offer follows each change.
    _view->setCurrentState(dto->state);
    // Must follow the state change, because `cancelable` works out its answer from the state now
    // showing.
    showCloseButton();
    if (!dto->bonusLoad) {
        listMaterials->setDataProvider(nullptr);
        return;
    }
    listMaterials->setDataProvider(createListProvider(dto->bonusLoad->standardProfit()));
    listMoreMaterials->setDataProvider(createListProvider(dto->bonusLoad->videoRewardProfit()));
}

bool SpecialTrainRideDialog::cancelable() const {
    return getCloseAction() == ActionResponder::ACTION_CLOSE;
}

// The answer is computed on demand from the view state and not stored. In the default state it is
// the plain finish, or the video finish once `_videoAdPlayed` is set; in the two leaving states it
// is the leave action.
std::string SpecialTrainRideDialog::getConfirmAction() const {
    const std::string state = _view ? _view->currentState() : std::string();
    if (state == STATE_DEFAULT || state == STATE_NO_BONUS) {
        return _videoAdPlayed ? ACTION_FINISH_WITH_VIDEO_REWARD : ACTION_FINISH;
    }
    if (state == STATE_LEAVING || state == STATE_UNFINISHED) {
        return ACTION_LEAVE;
    }
    return ACTION_CLOSE;
}

// In the default and no-bonus states closing gives the same answer as confirming, so the reward
// chosen there does not depend on the button. In a leaving state the two differ: confirm leaves,
// close answers "close".
std::string SpecialTrainRideDialog::getCloseAction() const {
    const std::string state = _view ? _view->currentState() : std::string();
    if (state == STATE_DEFAULT || state == STATE_NO_BONUS) {
        return getConfirmAction();
    }
    return ACTION_CLOSE;
}

void SpecialTrainRideDialog::onBtnConfirmTriggered() {
    answer(getConfirmAction());
}

void SpecialTrainRideDialog::onBtnCancelTriggered() {
    answer(getCloseAction());
}

void SpecialTrainRideDialog::onBtnCloseTriggered() {
    answer(getCloseAction());
}

void SpecialTrainRideDialog::onBtnWatchAdTrigged() {
    const auto video = make<VideoRewardResponder>(VideoRewardType::SPECIAL_TRAIN_RIDE_REWARD);
    // Every video of this opening counts, even once the dialog has answered; one of an earlier opening does not.
    const Ref<IViewData> opening = _opening;
    video->completed().addOnce(bound(this, [this, opening](IVideoRewardResponder* played) {
        if (opening == _opening) {
            onVideoAdPlayed(played);
        }
    }));
    videoRewardService->play(video);
}

// After a success the default state makes both answers the video finish, and the dialog is no
// longer cancelable. After a failure the offer stays on show but disabled, and `_videoEnded` keeps
// availability changes from enabling it again.
void SpecialTrainRideDialog::onVideoAdPlayed(IVideoRewardResponder* responder) {
    _videoEnded = true;
    _videoAdPlayed = responder->success();
    if (_videoAdPlayed) {
        _view->setCurrentState(STATE_DEFAULT);
        // The larger reward takes the plain one's place by sharing the provider that `init` built
        // for the second list.
        listMaterials->setDataProvider(listMoreMaterials->dataProvider());
    } else {
        _view->setCurrentState(STATE_DEFAULT_WITH_WATCH_AD_DISABLED);
    }
    showCloseButton();
}

// Switches only between the enabled and disabled offer. If a video becomes ready while the state
// is a leaving or finished one, nothing changes.
void SpecialTrainRideDialog::followVideoAvailability() {
    const std::string state = _view->currentState();
    const bool offersVideo =
        state == STATE_DEFAULT_WITH_WATCH_AD_ENABLED || state == STATE_DEFAULT_WITH_WATCH_AD_DISABLED;
    if (_videoEnded || !offersVideo) {
        return;
    }
    // Enabled only while a video can play: one that was left before its reward may never report its end, and the
    // next is ready only a while after it.
    const bool ready = videoRewardService->getAvailability(VideoRewardType::SPECIAL_TRAIN_RIDE_REWARD).isAvailable();
    const char* next = ready ? STATE_DEFAULT_WITH_WATCH_AD_ENABLED : STATE_DEFAULT_WITH_WATCH_AD_DISABLED;
    if (state != next) {
        _view->setCurrentState(next);
    }
}

void SpecialTrainRideDialog::deinit() {
    videoRewardService->onAvailabilityChanged().remove(bound(this, &SpecialTrainRideDialog::followVideoAvailability));
    BaseViewController::deinit();
}

void SpecialTrainRideDialog::showCloseButton() {
    btnClose->setVisible(cancelable());
}

void SpecialTrainRideDialog::destroy() {
    // A video started under this opening may still complete later; with the field cleared, its
    // callback no longer matches and leaves the view alone. `deinit` keeps the field, so that a
    // following `init` can recognise the opening.
    _opening = nullptr;
    BaseViewController::destroy();
}

void SpecialTrainRideDialogRenderer::describe(ClassBuilder<SpecialTrainRideDialogRenderer>& c) {
    c.base<ui::BaseListController>()
        .component(&SpecialTrainRideDialogRenderer::imgMaterial, "imgMaterial")
        .component(&SpecialTrainRideDialogRenderer::lblNumber, "lblNumber");
}

void SpecialTrainRideDialogRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    // Held weakly, so a row does not keep its dialog alive; `setData` takes a strong reference
    // only while it loads the icon.
    _listContext = as<IViewControllerDelegate>(context.asObject());
}

void SpecialTrainRideDialogRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the image and label fields from the row's own view. Until that has happened `setData`
    // finds them null and draws nothing.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void SpecialTrainRideDialogRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto item = as<SpecialTrainRideDialogItem>(data.asObject());
    if (!item || !lblNumber || !imgMaterial) {
        return;
    }
    lblNumber->setText(numberToPlainText(item->amount));
    const Ref<IViewControllerDelegate> dialog = _listContext.get();
    loadRewardIcon(imgMaterial, dialog.get(), item->materialId);
}

void SpecialTrainRideDialogRenderer::destroy() {
    // The skin is released while the image field is still mapped, before the base class tears the
    // row down.
    releaseSkinOf(imgMaterial);
    BaseListController::destroy();
}

} // namespace duzeva::game
