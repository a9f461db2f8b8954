/*
 * Fills two account columns, lets the player mark one, and sends the decision to the opener. The
 * account in use arrives as loose fields read by name, while the other is a typed Player, so the
 * columns are filled in different ways. select() updates the marks, the stored choice and the
 * view's state together, and the confirm button adds nothing to that: the opener learns which
 * account was meant from the data. The avatar is loaded in init() and released in deinit() and
 * destroy().
 */
#include "game/view/dialogs/connect/ConnectDialog.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/player/FacebookAvatarData.h"
#include "game/model/player/Player.h"
#include "game/model/settings/SettingsViewData.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {

using C = ConnectDialog;
namespace Reflect = core::ReflectUtil;

/// The first and the last name, with a blank between them when both are there.
std::string fullName(const std::optional<std::string>& first, const std::optional<std::string>& last) {
    // "Ann" and "Lee" give "Ann Lee", "Lee" alone gives "Lee" without a leading blank, and a
    // missing or empty last name adds nothing.
    std::string name = first.value_or("");
    if (last && !last->empty()) {
        name += name.empty() ? *last : " " + *last;
    }
    return name;
}

} // namespace

void ConnectDialog::describe(ClassBuilder<ConnectDialog>& c) {
    c.base<BaseViewController>()
        .view(&C::_view, "selectViewXML")
        .component(&C::btnClose, "btnClose")
        .component(&C::btnCancel, "btnCancel")
        .component(&C::btnConfirm, "btnConfirm")
        .component(&C::lblName1, "lblName1")
        .component(&C::lblLevel1, "lblLevel1")
        .component(&C::lblGemsAmount1, "lblGemsAmount1")
        .component(&C::scSelected1, "scSelected1")
        .component(&C::btnSelect1, "btnSelect1")
        .component(&C::btnInvisible1, "btnInvisible1")
        .component(&C::imgPicture2, "imgPicture2")
        .component(&C::lblName2, "lblName2")
        .component(&C::lblLevel2, "lblLevel2")
        .component(&C::lblGemsAmount2, "lblGemsAmount2")
        .component(&C::scSelected2, "scSelected2")
        .component(&C::btnSelect2, "btnSelect2")
        .component(&C::btnInvisible2, "btnInvisible2");
}

void ConnectDialog::created() {
    BaseViewController::created();
    // Each account has two buttons that do the same, so a press on either one selects it.
    btnSelect1->onTriggered().add(bound(this, [this] { select(ConnectDialogViewData::CURRENT); }));
    btnInvisible1->onTriggered().add(bound(this, [this] { select(ConnectDialogViewData::CURRENT); }));
    btnSelect2->onTriggered().add(bound(this, [this] { select(ConnectDialogViewData::NEW); }));
    btnInvisible2->onTriggered().add(bound(this, [this] { select(ConnectDialogViewData::NEW); }));
    btnClose->onTriggered().add(bound(this, &C::onCloseButton));
    btnCancel->onTriggered().add(bound(this, &C::onCancelButton));
    btnConfirm->onTriggered().add(bound(this, &C::onConfirmButton));
}

void ConnectDialog::init() {
    BaseViewController::init();
    const auto dialogData = as<ConnectDialogViewData>(data());
    if (!dialogData) {
        return;
    }
    // Kept for select(), which writes the player's choice into it.
    _dialogData = dialogData;

    // The fields are found by name at run time. A level or gem count that is not there becomes an
    // empty text.
    const Value current = Reflect::getObjectField(dialogData->currentData(), "player");
    lblName1->setText(
        fullName(Reflect::getStringField(current, "first_name"), Reflect::getStringField(current, "last_name")));
    lblLevel1->setText(Reflect::getStringField(current, "level").value_or(""));
    lblGemsAmount1->setText(Reflect::getStringField(current, "gems").value_or(""));

    // Without another account the second column keeps what it showed before.
    if (const Ref<Player>& other = dialogData->newData()) {
        lblName2->setText(fullName(other->firstName(), other->lastName()));
        lblLevel2->setText(other->startLevel());
        lblGemsAmount2->setText(other->startGems());
        // A picture is asked for only when the account has a Facebook id and the content service
        // exists. It is requested at the size of the control, so that size must be known by now.
        if (!other->facebookId().empty()) {
            if (const auto content = StaticContext::getContentResourceService()) {
                content->resourcesContext()->loadAvatarSkin(imgPicture2, make<FacebookAvatarData>(other->facebookId()),
                                                            toInt(imgPicture2->width()), toInt(imgPicture2->height()));
            }
        }
    }

    // Each showing starts from the data's own choice, so that a new opening shows no account of the last as chosen.
    const int choice = dialogData->selected();
    scSelected1->setVisible(choice == ConnectDialogViewData::CURRENT);
    scSelected2->setVisible(choice == ConnectDialogViewData::NEW);
    // With no choice yet the view starts in its default state. A choice already in the data opens
    // it in CONFIRM, just as select() would leave it.
    _view->setCurrentState(choice == ConnectDialogViewData::NONE ? ui::View::DEFAULT_STATE_NAME : STATE_CONFIRM);
}

void ConnectDialog::deinit() {
    releaseAvatar();
    BaseViewController::deinit();
}

void ConnectDialog::destroy() {
    releaseAvatar();
    BaseViewController::destroy();
}

// Called from both deinit() and destroy(), so a second release of the same picture has to be
// harmless.
void ConnectDialog::releaseAvatar() {
    releaseSkinOf(imgPicture2);
}

void ConnectDialog::select(int choice) {
    // Both marks are set from the one value, so at most one account is shown as chosen.
    scSelected1->setVisible(choice == ConnectDialogViewData::CURRENT);
    scSelected2->setVisible(choice == ConnectDialogViewData::NEW);
    // The buttons work from created() on, so a press can come when init() found no data. The marks
    // and the state then change, but nothing is stored.
    if (_dialogData) {
        _dialogData->setSelected(choice);
    }
    _view->setCurrentState(STATE_CONFIRM);
}

void ConnectDialog::onConfirmButton() {
    answer(ActionResponder::ACTION_YES);
}

void ConnectDialog::onCancelButton() {
    answer(ActionResponder::ACTION_NO);
    // Leaves the CONFIRM state after the answer is sent. The choice in the data is not reset here,
    // and the next init() reads it again.
    _view->setCurrentState(ui::View::DEFAULT_STATE_NAME);
}

void ConnectDialog::onCloseButton() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
