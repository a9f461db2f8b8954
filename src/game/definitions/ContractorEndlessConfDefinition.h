#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// The text keys for the quests of a contractor whose quests never end. Each is empty when the row has none.
class ContractorEndlessConfDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::CONTRACTOR_ENDLESS_CONF;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& contractorId() const { return _contractorId; }
    const std::string& singleObjectiveLoca() const { return _singleObjectiveLoca; }
    const std::string& doubleObjectiveLoca() const { return _doubleObjectiveLoca; }
    const std::string& trippleObjectiveLoca() const { return _trippleObjectiveLoca; }
    const std::string& dualConditionLoca() const { return _dualConditionLoca; }
    /// One story for each quest level; the last serves all higher levels.
    const std::vector<std::string>& storyList() const { return _storyList; }

private:
    std::string _contractorId;
    std::string _singleObjectiveLoca;
    std::string _doubleObjectiveLoca;
    std::string _trippleObjectiveLoca;
    std::string _dualConditionLoca;
    std::vector<std::string> _storyList;
};

} // namespace duzeva::game
