#pragma once

#include "game/core/ObjectType.h"
#include "game/definitions/IThemeReference.h"
#include "game/definitions/TrainPartDefinition.h"

#include <optional>
#include <string>

namespace duzeva::game {

class EraLevelDefinition;

/// A model of locomotive: what it pulls, what a dispatch costs and earns, and how it moves.
class LocomotiveDefinition final : public TrainPartDefinition, public IThemeReference {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::LOCOMOTIVE;

    /// The player's bonus on the experience of every dispatch.
    static inline double DISPATCH_MULTIPLIER = 1;

    using TrainPartDefinition::TrainPartDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;
    std::string toString() const override;

    /// The id as a number, NaN when it is none. It breaks ties in the museum's lists.
    double intId() const { return _intId; }
    /// How many wagons a complete train has.
    int power() const { return _power; }
    /// Paid in the charge material of the era level.
    int dispatchTax() const { return _dispatchTax; }
    int speed() const { return _speed; }
    int accelerationTime() const { return _accelerationTime; }
    int brakeTime() const { return _brakeTime; }
    const std::string& museumTextLoca() const { return _museumTextLoca; }
    bool isInMuseum() const { return _isInMuseum; }
    const std::optional<std::string>& themeId() const override { return _themeId; }
    const std::string& locoEraId() const { return _locoEraId; }
    int locoEraLevel() const { return _locoEraLevel; }
    bool isSpecialOffer() const { return _isSpecialOffer; }
    bool isAchievementReward() const { return _isAchievementReward; }

    /// The experience of a dispatch, with the player's bonus.
    int dispatchXp() const { return dispatchXp(DISPATCH_MULTIPLIER); }
    /// The same with a bonus given, for whoever keeps several players.
    int dispatchXp(double multiplier) const;

    /// The key of the text that credits the museum story's source.
    std::string museumTextSourceLoca() const;

    /// The better of the era level's two load multipliers, as in "150%".
    std::string getProfit() const;

    std::string eraLevelDefId() const;

    /// Never null once the definitions are linked.
    Ref<EraLevelDefinition> eraLevelDef() const;

    void setEraLevelDefReference(EraLevelDefinition* eraLevel);
    void setIsAchievementReward() { _isAchievementReward = true; }

private:
    double _intId = 0;
    int _power = 0;
    int _dispatchTax = 0;
    int _dispatchXp = 0;
    int _speed = 0;
    int _accelerationTime = 0;
    int _brakeTime = 0;
    std::string _museumTextLoca;
    bool _isInMuseum = false;
    std::optional<std::string> _themeId;
    std::string _locoEraId;
    int _locoEraLevel = 0;
    bool _isSpecialOffer = false;
    bool _isAchievementReward = false;
    Weak<EraLevelDefinition> _eraLevelDef;
};

} // namespace duzeva::game
