/*
 * Handles notices to the player: adaptive hints, news, a cross promotion and the rate box.
 * Commands on events read or change the models, open a screen, popup or web page, and queue tasks
 * that tell the server what has happened. Two more commands run on the server's answers and fill
 * the hint model and the news service. News passes through both kinds: GET_INFO queues the
 * question, the answer fills the service, and SHOW opens the screen if the service has something
 * new.
 */
#include "game/controller/messages/MessageCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/platform/GetUrlUtil.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/messages/RateBoxActions.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/tracking/CrossPromoTrackingAction.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/services/messages/WhatsNewService.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The message is read at once, so it must not be null; AdaptiveMessagingSendDoneToServerCommand
// tests it first. Its id is all that the server is told of it.
AdaptiveMessagingTaskTask::AdaptiveMessagingTaskTask(const AdaptiveMessagingModelData* message)
    : _messageId(message->id) {}

std::string AdaptiveMessagingTaskTask::module() const {
    return ModuleName::ADAPTIVE_MESSAGING;
}

Value AdaptiveMessagingTaskTask::params() const {
    return Value::map({{"message_id", _messageId}});
}

void AdaptiveMessagingResponseCommand::describe(ClassBuilder<AdaptiveMessagingResponseCommand>& c) {
    c.inject(&AdaptiveMessagingResponseCommand::response)
        .inject(&AdaptiveMessagingResponseCommand::adaptiveMessagingModel);
}

void AdaptiveMessagingResponseCommand::execute() {
    const Value& entries = response->data();
    // Anything but a list brings no hints; the message box still looks at its queue.
    if (entries.isList()) {
        for (const Value& entry : entries.items()) {
            // An entry that is not a map or has no text is skipped by itself, and the rest of the
            // list still counts. The usable ones are all added before showMessage is called.
            if (!entry.isMap() || !entry.has("text")) {
                continue;
            }
            adaptiveMessagingModel->addMessage(make<AdaptiveMessagingModelData>(
                ReflectUtil::getTextField(entry, "id"), ReflectUtil::getIntField(entry, "priority"),
                ReflectUtil::getTextField(entry, "text")));
        }
    }
    adaptiveMessagingModel->showMessage();
}

void AdaptiveMessagingSendDoneToServerCommand::describe(ClassBuilder<AdaptiveMessagingSendDoneToServerCommand>& c) {
    c.inject(&AdaptiveMessagingSendDoneToServerCommand::event)
        .inject(&AdaptiveMessagingSendDoneToServerCommand::playerModel)
        .inject(&AdaptiveMessagingSendDoneToServerCommand::connectionService);
}

void AdaptiveMessagingSendDoneToServerCommand::execute() {
    const AdaptiveMessagingModelData* message = event->adaptiveMessagingModelData;
    // A message that the player model does not hold as available is dropped without a word to the
    // server. Otherwise its id is taken off the player's list and reported in the same call, which
    // keeps the two in step.
    if (!message || !playerModel->isAdaptiveMesageAvailableToShow(message->id)) {
        return;
    }
    playerModel->removeIdFromAdaptiveMessageIds(message->id);
    connectionService->addTask(make<AdaptiveMessagingTaskTask>(message));
}

std::string WhatsNewGetInfoTask::module() const {
    return ModuleName::WHATS_NEW;
}

std::string WhatsNewSeenTask::module() const {
    return ModuleName::PLAYER;
}

void WhatsNewGetInfoCommand::describe(ClassBuilder<WhatsNewGetInfoCommand>& c) {
    c.inject(&WhatsNewGetInfoCommand::connection);
}

void WhatsNewGetInfoCommand::execute() {
    connection->addTask(make<WhatsNewGetInfoTask>());
}

void WhatsNewShowCommand::describe(ClassBuilder<WhatsNewShowCommand>& c) {
    c.inject(&WhatsNewShowCommand::guiService)
        .inject(&WhatsNewShowCommand::whatsNewService)
        .inject(&WhatsNewShowCommand::connection)
        .inject(&WhatsNewShowCommand::playerModel);
}

void WhatsNewShowCommand::execute() {
    // Either test ends the command before the seen task is queued, so the server hears that the
    // news was seen only after the screen has been asked for.
    if (!whatsNewService->hasNewItem() || playerModel->isMarkedForRemoval()) {
        return;
    }
    guiService->showViewScreen(ScreenName::WHATS_NEW, nullptr);
    connection->addTask(make<WhatsNewSeenTask>());
}

void WhatsNewResponseCommand::describe(ClassBuilder<WhatsNewResponseCommand>& c) {
    c.inject(&WhatsNewResponseCommand::response).inject(&WhatsNewResponseCommand::whatsNewService);
}

void WhatsNewResponseCommand::execute() {
    whatsNewService->init(response->data());
}

void ShowCrossPromoCommand::describe(ClassBuilder<ShowCrossPromoCommand>& c) {
    c.inject(&ShowCrossPromoCommand::guiService)
        .inject(&ShowCrossPromoCommand::playerModel)
        .inject(&ShowCrossPromoCommand::timeService);
}

void ShowCrossPromoCommand::execute() {
    const Ref<CrossPromoOffer> offer = playerModel->crossPromoOffer();
    // The offer is judged by the server's time at the moment of showing, not when it was received.
    // A missing or invalid offer shows nothing, and this command leaves the offer itself in the
    // player model.
    if (!offer || !offer->isValid(timeService->currentServerTime())) {
        return;
    }
    guiService->showPopupWindow(PopupId::CROSS_PROMO, make<CrossPromoViewData>(offer->url));
}

void ClaimCrossPromoCommand::describe(ClassBuilder<ClaimCrossPromoCommand>& c) {
    c.inject(&ClaimCrossPromoCommand::event).inject(&ClaimCrossPromoCommand::playerModel);
}

namespace {

/// The promotion's page may lead anywhere; only web pages are handed on to the browser.
bool isWebAddress(const std::string& url) {
    // Lower case serves the comparison alone, so a scheme written in capitals passes too, while
    // the caller opens the address as it was written. An address without a scheme fails the test.
    const std::string lower = text::toLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

} // namespace

void ClaimCrossPromoCommand::execute() {
    // The offer is dropped first, on every path: claiming ends it even when the address is empty
    // or refused. The address comes from the event, so clearing the model's offer does not take it
    // away.
    playerModel->setCrossPromoOffer(nullptr);
    const std::string& url = event->urlToOpen;
    if (url.empty()) {
        return;
    }
    if (!isWebAddress(url)) {
        core::Logger::getLogger(getClass())
            ->warn("The promotion led to {0}, which is not a web page; it is not opened", {url});
        return;
    }
    core::GetUrlUtil::getUrl(url);
}

void TrackCrossPromoControlGroupCommand::describe(ClassBuilder<TrackCrossPromoControlGroupCommand>& c) {
    c.inject(&TrackCrossPromoControlGroupCommand::playerModel)
        .inject(&TrackCrossPromoControlGroupCommand::trackingService);
}

void TrackCrossPromoControlGroupCommand::execute() {
    const Ref<CrossPromoOffer> offer = playerModel->crossPromoOffer();
    // Only an offer whose test flag is off is tracked here. The command runs when the player's
    // offer changes, and a change to no offer ends at the null test.
    if (!offer || offer->isAbTestEnabled()) {
        return;
    }
    trackingService->trackEvent(CrossPromoTrackingAction::PRESENTED, CrossPromoTrackingAction::createData(offer));
}

std::string RateBoxTaskZentile::module() const {
    return ModuleName::NOTIFICATION;
}

Value RateBoxTaskZentile::params() const {
    return Value::map({{"state", _state}, {"action", _action}});
}

void RateBoxActionCommand::describe(ClassBuilder<RateBoxActionCommand>& c) {
    c.inject(&RateBoxActionCommand::event)
        .inject(&RateBoxActionCommand::connection)
        .inject(&RateBoxActionCommand::materialsModel)
        .inject(&RateBoxActionCommand::gameSettings);
}

void RateBoxActionCommand::execute() {
    if (event->action == RateBoxActions::ACTION_COLLECT) {
        // The gift is read from the settings as a type, an id and an amount. A type other than
        // material adds nothing here, and neither does a material with an empty id, which is
        // logged.
        const Value gift = gameSettings->getSettingJSON(GameSettingId::RATE_BOX_REWARD);
        if (ReflectUtil::getTextField(gift, "object_def_type") == ObjectType::MATERIAL) {
            const std::string materialId = ReflectUtil::getTextField(gift, "object_def_id");
            if (materialId.empty()) {
                core::Logger::getLogger(getClass())->warn("The rate box's gift names no material");
            } else {
                materialsModel->addMaterial(ObjectType::PLAYER, materialId, ReflectUtil::getFloatField(gift, "amount"));
            }
        }
    }
    // Sent for every action, not for collecting alone, and also when no gift was added.
    connection->addTask(make<RateBoxTaskZentile>(event->state, event->action));
}

void registerMessages(core::IApplicationContext& context) {
    context.mapCommand<AdaptiveMessagingEvent, AdaptiveMessagingSendDoneToServerCommand>(
        AdaptiveMessagingEvent::SEND_DONE_TO_SERVER);
    context.mapCommand<WhatsNewEvent, WhatsNewGetInfoCommand>(WhatsNewEvent::GET_INFO);
    context.mapCommand<WhatsNewEvent, WhatsNewShowCommand>(WhatsNewEvent::SHOW);
    context.mapCommand<CrossPromoEvent, ShowCrossPromoCommand>(CrossPromoEvent::SHOW);
    context.mapCommand<CrossPromoEvent, ClaimCrossPromoCommand>(CrossPromoEvent::CLAIM);
    context.mapCommand<PlayerModelEvent, TrackCrossPromoControlGroupCommand>(PlayerModelEvent::CROSS_PROMO_CHANGED);
    context.mapCommand<RateBoxEvent, RateBoxActionCommand>(RateBoxEvent::RATEBOX_ACTION);
}

// Answers are matched by module and key, so these two commands are added to the result routes and
// not mapped on the context like the ones above. Both take their data from an injected response.
void registerMessageResults(ResultRoutes& routes) {
    routes.add<AdaptiveMessagingResponseCommand>(ModuleName::ADAPTIVE_MESSAGING, "adaptive_messaging");
    routes.add<WhatsNewResponseCommand>(ModuleName::WHATS_NEW, "get_info");
}

} // namespace duzeva::game
