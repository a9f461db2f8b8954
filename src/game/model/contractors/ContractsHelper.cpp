/*
 * Decides which contractors a list shows and in what order, and builds the quest and reward view
 * models of a single contractor. Listing filters by season, splits what is left into four groups,
 * sorts each and joins them. For a quest, the id leads through the contractors model to the
 * contractor and its quest definition, then to one task per objective with the materials its
 * prices call for. A reward starts from the contractor, finds the definition the same way and
 * reduces its rewards to one. No state is kept between calls, but definitions and texts come from
 * StaticContext, which has to be filled before these are used.
 */
#include "game/model/contractors/ContractsHelper.h"

#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/ContractorEndlessConfDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/QuestDefinitionReward.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "runtime/Sort.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {
namespace {

// Gives the sign, not the difference: as an int, a difference of 0.5 would be cut to 0 and the two
// would count as equal.
int compare(double a, double b) {
    if (a > b) {
        return 1;
    }
    return a < b ? -1 : 0;
}

// Both bounds are exclusive, and an end time of 0 means no end. With start 1000 and end 2000, the
// contractor is active from 1001 to 1999 in whole milliseconds.
bool isActive(const ContractorDefinition& definition, double now) {
    return definition.startTime() < now && (definition.endTime() == 0 || now < definition.endTime());
}

// False without a current quest, so callers need no null check of their own.
bool hasFinishedQuest(const ContractorVO& contractor) {
    return contractor.currentQuest() && contractor.currentQuest()->isFinished();
}

Ref<core::ILogger> logger() {
    return core::Logger::getLogger("ContractsHelper");
}

std::string localized(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

/// Why the quest cannot be worked on yet, or empty.
std::string finishTextOf(const ContractorVO& contractor, const QuestVO& quest, const QuestDefinition& definition,
                         double now) {
    if (quest.isFinished()) {
        return {};
    }
    // Tested before the start time, so a last quest gets its own text even when its definition
    // starts later. The level picks the key: with a quest count of 10, level 11 gives CES0003 and
    // level 10 gives CES0002.
    if (quest.isLastQuestForNow()) {
        return localized(quest.questLevel() > contractor.definition()->questCount() ? "CES0003" : "CES0002");
    }
    // A start time of 0 means that the quest has none; one equal to now counts as started.
    if (definition.startTime() != 0 && now < definition.startTime()) {
        return localized("CES0001");
    }
    return {};
}

/// The key of the sentence that names the quest's objects.
std::string objectiveSentenceKey(const ContractorDefinition& contractor, const QuestDefinition& quest) {
    if (!contractor.isEndless()) {
        return quest.objectiveLocaKey();
    }
    const auto conf = contractor.contractorEndlessConfDef();
    if (!conf) {
        return {};
    }
    // Comes before the count, because an either-or quest with two objectives would otherwise get
    // the sentence for two objectives.
    if (quest.isDualOrCondition()) {
        return conf->dualConditionLoca();
    }
    switch (quest.objectives().size()) {
    case 3:
        return conf->trippleObjectiveLoca();
    case 2:
        return conf->doubleObjectiveLoca();
    case 1:
        return conf->singleObjectiveLoca();
    // With no objectives or more than three there is no sentence; the caller turns the empty key
    // into an empty text without a lookup.
    default:
        return {};
    }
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
    // Read once, so that all contractors are judged against the same moment.
    const double now = timeService.currentServerTime();
    for (const Ref<ContractorVO>& contractor : contractors) {
        // A contractor that the table lacks cannot be shown.
        if (!contractor->definition()) {
            continue;
        }
        const ContractorDefinition& definition = *contractor->definition();
        const bool active = isActive(definition, now);
        // An inactive contractor gets in only if it is seasonal, the option is set and its current
        // quest is finished. The same test also admits one whose season has not begun.
        const bool included = active || (definition.isSeasonal() && options.includeExpiredClaimableSeasonalContractor &&
                                         hasFinishedQuest(*contractor));
        if (!included) {
            continue;
        }
        // The first matching group wins: a pinned contractor stays on top even if locked or
        // finished, and a locked one that is finished counts as locked. Without the option, pins
        // have no effect and the contractor falls through to the other groups.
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
    // Being stable, the sort keeps contractors with equal order ids in the order in which they
    // were passed in.
    stableSort(pinned, &ContractsHelper::sortPinnedContractors);
    stableSort(open, &ContractsHelper::sortContractors2);
    stableSort(locked, &ContractsHelper::sortContractors2);
    stableSort(finished, &ContractsHelper::sortContractors2);
    // Reversing also turns ties round: order ids 1, 2a, 2b, given in that order, come out as 2b,
    // 2a, 1.
    std::ranges::reverse(finished);

    std::vector<Ref<ContractorVO>> result = std::move(pinned);
    result.insert(result.end(), open.begin(), open.end());
    // Both names refer to the local lists without copying them; the option only swaps which is
    // appended first.
    const auto& third = options.lockedAtEnd ? finished : locked;
    const auto& fourth = options.lockedAtEnd ? locked : finished;
    result.insert(result.end(), third.begin(), third.end());
    result.insert(result.end(), fourth.begin(), fourth.end());
    return result;
}

// Reads the contractor's definition unchecked, so the caller must have made sure there is one, as
// sortScreenContractors does by skipping those without.
bool ContractsHelper::isLocked(const ContractorVO& contractorVO, int playerLevel, const EraLevelDefinition* eraLevelDef,
                               const IExtensionsModel& extensionsModel) {
    if (playerLevel < contractorVO.definition()->fromLevel()) {
        return true;
    }
    const Ref<ExtensionModel> extensionModel = extensionsModel.getExtensionModel(contractorVO.contractorId());
    if (!extensionModel) {
        return true;
    }
    // Without an era level the era test is left out, and level and station alone decide.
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

// Only the level is weighed here, not the station or era that isLocked also asks for. The
// contractor must have a definition.
bool ContractsHelper::isCollectState(const DuzevaPlayerVO& duzevaPlayerVO, const ContractorVO& contractorVO) {
    return duzevaPlayerVO.level() >= contractorVO.definition()->fromLevel() && hasFinishedQuest(contractorVO);
}

Ref<ContractObjectiveDTO> ContractsHelper::createContractObjectiveDTOVorlixk(const std::string& contractorId,
                                                                             const IContractorsModel& contractorsModel,
                                                                             const IMaterialsModel& materialsModel,
                                                                             double currentServerTime) {
    const auto contractor = contractorsModel.getContractor(contractorId);
    if (!contractor) {
        return nullptr;
    }
    const auto definition =
        contractorsModel.getQuestDefinition(contractor->contractorId(), contractor->currentQuestLevel());
    if (!definition) {
        return nullptr;
    }
    std::string finishText;
    // A finished contractor may have no current quest, so the quest is required, and a finish text
    // sought, only for an unfinished one.
    if (!contractor->isFinished()) {
        const auto& quest = contractor->currentQuest();
        if (!quest) {
            return nullptr;
        }
        finishText = finishTextOf(*contractor, *quest, *definition, currentServerTime);
    }
    return createContractObjectiveDTO(definition, *contractor, materialsModel, finishText);
}

// Expects a quest definition and a contractor with its own definition, as both are dereferenced
// unchecked. Each objective yields a task, but only those whose object is found add a name to the
// sentence's values.
Ref<ContractObjectiveDTO>
ContractsHelper::createContractObjectiveDTO(const Ref<QuestDefinition>& currentQuestDefinition,
                                            const ContractorVO& contractorVO, const IMaterialsModel& materialsModel,
                                            const std::string& finishText) {
    const QuestDefinition& quest = *currentQuestDefinition;
    const std::string conditionText = quest.isDualOrCondition() ? localized("QP11") : std::string();
    std::vector<Value> names;
    std::vector<Ref<ObjectiveTaskDTO>> tasks;
    const auto definitions = StaticContext::getDefinitions();
    for (const auto& objective : quest.objectives()) {
        const std::string objectId = objective->objectDefinitionId();
        const Ref<Definition> object =
            objectId.empty() ? nullptr : definitions->getDefinition(objective->objectDefinitionType(), objectId);
        // Stays 0 when the contractor has no current quest, which is not logged as an error.
        double progress = 0;
        if (const auto& current = contractorVO.currentQuest()) {
            progress = current->getCurrentProgressAmount(objective->id());
        }
        // A missing entry would show the player a number that is none; it counts as nothing done.
        if (std::isnan(progress)) {
            logger()->error(
                "Progress for objectiveId: {0} not found in: {1}",
                {objective->id(), objective->action() + " " + objective->objectDefinitionType() + " " + objectId});
            // Has to happen before the materials are worked out, since NaN would carry through the
            // remaining units into every amount needed.
            progress = 0;
        }
        auto materials = createMaterialsProgressDTOs(contractorVO.contractorId(), *objective, progress, materialsModel);
        tasks.push_back(make<ObjectiveTaskDTO>(objective, progress, object, std::move(materials)));
        if (object) {
            names.emplace_back(localized(object->nameLocaKey()));
        }
    }
    const std::string key = objectiveSentenceKey(*contractorVO.definition(), quest);
    const std::string objectiveText = key.empty() ? std::string() : localized(key, names);
    return make<ContractObjectiveDTO>(currentQuestDefinition, conditionText, objectiveText, finishText,
                                      std::move(tasks));
}

// No value means that the objective has no prices; an empty list means that it names prices but
// none of them was found.
std::optional<std::vector<Ref<MaterialsProgressDTO>>>
ContractsHelper::createMaterialsProgressDTOs(const std::string& contractorId,
                                             const QuestDefinitionObjective& questDefinitionObjective,
                                             double currentProgressAmount, const IMaterialsModel& materials) {
    if (questDefinitionObjective.prices().empty()) {
        return std::nullopt;
    }
    const double remainingUnits = questDefinitionObjective.amount() - currentProgressAmount;
    const auto definitions = StaticContext::getDefinitions();
    std::vector<Ref<MaterialsProgressDTO>> result;
    for (const std::string& priceId : questDefinitionObjective.prices()) {
        const auto price = definitions->get<PriceDefinition>(priceId);
        if (!price) {
            continue;
        }
        const std::vector<std::string>& ids = price->getMaterialIds();
        // One owner is chosen for the whole price: a single gem or event material among the ids
        // makes the player's stock count for the ordinary materials beside it too.
        const std::string owner = materials.hasGemOrEventMaterial(ids) ? std::string(ObjectType::PLAYER) : contractorId;
        const auto progress = make<MaterialsProgressDTO>();
        for (const std::string& id : ids) {
            const double priceAmount = price->getMaterialAmount(id);
            const double held = materials.getMaterialAmount(owner, id);
            // The amount needed covers all remaining units, while the flag asks whether the stock
            // covers a single one. With 10 units wanted, 4 done and a price of 5, 30 are needed,
            // and holding 5 already sets the flag.
            progress->add(make<MaterialProgressDTO>(id, remainingUnits * priceAmount, held, priceAmount <= held));
        }
        result.push_back(progress);
    }
    return result;
}

Ref<ContractsSharedRewardDTO> ContractsHelper::createContractRewardDTO(const Ref<ContractorVO>& contractorVO,
                                                                       const IContractorsModel& contractorsModel) {
    if (!contractorVO) {
        return nullptr;
    }
    const auto definition =
        contractorsModel.getQuestDefinition(contractorVO->contractorId(), contractorVO->currentQuestLevel());
    if (!definition) {
        return nullptr;
    }
    return createQuestRewardDto(contractorVO, *definition);
}

// The contractor itself must not be null here; createContractRewardDTO checks that before it
// calls.
Ref<ContractsSharedRewardDTO> ContractsHelper::createQuestRewardDto(const Ref<ContractorVO>& contractorVO,
                                                                    const QuestDefinition& currentQuestDefinition) {
    const auto& quest = contractorVO->currentQuest();
    if (!quest) {
        return nullptr;
    }
    int amount = 0;
    std::string materialId;
    Ref<BaseItemDTO> item;
    // Rewards not meant for the player are passed over, and the first that is ends the loop, so
    // later ones are not shown.
    for (const auto& reward : currentQuestDefinition.rewards()) {
        if (!reward->isForPlayer()) {
            continue;
        }
        amount = reward->amount();
        if (reward->objectDefinitionType() == ObjectType::WHISTLE) {
            materialId = MaterialId::_WHISTLE;
        } else if (reward->objectDefinitionType() == ObjectType::MATERIAL) {
            materialId = reward->objectDefinitionId();
        } else if (const auto definitions = StaticContext::getDefinitions()) {
            // If the object's definition is not found, the item stays null and the material id
            // empty, yet the amount already set is kept.
            const auto definition =
                definitions->getDefinition(reward->objectDefinitionType(), reward->objectDefinitionId());
            if (definition) {
                item = ItemDTOFactoty::createDTO(definition, {}, nullptr, nullptr);
            }
        }
        break;
    }
    // Collecting depends on the finished quest alone; the player's level is not considered, unlike
    // in isCollectState.
    return make<ContractsSharedRewardDTO>(quest->isFinished(),
                                          core::NumberFormatUtil::toInteger(currentQuestDefinition.xp()), contractorVO,
                                          amount, materialId, item);
}

} // namespace duzeva::game
