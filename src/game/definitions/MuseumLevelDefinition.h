#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A level of the museum, with its picture and its one-time reward.
class MuseumLevelDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::MUSEUM_LEVEL;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    int level() const { return _level; }
    /// How many collected locomotives it takes.
    int countFrom() const { return _countFrom; }
    const std::string& imageName() const { return _imageName; }
    const std::string& rewardType() const { return _rewardType; }
    const std::string& rewardDefId() const { return _rewardDefId; }
    int rewardAmount() const { return _rewardAmount; }

private:
    int _level = 0;
    int _countFrom = 0;
    std::string _imageName;
    std::string _rewardType;
    std::string _rewardDefId;
    int _rewardAmount = 0;
};

} // namespace duzeva::game
