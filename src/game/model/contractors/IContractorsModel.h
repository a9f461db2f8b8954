#pragma once

#include "core/context/DispatcherEvent.h"
#include "runtime/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class ContractorVO;
class QuestDefinition;

/// Some contractors were replaced by the server's news, or their marks changed.
class ContractorsModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CONTRACTORS_CHANGED = "ContractorsModelEvent.CONTRACTORS_CHANGED";

    ContractorsModelEvent(std::string_view type, std::vector<std::string> contractorIds)
        : DispatcherEvent(type), contractorIds(std::move(contractorIds)) {}

    std::vector<std::string> contractorIds;
};

/// The player's contractors by id, with their quests, and the end of the seasonal ones.
class IContractorsModel : public virtual Object {
public:
    /// Once, with the "contractor" section of the initial data; null gives no contractors.
    virtual void initialize(const Value& initializeData) = 0;
    virtual void dispatchContractorsChanged(const std::vector<std::string>& changedIds) = 0;
    /// Null for an empty or unknown id.
    virtual Ref<ContractorVO> getContractor(const std::string& contractorId) const = 0;
    /// Unordered; a new list.
    virtual std::vector<Ref<ContractorVO>> getContractors() const = 0;
    /// Clears every just-unlocked mark; gives the last contractor that had one, or null.
    virtual Ref<ContractorVO> clearUnlockedContractorsAndGetLast() = 0;
    /// Rewards to collect within the player's level, and contractors just unlocked.
    virtual int getNewContractsCount(int playerLevel) const = 0;
    /// Replaces the named records with the server's; the others stay.
    virtual void updateContractors(const Value& contractors) = 0;
    /// A table quest by contractor and level (1 when not given), or the endless quest of the contractor.
    virtual Ref<QuestDefinition> getQuestDefinition(const std::string& contractorId,
                                                    std::optional<int> questLevel = std::nullopt) const = 0;
    virtual Ref<QuestDefinition> getCurrentQuestDefinition(const std::string& contractorId) const = 0;
};

} // namespace duzeva::game
