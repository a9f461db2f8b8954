#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class IPlayerModel;

/// One hint for the message box of the main interface.
class AdaptiveMessagingModelData final : public Object {
public:
    AdaptiveMessagingModelData(std::string id, int priority, std::string text)
        : id(std::move(id)), priority(priority), text(std::move(text)) {}

    /// Of its "ams_message" definition; also the id that is reported as read.
    const std::string id;
    /// A higher one is shown earlier.
    const int priority;
    /// Shown as it stands.
    const std::string text;
};

/// The hints that wait to be shown, the highest priority first.
class AdaptiveMessagingModel final : public Object {
public:
    /// The definitions of the two hints that the game makes itself.
    static constexpr const char* ID_FIRST_AUTO_NPC = "9";
    static constexpr const char* ID_LOCAL_TRAIN_SEND_FOR_MORE = "10";

    static void describe(ClassBuilder<AdaptiveMessagingModel>& c);

    /// Negative when `a` comes first.
    static int sortByPriority(const AdaptiveMessagingModelData* a, const AdaptiveMessagingModelData* b);

    /// Asks the message box to take the next hint.
    void showMessage();
    /// Whether the player's level lies within the hint's definition's levels, both ends included. A hint without a
    /// definition has no levels to be within.
    bool isMessageAvailableByParams(const AdaptiveMessagingModelData* message) const;
    /// Queues the hint when `isMessageAvailableByParams`, and drops it silently otherwise.
    void addMessage(AdaptiveMessagingModelData* message);
    /// With `removeIt`, the head; without, the tail, which stays.
    Ref<AdaptiveMessagingModelData> getMessage(bool removeIt);
    /// The head, or null for an empty queue.
    Ref<AdaptiveMessagingModelData> removeMessage();
    bool isDataEmpty() const { return _data.empty(); }
    /// Whether a hint of that id waits in the queue.
    bool hasMessage(const std::string& id) const;

    Ref<core::IApplicationContext> context;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IPlayerModel> playerModel;

private:
    std::vector<Ref<AdaptiveMessagingModelData>> _data;
};

} // namespace duzeva::game
