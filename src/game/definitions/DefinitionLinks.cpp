/*
 * Turns the ids that parsed records hold into direct references between them. Each pass walks all
 * records of one class, looks up the target by id and sets the link, in both directions for train
 * sets and achievements. Targets that the game can't do without go through require(), which
 * throws; the others are tested or passed on as found. All records must be parsed before the first
 * pass, and a throw leaves the links made so far in place.
 */
#include "game/definitions/DefinitionLinks.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/DefinitionsDatabase.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/ContractorEndlessConfDefinition.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DefinitionsDatabaseConfig.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "runtime/Exception.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace duzeva::game {
namespace {

// Looks up a record that must exist. The error names the class and the id, which is enough to find
// the faulty row in the table.
template <class Record>
Ref<Record> require(const IDefinitionsDatabase* database, const std::string& id) {
    const Ref<Record> record = database->get<Record>(id);
    if (!record) {
        throw Exception(fmt::format("{} with id: {} is missing!", classOf<Record>().name(), id));
    }
    return record;
}

} // namespace

void DefinitionLinks::initializeCrossReferences(const IDefinitionsDatabase* database) {
    initTrainSetReferences(database);
    initLocomotiveReferences(database);
    initAchievementGroupReferences(database);
    initLocomotiveAchievementReferences(database);
    initBulkGroupReferences(database);
    initContractorEndlessConfReferences(database);
    initCountdownDestinationReferences(database);
}

// Links train sets with their locomotive and wagons both ways. The two lookups are independent, so
// a set with an unknown locomotive still gets its wagons. A wagon id that is listed twice is also
// passed on twice.
void DefinitionLinks::initTrainSetReferences(const IDefinitionsDatabase* database) {
    for (const auto& trainSet : database->getAll<TrainSetDefinition>()) {
        if (const auto locomotive = database->get<LocomotiveDefinition>(trainSet->locomotiveDefId())) {
            locomotive->addTrainSetDefReference(trainSet);
            trainSet->setLocomotiveDefReference(locomotive);
        }
        for (const std::string& wagonId : trainSet->wagons()) {
            if (const auto wagon = database->get<WagonDefinition>(wagonId)) {
                wagon->addTrainSetDefReference(trainSet);
                trainSet->addWagonDefReference(wagon);
            }
        }
    }
}

void DefinitionLinks::initLocomotiveReferences(const IDefinitionsDatabase* database) {
    for (const auto& locomotive : database->getAll<LocomotiveDefinition>()) {
        const auto eraLevel = require<EraLevelDefinition>(database, locomotive->eraLevelDefId());
        locomotive->setEraLevelDefReference(eraLevel);
        // The maximum only rises and outlives the table: levels 2, 5 and 3 give 5, and a later
        // table that ends at 4 leaves it at 5.
        UNLOCK_LEVEL = std::max(UNLOCK_LEVEL, eraLevel->level());
    }
}

void DefinitionLinks::initAchievementGroupReferences(const IDefinitionsDatabase* database) {
    for (const auto& achievement : database->getAll<AchievementDefinition>()) {
        const auto group = require<AchievementGroupDefinition>(database, achievement->achievementGroupId());
        group->addAchievementDefReference(achievement);
        achievement->setAchievementGroupDefReference(group);
    }
    // Sorting waits until the first loop has handed out all achievements, since a group sorted
    // earlier could get further members afterwards.
    for (const auto& group : database->getAll<AchievementGroupDefinition>()) {
        group->sortAchievements();
    }
}

void DefinitionLinks::initLocomotiveAchievementReferences(const IDefinitionsDatabase* database) {
    for (const auto& achievement : database->getAll<AchievementDefinition>()) {
        // The reward id belongs to the type beside it, so it may be looked up as a locomotive only
        // after this test.
        if (achievement->rewardDefinitionObjectType() == ObjectType::LOCOMOTIVE) {
            require<LocomotiveDefinition>(database, achievement->rewardDefinitionObjectId())->setIsAchievementReward();
        }
    }
}

void DefinitionLinks::initBulkGroupReferences(const IDefinitionsDatabase* database) {
    for (const auto& item : database->getAll<BulkItemDefinition>()) {
        // The content can be of a different class for each item, so it is looked up by its type
        // name and not by a template argument. Only the bulk is required here.
        const Ref<Definition> content = database->getDefinition(item->objectType(), item->objectDefId());
        require<BulkDefinition>(database, item->bulkId())->addBulkDefReference(content, item->amount());
    }
}

void DefinitionLinks::initContractorEndlessConfReferences(const IDefinitionsDatabase* database) {
    for (const auto& configuration : database->getAll<ContractorEndlessConfDefinition>()) {
        const auto contractor = require<ContractorDefinition>(database, configuration->contractorId());
        contractor->setContractorEndlessConfDefReference(configuration);
    }
}

void DefinitionLinks::initCountdownDestinationReferences(const IDefinitionsDatabase* database) {
    for (const auto& destination : database->getAll<DestinationDefinition>()) {
        // An empty id means no countdown and skips the lookup. An unknown id stores a null link,
        // which DestinationDefinition::isCountdownType() reports as false.
        if (const std::string& id = destination->countdownDestinationDefId(); !id.empty()) {
            destination->setCountdownDestinationDefReference(database->get<CountdownDestinationDefinition>(id));
        }
    }
}

// The order is fixed: the factory has to be in place before parsing, because it makes the records,
// and the links need the finished records.
Ref<IDefinitionsDatabase> loadDefinitions(std::string table) {
    const auto database = make<DefinitionsDatabase>();
    database->mapFactory(make<DefinitionsDatabaseConfig>());
    database->parseNow(std::move(table));
    DefinitionLinks::initializeCrossReferences(database);
    return database;
}

} // namespace duzeva::game
