#include "game/model/contractors/ContractsHelper.h"

#include "game/core/connection/ITimeService.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::game {
namespace {

int compare(double a, double b) {
    if (a > b) {
        return 1;
    }
    return a < b ? -1 : 0;
}

bool isActive(const ContractorDefinition& definition, double now) {
    return definition.startTime() < now && (definition.endTime() == 0 || now < definition.endTime());
}

bool hasFinishedQuest(const ContractorVO& contractor) {
    return contractor.currentQuest() && contractor.currentQuest()->isFinished();
}

} // namespace

std::vector<Ref<ContractorVO>> ContractsHelper::sortScreenContractors(const std::vector<Ref<ContractorVO>>& contractors,
                                                                      const ITimeService& timeService,
                                                                      const IExtensionsModel& extensionsModel,
                                                                      int playerLevel, ContractsSortOptions options,
                                                                      const EraLevelDefinition* eraLevelDef) {
    std::vector<Ref<ContractorVO>> pinned;
    std::vector<Ref<ContractorVO>> open;
    std::vector<Ref<ContractorVO>> locked;
    std::vector<Ref<ContractorVO>> finished;
    const double now = timeService.currentServerTime();
    for (const Ref<ContractorVO>& contractor : contractors) {
        // A contractor that the table lacks cannot be shown.
        if (!contractor->definition()) {
            continue;
        }
        const ContractorDefinition& definition = *contractor->definition();
        const bool active = isActive(definition, now);
        const bool included = active || (definition.isSeasonal() && options.includeExpiredClaimableSeasonalContractor &&
                                         hasFinishedQuest(*contractor));
        if (!included) {
            continue;
        }
        if (options.pinnedOnTop && contractor->isPinned()) {
            pinned.push_back(contractor);
        } else if (isLocked(*contractor, playerLevel, eraLevelDef, extensionsModel)) {
            locked.push_back(contractor);
        } else if (contractor->isFinished()) {
            finished.push_back(contractor);
        } else {
            open.push_back(contractor);
        }
    }
    stableSort(pinned, &ContractsHelper::sortPinnedContractors);
    stableSort(open, &ContractsHelper::sortContractors2);
    stableSort(locked, &ContractsHelper::sortContractors2);
    stableSort(finished, &ContractsHelper::sortContractors2);
    std::ranges::reverse(finished);

    std::vector<Ref<ContractorVO>> result = std::move(pinned);
    result.insert(result.end(), open.begin(), open.end());
    const auto& third = options.lockedAtEnd ? finished : locked;
    const auto& fourth = options.lockedAtEnd ? locked : finished;
    result.insert(result.end(), third.begin(), third.end());
    result.insert(result.end(), fourth.begin(), fourth.end());
    return result;
}

bool ContractsHelper::isLocked(const ContractorVO& contractorVO, int playerLevel, const EraLevelDefinition* eraLevelDef,
                               const IExtensionsModel& extensionsModel) {
    if (playerLevel < contractorVO.definition()->fromLevel()) {
        return true;
    }
    const Ref<ExtensionModel> extensionModel = extensionsModel.getExtensionModel(contractorVO.contractorId());
    if (!extensionModel) {
        return true;
    }
    if (!eraLevelDef) {
        return false;
    }
    return !extensionModel->hasLocoEra(eraLevelDef->eraId(), 1);
}

int ContractsHelper::sortPinnedContractors(const Ref<ContractorVO>& item1, const Ref<ContractorVO>& item2) {
    return compare(item1->pinOrderId(), item2->pinOrderId());
}

int ContractsHelper::sortContractors2(const Ref<ContractorVO>& item1, const Ref<ContractorVO>& item2) {
    return compare(item1->definition()->orderId(), item2->definition()->orderId());
}

bool ContractsHelper::isCollectState(const DuzevaPlayerVO& duzevaPlayerVO, const ContractorVO& contractorVO) {
    return duzevaPlayerVO.level() >= contractorVO.definition()->fromLevel() && hasFinishedQuest(contractorVO);
}

} // namespace duzeva::game
