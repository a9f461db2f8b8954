#pragma once

#include "game/core/ObjectType.h"
#include "game/definitions/IThemeReference.h"
#include "game/definitions/TrainPartDefinition.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// A model of wagon: what it carries, and how much.
class WagonDefinition final : public TrainPartDefinition, public IThemeReference {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::WAGON;

    static constexpr const char* TYPE_BOTH = "both";
    static constexpr const char* TYPE_PEOPLE = "people";
    static constexpr const char* TYPE_MAIL = "mail";

    using TrainPartDefinition::TrainPartDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;
    std::string toString() const override;

    int bonusPct() const { return _bonusPct; }
    /// The wagon's share in the dispatch experience of an international train.
    int clickXP() const { return _clickXP; }
    /// Drawn as the end of a train.
    bool isTail() const { return _isTail; }
    /// One of `WagonType`.
    const std::string& wagonType() const { return *_wagonType; }
    /// What a cargo wagon carries.
    const std::string& materialId() const { return *_materialId; }
    int capacityPeople() const { return _capacityPeople; }
    int capacityPost() const { return _capacityPost; }
    const std::string& xpFullnessType() const { return *_xpFullnessType; }
    /// Orders the wagons in storage.
    int totalBonus() const { return _totalBonus; }
    const std::optional<std::string>& themeId() const override { return _themeId; }

    double bonusMultiplier() const { return _bonusPct / 100.0 + 1; }

    /// Whether the wagon has room for passengers, mail or both; nothing when it has room for neither.
    std::optional<std::string> peopleType() const;

private:
    Value carriedMaterials() const;

    // Packed like the other records that a shop reads by the thousand: shared texts, and no padding between fields.
    const std::string* _wagonType = &SharedTexts::EMPTY;
    const std::string* _materialId = &SharedTexts::EMPTY;
    const std::string* _xpFullnessType = &SharedTexts::EMPTY;
    int _bonusPct = 0;
    int _clickXP = 0;
    int _capacityPeople = 0;
    int _capacityPost = 0;
    int _totalBonus = 0;
    bool _isTail = false;
    std::optional<std::string> _themeId;
};

} // namespace duzeva::game
