#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class QuestDefinitionObjective;

/// An action on a contractor, or news of one.
class ContractorEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* VISIT = "ContractorEvent.VISIT";
    static constexpr const char* COLLECT = "ContractorEvent.COLLECT";
    static constexpr const char* COLLECT_PUBLISH = "ContractorEvent.COLLECT_PUBLISH";
    static constexpr const char* OBJECTIVE_DETAIL = "ContractorEvent.OBJECTIVE_DETAIL";
    static constexpr const char* HAS_EXPIRED = "ContractorEvent.HAS_EXPIRED";
    static constexpr const char* SHOW_EXPIRED = "ContractorEvent.SHOW_EXPIRED";
    static constexpr const char* CONFIRM_PLAY_AGAIN = "ContractorEvent.CONFIRM_PLAY_AGAIN";
    static constexpr const char* PLAY_AGAIN_CONFIRMED = "ContractorEvent.PLAY_AGAIN_CONFIRMED";

    ContractorEvent(std::string_view type, std::string contractorId, Ref<QuestDefinitionObjective> objective = {})
        : DispatcherEvent(type), contractorId(std::move(contractorId)), objective(std::move(objective)) {}

    std::string contractorId;
    /// The objective that the player wants help with.
    Ref<QuestDefinitionObjective> objective;
};

/// A contractor was pinned to the top of the list, or let go.
class ContractorPinEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* PIN_CONTRACTOR = "ContractorPinEvent.PIN_CONTRACTOR";
    static constexpr const char* UNPIN_CONTRACTOR = "ContractorPinEvent.UNPIN_CONTRACTOR";

    ContractorPinEvent(std::string_view type, std::string contractorId, int pinOrderId)
        : DispatcherEvent(type), contractorId(std::move(contractorId)), pinOrderId(pinOrderId) {}

    std::string contractorId;
    /// The place among the pinned contractors, and 0 after unpinning.
    int pinOrderId;
};

/// Asks for the contracts screen.
class OpenContractsEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUESTED_OPEN_CONTRACTS = "OpenContractsEvent.REQUESTED_OPEN_CONTRACTS";

    explicit OpenContractsEvent(std::string_view type, std::string contractorId = {})
        : DispatcherEvent(type), contractorId(std::move(contractorId)) {}

    /// The contractor to select, if any.
    std::string contractorId;
};

} // namespace duzeva::game
