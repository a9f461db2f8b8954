#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/QuestDefinitionReward.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// One step of a contractor's chain: objectives to fulfil, and rewards to collect. Both lists are parsed on first
/// use.
class QuestDefinition : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::QUEST;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    double xp() const { return _xp; }
    /// The last quest of its contractor.
    bool isFinal() const { return _isFinal; }
    const std::string& contractorId() const { return _contractorId; }
    /// The position in the chain, from 1.
    int questLevel() const { return _questLevel; }
    /// The quest is not open before then, in milliseconds of server time.
    double startTime() const { return _startTime; }
    /// Any one of the objectives is enough.
    bool isDualOrCondition() const { return _isDualOrCondition; }
    const std::string& descriptionLocaKey() const { return _descriptionLocaKey; }

    const std::string& objectiveLocaKey() const { return nameLocaKey(); }

    /// Empty when the cell has no value. A cell that is not a JSON array throws, at every call.
    const std::vector<Ref<QuestDefinitionObjective>>& objectives() const;
    const std::vector<Ref<QuestDefinitionReward>>& rewards() const;

protected:
    // Quests that the server sends fill these in themselves.
    double _xp = 0;
    bool _isFinal = false;
    std::string _contractorId;
    int _questLevel = 0;
    double _startTime = 0;
    bool _isDualOrCondition = false;
    std::string _descriptionLocaKey;
    mutable std::optional<std::string> _unparsedObjectives;
    mutable std::optional<std::string> _unparsedRewards;

private:
    mutable std::vector<Ref<QuestDefinitionObjective>> _objectives;
    mutable std::vector<Ref<QuestDefinitionReward>> _rewards;
};

} // namespace duzeva::game
