/*
 * Drives one message view from the queue held by the messaging model. An event either opens the
 * next queued message, or has one built from a definition, queued and announced with SHOW_MESSAGE,
 * which leads back to the same opening path. The open message stays in _actualMessage until it is
 * closed. Closing reports it, clears it and opens the next, so waiting messages follow one another
 * without a further event.
 */
#include "game/view/hud/AdaptiveMessagingController.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/AMSMessageDefinition.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void AdaptiveMessagingController::describe(ClassBuilder<AdaptiveMessagingController>& c) {
    c.base<BaseViewController>()
        .view(&AdaptiveMessagingController::_view, "message")
        .inject(&AdaptiveMessagingController::adaptiveMessagingModel)
        .inject(&AdaptiveMessagingController::definitionsDatabase)
        .inject(&AdaptiveMessagingController::trackingService)
        .inject(&AdaptiveMessagingController::playerModel)
        .component(&AdaptiveMessagingController::btnClose, "btnClose")
        .component(&AdaptiveMessagingController::lblText, "lblText");
}

AdaptiveMessagingController::AdaptiveMessagingController(ui::ICanHaveChildren* parentContainer)
    : _parentContainer(parentContainer) {}

void AdaptiveMessagingController::created() {
    BaseViewController::created();
    _parentContainer->addChild(view());
    // isAnyMessageShown() reads the view's visibility, so a view left visible here would keep
    // showMessage() from opening the first message.
    setVisibility(false);
    btnClose->onTriggered().add(bound(this, &AdaptiveMessagingController::onClose));
    addContextListener(AdaptiveMessagingEvent::SHOW_MESSAGE, bound(this, &AdaptiveMessagingController::onShowMessage));
    addContextListener(AdaptiveMessagingEvent::TYPE_FIRST_AUTO_NPC,
                       bound(this, &AdaptiveMessagingController::onFirstAutoNPC));
    addContextListener(AdaptiveMessagingEvent::TYPE_LOCAL_TRAIN_SEND_FOR_MORE,
                       bound(this, &AdaptiveMessagingController::onLocalTrainSendForMore));
}

void AdaptiveMessagingController::updateSize(double stageWidth, double stageHeight, double maxWidth,
                                             bool stretchHeight) {
    _parentContainer->setWidth(stageWidth);
    _parentContainer->setHeight(stageHeight);
    view()->setWidth(stageWidth);
    view()->setHeight(stageHeight);
}

// Visibility alone decides this, not _actualMessage: a view made visible through setVisibility()
// also holds back the queue.
bool AdaptiveMessagingController::isAnyMessageShown() const {
    return view()->visible();
}

void AdaptiveMessagingController::setVisibility(bool visible) {
    view()->setVisible(visible);
}

void AdaptiveMessagingController::showMessage() {
    // The queue is checked before a message is taken, because the result is used below without a
    // null test.
    if (isAnyMessageShown() || adaptiveMessagingModel->isDataEmpty()) {
        return;
    }
    _actualMessage = adaptiveMessagingModel->getMessage(true);
    lblText->setText(_actualMessage->text);
    setVisibility(true);
    track(_actualMessage->id, "open");
}

void AdaptiveMessagingController::onClose() {
    // The view can be visible with no message in it, since setVisibility() is public. Then it is
    // only hidden: nothing is tracked or sent, and the queue is not asked.
    if (!_actualMessage) {
        setVisibility(false);
        return;
    }
    // Tracking and the event both need the message, so they come before the field is cleared.
    track(_actualMessage->id, "close");
    dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::SEND_DONE_TO_SERVER, _actualMessage));
    // Hiding has to come before showMessage(), which returns at once while the view is visible.
    setVisibility(false);
    // If the queue is empty the field stays null, so a closed message does not count as on screen
    // when its trigger comes again.
    _actualMessage = nullptr;
    showMessage();
}

void AdaptiveMessagingController::onShowMessage(core::DispatcherEvent* event) {
    showMessage();
}

void AdaptiveMessagingController::onFirstAutoNPC(core::DispatcherEvent* event) {
    createLocalMessageIfAvailable(AdaptiveMessagingModel::ID_FIRST_AUTO_NPC);
}

void AdaptiveMessagingController::onLocalTrainSendForMore(core::DispatcherEvent* event) {
    createLocalMessageIfAvailable(AdaptiveMessagingModel::ID_LOCAL_TRAIN_SEND_FOR_MORE);
}

void AdaptiveMessagingController::createLocalMessageIfAvailable(const std::string& adaptiveMessageId) {
    if (!playerModel->isAdaptiveMesageAvailableToShow(adaptiveMessageId)) {
        return;
    }
    // The id leaves the player's list only when its message is closed; until then a trigger would queue a copy.
    const bool onScreen = _actualMessage && _actualMessage->id == adaptiveMessageId;
    // Either place is enough to drop the trigger: a second TYPE_FIRST_AUTO_NPC while that message
    // is open or still queued ends here.
    if (onScreen || adaptiveMessagingModel->hasMessage(adaptiveMessageId)) {
        return;
    }
    createLocalMessage(adaptiveMessageId);
}

// Checks neither the player's list nor duplicates; createLocalMessageIfAvailable() does both
// before calling it.
void AdaptiveMessagingController::createLocalMessage(const std::string& adaptiveMessageId) {
    const auto definition =
        as<AMSMessageDefinition>(definitionsDatabase->getDefinition(ObjectType::AMS_MESSAGE, adaptiveMessageId));
    // With no message definition for the id, nothing is queued and no event goes out.
    if (!definition) {
        return;
    }
    // The text is looked up when the message is queued, not when it opens.
    const std::string text = StaticContext::getLocalization()->getString(definition->messageLocaKey());
    adaptiveMessagingModel->addMessage(
        make<AdaptiveMessagingModelData>(definition->id(), definition->priority(), text));
    // Sent after the message is queued, because onShowMessage() looks into the queue. If another
    // message is open, this one waits there until onClose() reaches it.
    dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::SHOW_MESSAGE));
}

// Opening and closing are reported under the same tracking action; only the "action" property
// tells them apart.
void AdaptiveMessagingController::track(const std::string& id, const char* action) {
    Value properties = Value::map();
    properties.set(TRACK_ID, id);
    properties.set(TRACK_ACTION, action);
    trackingService->trackEvent(AdaptiveMessagingTrackingAction::AMS, properties);
}

} // namespace duzeva::game
