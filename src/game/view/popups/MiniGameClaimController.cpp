/*
 * Loads a Spine skeleton, plays its animation inside grpTrain and answers the animation's events
 * with a rising reward bubble. init hides the close button and requests the resource;
 * onSpineComplete builds the element, whose end signal brings the button back. As the popup is not
 * cancelable, a path that cannot play the animation must also reach onAnimationEnds, or the player
 * could not leave. deinit stops the tween, clears the bubble and gives up the resource, so the
 * next showing loads it again.
 */
#include "game/view/popups/MiniGameClaimController.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/minigame/MiniGameClaimControllerDTO.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/services/content/SpineData.h"
#include "game/view/gui/EngineElement.h"
#include "game/view/spine/SpineGUIElement.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "skeleton/Animation.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/tween/GTweenSequence.h"
#include "zentile2d/tween/GTweenStep.h"
#include "zentile2d/ui/element/GUIElement.h"

namespace duzeva::game {

void MiniGameClaimController::describe(ClassBuilder<MiniGameClaimController>& c) {
    c.base<BaseViewController>()
        .inject(&MiniGameClaimController::miniGameModel)
        .view(&MiniGameClaimController::_view, "miniGamePopup")
        .component(&MiniGameClaimController::grpTrain, "grpTrain")
        .component(&MiniGameClaimController::grpStart, "grpStart")
        .component(&MiniGameClaimController::grpStop, "grpStop")
        .component(&MiniGameClaimController::btnClose, "btnClose")
        .component(&MiniGameClaimController::grpProfitBubble, "grpProfitBubble")
        .component(&MiniGameClaimController::imgMaterial, "imgMaterial")
        .component(&MiniGameClaimController::lblAmount, "lblAmount");
}

Ref<core::ILogger> MiniGameClaimController::logger() {
    static const Ref<core::ILogger> log = core::Logger::getLogger(classOf<MiniGameClaimController>());
    return log;
}

void MiniGameClaimController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &MiniGameClaimController::onCloseTriggered));
}

void MiniGameClaimController::init() {
    BaseViewController::init();
    btnClose->setVisible(false);
    _miniGameData = as<MiniGameClaimControllerDTO>(data());
    // An element still held means init has come again with no deinit between, so it is replayed
    // and not loaded a second time.
    if (_animElement) {
        playAnimation();
        return;
    }
    // Without the content service no animation will ever end, so the close button is brought back
    // here.
    const auto content = StaticContext::getContentResourceService();
    if (!content) {
        onAnimationEnds();
        return;
    }
    _spineResourceHandle = content->getSpineResource(ResourcesIdsFactory::getMiscMiniGameResourceId());
    // Detaining names this popup as a holder of the resource; releaseResources gives that hold
    // back with the same object.
    _spineResourceHandle->detain(this);
    _spineResourceHandle->addOnCompletePromise(bound(this, &MiniGameClaimController::onSpineComplete));
}

// Falls back to 1 at each gap: no view, no config, no entry, or text that is not a number. An
// entry of "0.5" gives 0.5.
double MiniGameClaimController::getAnimationScale() const {
    if (!_view || !_view->config) {
        return 1;
    }
    const auto entry = _view->config->find(SCALE_CONFIG_ENTRY);
    if (entry == _view->config->end()) {
        return 1;
    }
    return parseDouble(entry->second).value_or(1);
}

void MiniGameClaimController::onSpineComplete(core::ResourceHandle* handle) {
    // Any gap leaves the player free to close the popup at once.
    if (const std::string error = buildAnimation(handle); !error.empty()) {
        logger()->warn("Animation error resourceHandle:{0} error:{1}", {Value(handle->resourceId()), Value(error)});
        // buildAnimation may fail halfway with _spineData or _animElement already set, so whatever
        // was built is thrown away before the button returns.
        releaseResources();
        onAnimationEnds();
    }
}

// The returned text is the reason for the failure, and an empty string means success;
// onSpineComplete tells the two apart by that alone.
std::string MiniGameClaimController::buildAnimation(core::ResourceHandle* handle) {
    if (!handle->isReady()) {
        return handle->error().isNull() ? "not loaded" : handle->error().toText();
    }
    _spineData = MVResourceBuilder::getSpineData(handle->resource());
    if (!_spineData) {
        return "no skeleton";
    }
    // The skeleton is the engine's own drawing, which only the scene graph's groups hold.
    const Ref native = grpTrain ? engineElementOf(grpTrain) : nullptr;
    if (!native) {
        return "no place for the animation";
    }
    // The archive's texts are read only here: a skeleton or atlas that does not parse, or that lacks the animation,
    // throws.
    try {
        // Stored in the field at once, so that if a later step throws, releaseResources still
        // finds the element and disposes of it.
        _animElement = make<SpineGUIElement>(_spineData, getAnimationScale());
        if (!_animElement->spine()) {
            return "the skeleton could not be built";
        }
        // Both listeners are attached before playback starts, so an event at the very beginning is
        // not missed.
        _animElement->onEnd.add(bound(this, [this](SpineGUIElement*) { onAnimationEnds(); }));
        _animElement->onEvent.add(bound(this, &MiniGameClaimController::onAnimationEvent));
        // Stretched over the group, the skeleton's origin lies at the group's centre.
        _animElement->setAnchorRight(1);
        _animElement->setAnchorBottom(1);
        native->addChild(_animElement);
        playAnimation();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return {};
}

void MiniGameClaimController::playAnimation() {
    _animElement->playAnimation(ANIMATION);
}

// Serves the normal end of the animation as well as the paths where it could not be shown.
void MiniGameClaimController::onAnimationEnds() {
    btnClose->setVisible(true);
}

// The event's own content is not looked at: any event shows the same reward from the DTO. Rewards
// other than materials are logged and get no bubble.
void MiniGameClaimController::onAnimationEvent(SpineGUIElement*, const skeleton::Event&) {
    if (!_miniGameData || !_miniGameData->reward) {
        return;
    }
    const auto& reward = *_miniGameData->reward;
    if (reward.objectTypeId() != ObjectType::MATERIAL) {
        logger()->warn("unsupport reward type: {0}", {Value(reward.objectTypeId())});
        return;
    }
    showProfitTooltip(reward.id(), _miniGameData->rewardAmount);
}

void MiniGameClaimController::showProfitTooltip(const std::string& materialId, int amount) {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(imgMaterial, uiFactory(), materialId, false);
    }
    lblAmount->setText(core::NumberFormatUtil::toInteger(amount));
    // Centres the bubble on the start marker: with the marker at x 100 and 40 wide and a bubble 60
    // wide, 100 + 20 - 30 = 90, which puts both centres at 120.
    grpProfitBubble->setX(grpStart->x() + grpStart->width() / 2 - grpProfitBubble->width() / 2);
    grpProfitBubble->setY(grpStart->y());
    grpProfitBubble->setAlpha(0);
    // Events can follow each other faster than a bubble rises, so the earlier tween is stopped
    // before a new one moves the same group.
    abortTooltipTween();
    // The y step is relative, hence the difference: from a start at 200 to a stop at 50 it travels
    // -150. Alpha goes to an absolute 1 and gets there halfway through the rise.
    _tooltipTween = zentile::GTween::create(grpProfitBubble.get())
                        ->propF("y", grpStop->y() - grpStart->y(), BUBBLE_RISE_SECONDS, true)
                        ->propF("alpha", 1, BUBBLE_FADE_IN_SECONDS, false);
    grpProfitBubble->setVisible(true);
}

// The field is emptied first, so a repeated call does nothing. A step that belongs to no sequence
// has nothing to abort.
void MiniGameClaimController::abortTooltipTween() {
    if (const auto step = std::exchange(_tooltipTween, nullptr); step && step->z2d_sequence) {
        step->z2d_sequence->abort();
    }
}

void MiniGameClaimController::onCloseTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

// The completion callback is removed before the hold is released, so a load that finishes late
// does not reach a closed popup. Each field is emptied as it is handled, which lets this run again
// from destroy after deinit.
void MiniGameClaimController::releaseResources() {
    if (const auto handle = std::exchange(_spineResourceHandle, nullptr)) {
        handle->onCompleteRemove(bound(this, &MiniGameClaimController::onSpineComplete));
        handle->release(this);
    }
    _spineData = nullptr;
    if (const auto element = std::exchange(_animElement, nullptr)) {
        element->dispose();
        element->onEnd.destroy();
        element->onEvent.destroy();
    }
}

void MiniGameClaimController::deinit() {
    _miniGameData = nullptr;
    // The tween is stopped before the bubble is hidden, so it does not go on changing a group that
    // is out of use.
    abortTooltipTween();
    grpProfitBubble->setVisible(false);
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgMaterial);
    }
    lblAmount->setText("");
    releaseResources();
    BaseViewController::deinit();
}

void MiniGameClaimController::destroy() {
    BaseViewController::destroy();
    releaseResources();
}

} // namespace duzeva::game
