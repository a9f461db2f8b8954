#pragma once

#include "runtime/Object.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::game {

class Definition;

/// What a gift list shows of one gifted object: the kind of gift it is, the few numbers worth showing for that kind,
/// and whether it is a material or gems.
class GiftBoxDefinition final : public virtual Object {
public:
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* BUILDING = "building";
    static constexpr const char* WAGON_XP = "wagonXP";
    static constexpr const char* WAGON_PEOPLE = "wagonPeople";
    static constexpr const char* FLAG = "flag";

    static constexpr const char* BONUS_XP = "bonusXP";
    static constexpr const char* CAPACITY_PEOPLE = "capacityPeople";
    static constexpr const char* CAPACITY_POST = "capacityPost";
    static constexpr const char* CAPACITY_INCREASE = "capacityIncrease";
    static constexpr const char* INCOME_INCREASE = "incomeIncrease";
    static constexpr const char* CONTENT_WIDTH = "contentWidth";
    static constexpr const char* GENERATING_PEOPLE_PER_HOUR = "generatingPeoplePerHour";

    using Attributes = std::map<std::string, std::string>;

    /// `definition` may be null, for a gift whose object the definitions lack.
    explicit GiftBoxDefinition(Ref<Definition> definition);

    /// Makes the attributes when there are none.
    void setAttribute(const std::string& name, const std::string& value);

    /// Buildables and train parts have attributes, even when none is worth showing.
    bool hasAttributes() const { return _attributes.has_value(); }
    /// Empty when there are none.
    const Attributes& attributes() const;
    /// The value of an attribute, or empty.
    std::string attribute(const std::string& name) const;
    /// Empty without a definition.
    std::string nameLocaKey() const;
    const Ref<Definition>& definition() const { return _definition; }
    bool isMaterial() const;
    bool isGem() const;
    const std::string& giftType() const { return _giftType; }

private:
    void createAttributes();

    Ref<Definition> _definition;
    std::string _giftType = DEFAULT;
    std::optional<Attributes> _attributes;
};

} // namespace duzeva::game
