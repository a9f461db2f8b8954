#pragma once

#include <string>
#include <vector>

namespace duzeva::game {

class IDefinitionsDatabase;
class IMaterialsCollection;
class ITrain;
class QuestDefinition;
class QuestDefinitionObjective;

/// Tells the send screen whether an international train, with what one contractor gets of its load, does anything for
/// that contractor's current quest, so that it can warn the player when it does not.
struct SendItHelper {
    /// True at the first objective that the train or the load serves.
    static bool isTrainAffectingQuest(const QuestDefinition* quest, const ITrain* train,
                                      const IMaterialsCollection* load);

    /// Whether the train or the load serves this one objective, by the records of `definitions`.
    static bool isTrainAffectingObjective(const QuestDefinitionObjective& objective, const ITrain* train,
                                          const IMaterialsCollection* load, const IDefinitionsDatabase& definitions);

    /// Whether the load holds a material that one of the prices asks for. Prices in gems do not count, and no list
    /// at all is always served.
    static bool checkBuildings(const IMaterialsCollection* load, const std::vector<std::string>* prices);
    static bool checkBuildings(const IMaterialsCollection* load, const std::vector<std::string>* prices,
                               const IDefinitionsDatabase& definitions);
};

} // namespace duzeva::game
