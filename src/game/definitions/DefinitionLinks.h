#pragma once

#include "game/core/definitions/IDefinitionsDatabase.h"

#include <string>

namespace duzeva::game {

/// Links the records of a parsed table to each other, once.
///
/// A missing era level, achievement group, reward locomotive, bulk or contractor throws an error that names it. Every
/// other missing target only leaves its link out.
struct DefinitionLinks {
    /// The highest era level that a locomotive has had in this process. The level filter hides those above it.
    static inline int UNLOCK_LEVEL = 1;

    /// Runs all the passes below, in their order.
    static void initializeCrossReferences(const IDefinitionsDatabase* database);

    static void initTrainSetReferences(const IDefinitionsDatabase* database);
    static void initLocomotiveReferences(const IDefinitionsDatabase* database);
    static void initAchievementGroupReferences(const IDefinitionsDatabase* database);
    static void initLocomotiveAchievementReferences(const IDefinitionsDatabase* database);
    static void initBulkGroupReferences(const IDefinitionsDatabase* database);
    static void initContractorEndlessConfReferences(const IDefinitionsDatabase* database);
    static void initCountdownDestinationReferences(const IDefinitionsDatabase* database);
};

/// Parses and links a whole table at once, for programs without frames. Throws when the table is faulty.
Ref<IDefinitionsDatabase> loadDefinitions(std::string table);

} // namespace duzeva::game
