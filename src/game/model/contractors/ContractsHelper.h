#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class ContractorVO;
class DuzevaPlayerVO;
class EraLevelDefinition;
class IExtensionsModel;
class ITimeService;

/// How a contract list groups its contractors.
struct ContractsSortOptions {
    /// The locked contractors come after the finished ones.
    bool lockedAtEnd = false;
    /// The pinned contractors come first, in the order in which they were pinned.
    bool pinnedOnTop = false;
    /// A seasonal contractor past its season stays while its reward waits.
    bool includeExpiredClaimableSeasonalContractor = false;
};

/// Which contractors the contract lists show, in which order, and which of them the player cannot use yet.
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
};

} // namespace duzeva::game
