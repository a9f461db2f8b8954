#include "game/controller/messages/MessageCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/services/messages/WhatsNewService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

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

void registerMessages(core::IApplicationContext& context) {
    context.mapCommand<AdaptiveMessagingEvent, AdaptiveMessagingSendDoneToServerCommand>(
        AdaptiveMessagingEvent::SEND_DONE_TO_SERVER);
    context.mapCommand<WhatsNewEvent, WhatsNewGetInfoCommand>(WhatsNewEvent::GET_INFO);
    context.mapCommand<WhatsNewEvent, WhatsNewShowCommand>(WhatsNewEvent::SHOW);
}

void registerMessageResults(ResultRoutes& routes) {
    routes.add<AdaptiveMessagingResponseCommand>(ModuleName::ADAPTIVE_MESSAGING, "adaptive_messaging");
    routes.add<WhatsNewResponseCommand>(ModuleName::WHATS_NEW, "get_info");
}

} // namespace duzeva::game
