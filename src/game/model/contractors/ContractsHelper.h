#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class ContractObjectiveDTO;
class ContractsSharedRewardDTO;
class ContractorVO;
class DuzevaPlayerVO;
class EraLevelDefinition;
class IContractorsModel;
class IExtensionsModel;
class IMaterialsModel;
class ITimeService;
class MaterialsProgressDTO;
class QuestDefinition;
class QuestDefinitionObjective;

/// How a contract list groups its contractors.
struct ContractsSortOptions {
    /// The locked contractors come after the finished ones.
    bool lockedAtEnd = false;
    /// The pinned contractors come first, in the order in which they were pinned.
    bool pinnedOnTop = false;
    /// A seasonal contractor past its season stays while its reward waits.
    bool includeExpiredClaimableSeasonalContractor = false;
};

/// Which contractors the contract lists show, in which order, and which of them the player cannot use yet; and the
/// view models of their quests.
class ContractsHelper final {
public:
    ContractsHelper() = delete;

    /// Those shown now, in display order: pinned, open, locked and finished (the last from the highest order id).
    static std::vector<Ref<ContractorVO>> sortScreenContractors(const std::vector<Ref<ContractorVO>>& contractors,
                                                                const ITimeService& timeService,
                                                                const IExtensionsModel& extensionsModel,
                                                                int playerLevel, ContractsSortOptions options = {},
                                                                const EraLevelDefinition* eraLevelDef = nullptr);
    /// Below its level, without a station, or without an extension for the locomotive's era.
    static bool isLocked(const ContractorVO& contractorVO, int playerLevel, const EraLevelDefinition* eraLevelDef,
                         const IExtensionsModel& extensionsModel);
    /// By pin order: 1, 0 or -1.
    static int sortPinnedContractors(const Ref<ContractorVO>& item1, const Ref<ContractorVO>& item2);
    /// By the order id of the definitions: 1, 0 or -1.
    static int sortContractors2(const Ref<ContractorVO>& item1, const Ref<ContractorVO>& item2);
    /// The current quest's reward waits, within the player's level.
    static bool isCollectState(const DuzevaPlayerVO& duzevaPlayerVO, const ContractorVO& contractorVO);

    /// The contractor's current quest as the screens draw it. Null for a contractor that the model lacks, for a quest
    /// without a definition, and for an unfinished contractor without a quest.
    static Ref<ContractObjectiveDTO> createContractObjectiveDTOVorlixk(const std::string& contractorId,
                                                                       const IContractorsModel& contractorsModel,
                                                                       const IMaterialsModel& materialsModel,
                                                                       double currentServerTime);
    static Ref<ContractObjectiveDTO> createContractObjectiveDTO(const Ref<QuestDefinition>& currentQuestDefinition,
                                                                const ContractorVO& contractorVO,
                                                                const IMaterialsModel& materialsModel,
                                                                const std::string& finishText);
    /// What the contractor's current quest pays the player. Null without a current quest or without its definition.
    static Ref<ContractsSharedRewardDTO> createContractRewardDTO(const Ref<ContractorVO>& contractorVO,
                                                                 const IContractorsModel& contractorsModel);
    /// The first reward of the player's, final or not; amount 0 when the quest pays the player nothing.
    static Ref<ContractsSharedRewardDTO> createQuestRewardDto(const Ref<ContractorVO>& contractorVO,
                                                              const QuestDefinition& currentQuestDefinition);
    /// One entry for each price of the objective that exists, in its order; none when the objective has no prices.
    /// A price with gems or an event material is measured against the player, as the purchase charges it to the
    /// player; any other against the contractor.
    static std::optional<std::vector<Ref<MaterialsProgressDTO>>>
    createMaterialsProgressDTOs(const std::string& contractorId,
                                const QuestDefinitionObjective& questDefinitionObjective, double currentProgressAmount,
                                const IMaterialsModel& materials);
};

} // namespace duzeva::game
