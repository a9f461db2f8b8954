/*
 * Runs a small state machine in which each state is a popup of its own. The state arrives in the
 * config passed as data(), init() picks the matching view state, and each button goes through
 * runAction() to a method that branches on the state. Moving on means closing this box and asking
 * the GUI service for a new one with the next state's config. What the player chose leaves as a
 * RateBoxEvent. For example, cancel in the default state leads to STATE_NOT_REALLY, confirm there
 * opens support and then the gift, and confirm on the gift collects it.
 */
#include "game/view/messages/RateBoxControllerZentile.h"

#include "core/util/ReflectUtil.h"
#include "game/core/Deployment.h"
#include "game/core/ICoreConfig.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/configuration/ConfigurationData.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/messages/RateBoxActions.h"
#include "game/model/native/DuzevaRateBox.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/settings/UrlNavigation.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// Every state not listed, STATE_DEFAULT among them, gets the view's default state.
std::string RateBoxWindowStateMapper::getWindowState(const std::string& state) {
    if (state == RateBoxControllerZentile::STATE_GIFT) {
        return "GIFT";
    }
    if (state == RateBoxControllerZentile::STATE_NOT_REALLY) {
        return "NOT_REALLY";
    }
    if (state == RateBoxControllerZentile::STATE_RATE) {
        return "RATE";
    }
    return ui::View::DEFAULT_STATE_NAME;
}

void RateBoxControllerZentile::describe(ClassBuilder<RateBoxControllerZentile>& c) {
    c.base<BaseViewController>()
        .inject(&RateBoxControllerZentile::guiService)
        .inject(&RateBoxControllerZentile::coreConfig)
        .inject(&RateBoxControllerZentile::userInfo)
        .inject(&RateBoxControllerZentile::definitionsDatabase)
        .inject(&RateBoxControllerZentile::gameSettings)
        .view(&RateBoxControllerZentile::_view, "rateView")
        .component(&RateBoxControllerZentile::btnClose, "btnClose")
        .component(&RateBoxControllerZentile::btnCancel, "btnCancel")
        .component(&RateBoxControllerZentile::btnConfirm, "btnConfirm")
        .component(&RateBoxControllerZentile::btnNever, "btnNever")
        .component(&RateBoxControllerZentile::lblAmount, "lblAmount")
        .component(&RateBoxControllerZentile::imgMaterial, "imgMaterial");
}

void RateBoxControllerZentile::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &RateBoxControllerZentile::onBtnClose));
    btnCancel->onTriggered().add(bound(this, &RateBoxControllerZentile::onBtnCancel));
    btnConfirm->onTriggered().add(bound(this, &RateBoxControllerZentile::onBtnConfirm));
    btnNever->onTriggered().add(bound(this, &RateBoxControllerZentile::onBtnNever));
    const Value gift = gameSettings->getSettingJSON(GameSettingId::RATE_BOX_REWARD);
    // Without a gift the label keeps what the view shows.
    if (ReflectUtil::hasField(gift, "amount")) {
        lblAmount->setText(ReflectUtil::getTextField(gift, "amount"));
    }
}

void RateBoxControllerZentile::init() {
    BaseViewController::init();
    _config = as<RateBoxConfigZentile>(data());
    _view->setCurrentState(RateBoxWindowStateMapper::getWindowState(state()));
    const Value gift = gameSettings->getSettingJSON(GameSettingId::RATE_BOX_REWARD);
    const auto definition =
        definitionsDatabase->getDefinition(ReflectUtil::getTextField(gift, "object_def_type", false),
                                           ReflectUtil::getTextField(gift, "object_def_id", false));
    const auto content = StaticContext::getContentResourceService();
    // The picture is loaded only if the gift's definition and the content service are both there;
    // otherwise the image control is left as it is.
    if (definition && content) {
        content->resourcesContext()->loadSkinThumb(imgMaterial, definition);
    }
}

// Empty until init() has stored a RateBoxConfigZentile. Nothing here clears _config, so the state
// can still be read after closeView().
std::string RateBoxControllerZentile::state() const {
    return _config ? _config->state : std::string();
}

void RateBoxControllerZentile::onBtnClose() {
    runAction(BUTTON_CLOSE, state());
}

void RateBoxControllerZentile::onBtnCancel() {
    runAction(BUTTON_CANCEL, state());
}

void RateBoxControllerZentile::onBtnConfirm() {
    runAction(BUTTON_CONFIRM, state());
}

void RateBoxControllerZentile::onBtnNever() {
    runAction(BUTTON_NEVER, state());
}

// The state is the one read when the button was pressed, and it stays fixed while the branch
// closes this box and opens another.
void RateBoxControllerZentile::runAction(const std::string& button, const std::string& state) {
    if (button == BUTTON_CLOSE) {
        runActionCloseState(state);
    } else if (button == BUTTON_CANCEL) {
        runActionCancelState(state);
    } else if (button == BUTTON_CONFIRM) {
        runActionConfirmState(state);
    } else if (button == BUTTON_NEVER) {
        runActionNeverState(state);
    }
}

// Closing does not cost the player the gift: from STATE_NOT_REALLY it leads on to the gift box,
// and in the gift box it collects just as confirm does.
void RateBoxControllerZentile::runActionCloseState(const std::string& state) {
    if (state == STATE_DEFAULT || state == STATE_RATE) {
        closeView();
        action(RateBoxActions::ACTION_CLOSE);
    } else if (state == STATE_NOT_REALLY) {
        closeView();
        openRateBox(STATE_GIFT);
    } else if (state == STATE_GIFT) {
        closeView();
        action(RateBoxActions::ACTION_COLLECT);
    }
}

// The gift state has no branch, so cancel does nothing there.
void RateBoxControllerZentile::runActionCancelState(const std::string& state) {
    if (state == STATE_DEFAULT) {
        closeView();
        openRateBox(STATE_NOT_REALLY);
    } else if (state == STATE_NOT_REALLY) {
        closeView();
        openRateBox(STATE_GIFT);
    } else if (state == STATE_RATE) {
        closeView();
        action(RateBoxActions::ACTION_CLOSE);
    }
}

// Every state ends with this box closed, but only the default and not-really states open a further
// one, and that is the gift. No button here leads to STATE_RATE; a box in that state has to be
// opened with it.
void RateBoxControllerZentile::runActionConfirmState(const std::string& state) {
    if (state == STATE_DEFAULT) {
        action(RateBoxActions::ACTION_YES_I_LIKE_IT);
        closeView();
        openRateBox(STATE_GIFT);
    } else if (state == STATE_NOT_REALLY) {
        closeView();
        // Support is opened between the two boxes, so the gift box is requested whether or not the
        // player sends anything there.
        navigateToSupport();
        openRateBox(STATE_GIFT);
    } else if (state == STATE_GIFT) {
        closeView();
        action(RateBoxActions::ACTION_COLLECT);
    } else if (state == STATE_RATE) {
        closeView();
        action(RateBoxActions::ACTION_RATE);
        DuzevaRateBox::openAppStoreForRating();
    }
}

// Only the rate state offers to stop the asking; in the others this button does nothing.
void RateBoxControllerZentile::runActionNeverState(const std::string& state) {
    if (state == STATE_RATE) {
        closeView();
        action(RateBoxActions::ACTION_DONT_ASK_AGAIN);
    }
}

// The event names the state along with the action, since the same action can come from different
// states: ACTION_CLOSE is sent from both the default and the rate state.
void RateBoxControllerZentile::action(const std::string& name) {
    dispatch(make<RateBoxEvent>(RateBoxEvent::RATEBOX_ACTION, state(), name));
}

void RateBoxControllerZentile::closeView() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Makes a new config instead of changing _config, so the new box finds its state in its own init()
// and this one keeps the state that its events report.
void RateBoxControllerZentile::openRateBox(const std::string& state) {
    guiService->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>(state));
}

// Takes the first address that is not empty: the core config's, then the configured URL data's,
// then the game's web page. The last test looks at the pattern itself, because the URL data may
// exist and still hold an empty address.
void RateBoxControllerZentile::navigateToSupport() {
    std::string pattern = coreConfig->supportUrl();
    if (pattern.empty()) {
        if (const Ref<UrlsData> configured = ConfigurationService::instance().urlsData()) {
            pattern = configured->supportUrl;
        }
    }
    UrlNavigation::openUrlWithID(pattern.empty() ? std::string(Deployment::WEB_PAGE_URL) : pattern,
                                 userInfo->playerId());
}

// The gift's picture is released before the base class takes the view down. destroy() does the
// same, which covers a box destroyed without deinit().
void RateBoxControllerZentile::deinit() {
    releaseSkinOf(imgMaterial);
    BaseViewController::deinit();
}

void RateBoxControllerZentile::destroy() {
    releaseSkinOf(imgMaterial);
    BaseViewController::destroy();
}

} // namespace duzeva::game
