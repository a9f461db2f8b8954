/*
 * Keeps a queue of hints for the message box, in which a higher priority stands nearer the front.
 * addMessage() lets a hint in only if its definition exists and the player's level fits, then
 * sorts the queue again; removeMessage() takes from the front. showMessage() only sends an event
 * and does not touch the queue.
 */
#include "game/model/messages/AdaptiveMessagingModel.h"

#include "core/context/IApplicationContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/AMSMessageDefinition.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::game {

void AdaptiveMessagingModel::describe(ClassBuilder<AdaptiveMessagingModel>& c) {
    c.inject(&AdaptiveMessagingModel::context)
        .inject(&AdaptiveMessagingModel::definitionsDatabase)
        .inject(&AdaptiveMessagingModel::playerModel);
}

// Compares for descending order: priorities 5 and 3 give 3 - 5 = -2, so the 5 goes first.
int AdaptiveMessagingModel::sortByPriority(const AdaptiveMessagingModelData* a, const AdaptiveMessagingModelData* b) {
    return b->priority - a->priority;
}

// The event carries no hint and goes out whether or not one is waiting.
void AdaptiveMessagingModel::showMessage() {
    context->dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::SHOW_MESSAGE));
}

bool AdaptiveMessagingModel::isMessageAvailableByParams(const AdaptiveMessagingModelData* message) const {
    const auto definition = definitionsDatabase->get<AMSMessageDefinition>(message->id);
    if (!definition) {
        return false;
    }
    const int level = playerModel->getLevel();
    return definition->levelFrom() <= level && level <= definition->levelTo();
}

// The level is checked only here, so a queued hint stays when the player's level changes later.
// Ids are not compared; a caller that wants no duplicates asks hasMessage() first.
void AdaptiveMessagingModel::addMessage(AdaptiveMessagingModelData* message) {
    if (!isMessageAvailableByParams(message)) {
        return;
    }
    _data.emplace_back(message);
    // The sort is stable, so hints of equal priority keep their order of arrival: adding a 5 to 5,
    // 3 puts it second.
    stableSort(_data, [](const AdaptiveMessagingModelData* a, const AdaptiveMessagingModelData* b) {
        return sortByPriority(a, b) < 0;
    });
}

Ref<AdaptiveMessagingModelData> AdaptiveMessagingModel::getMessage(bool removeIt) {
    if (removeIt) {
        return removeMessage();
    }
    return _data.empty() ? nullptr : _data.back();
}

Ref<AdaptiveMessagingModelData> AdaptiveMessagingModel::removeMessage() {
    if (_data.empty()) {
        return nullptr;
    }
    // Holds its own reference, since erasing the entry drops the queue's.
    const Ref<AdaptiveMessagingModelData> head = _data.front();
    _data.erase(_data.begin());
    return head;
}

bool AdaptiveMessagingModel::hasMessage(const std::string& id) const {
    return std::ranges::any_of(_data, [&id](const auto& message) { return message->id == id; });
}

} // namespace duzeva::game
