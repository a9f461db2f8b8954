/*
 * Lets a person choose a rewarded video's outcome by hand. `init` takes the responder from the
 * dialog's data, and the outcome buttons end the dialog with an answer, closing counting as a
 * failed video. The click button instead reports straight to the responder and leaves the dialog
 * open.
 */
#include "game/view/dialogs/video/VideoRewardDebugDialog.h"

#include "game/model/video/IVideoRewardResponder.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void VideoRewardDebugDialog::describe(ClassBuilder<VideoRewardDebugDialog>& c) {
    c.base<BaseViewController>()
        .view(&VideoRewardDebugDialog::_view, "videoRewardDebug")
        .component(&VideoRewardDebugDialog::btnSuccess, "btnSuccess")
        .component(&VideoRewardDebugDialog::btnFailed, "btnFailed")
        .component(&VideoRewardDebugDialog::btnError, "btnError")
        .component(&VideoRewardDebugDialog::btnClicked, "btnClicked")
        .component(&VideoRewardDebugDialog::btnClose, "btnClose");
}

void VideoRewardDebugDialog::created() {
    BaseViewController::created();
    btnSuccess->onTriggered().add(bound(this, &VideoRewardDebugDialog::onBtnSuccessTriggered));
    btnFailed->onTriggered().add(bound(this, &VideoRewardDebugDialog::onBtnFailedTriggered));
    btnError->onTriggered().add(bound(this, &VideoRewardDebugDialog::onBtnErrorTrigged));
    btnClicked->onTriggered().add(bound(this, &VideoRewardDebugDialog::onBtnClickedTrigged));
    btnClose->onTriggered().add(bound(this, &VideoRewardDebugDialog::onBtnCloseTriggered));
}

void VideoRewardDebugDialog::init() {
    BaseViewController::init();
    const auto dto = as<VideoRewardDebugDialogData>(data());
    // Data of another type leaves no responder, and also clears one kept from an earlier opening;
    // the click button then does nothing.
    _videoResponder = dto ? dto->responder : nullptr;
}

void VideoRewardDebugDialog::onBtnClickedTrigged() {
    // Sends no answer, so a click can be reported, even repeatedly, before an outcome is chosen.
    if (_videoResponder) {
        _videoResponder->dispatchClicked();
    }
}

void VideoRewardDebugDialog::destroy() {
    BaseViewController::destroy();
    _videoResponder = nullptr;
}

} // namespace duzeva::game
