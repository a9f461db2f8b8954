/*
 * Turns a price row into amounts per material in two stages. Loading keeps the price texts as they
 * are; the first query for a material or a count parses them, and later queries reuse that result.
 * The const queries can fill this cache because it lies behind the _terms pointer. They take no
 * lock, so the first queries of one price must not run on two threads at once.
 */
#include "game/definitions/PriceDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

// An id that parseInt cannot read becomes number 0, so such ids share one entry in the amounts.
std::int64_t materialNumber(const std::string& materialId) {
    return parseInt(materialId).value_or(0);
}

} // namespace

void PriceDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // Only the address is kept, so the text that SharedTexts hands out has to outlive this price.
    // The watermark below follows the same rule.
    _objectDefinitionType = &SharedTexts::of(parser.getText(row, ValueNames::OBJECT_DEF_TYPE));
    _objectDefinitionId = parser.getText(row, ValueNames::OBJECT_DEF_ID);
    _level = parser.getValueInt(row, ValueNames::LEVEL);
    _terms->isRequiredPeriod = parser.getValueBoolean(row, ValueNames::REQUIRED_PERIOD);
    _terms->buyXp = parser.getValueFloat(row, ValueNames::BUY_XP);
    _watermarkIcon = &SharedTexts::of(parser.getText(row, ValueNames::WATERMARK_ICON));
    _startTime = parser.getTime(row, ValueNames::START_TIME);
    _endTime = parser.getTime(row, ValueNames::END_TIME);
    _isPlayers = parser.getValueBoolean(row, ValueNames::IS_PLAYERS);
    // This has to be set before the first amount query, since amounts() parses it once and does
    // not look at it again.
    _terms->priceText = parser.getText(row, ValueNames::PRICE);
    // Kept as an optional so that a missing value differs from an empty text: originalPrices()
    // gives null for the first and an empty collection for the second.
    _terms->originalPriceText = parser.getValueString(row, ValueNames::ORIGINAL_PRICE);
    _terms->buyCount = parser.getValueInt(row, ValueNames::BUY_COUNT, 0);
}

int PriceDefinition::numMaterials() const {
    return static_cast<int>(getMaterialIds().size());
}

double PriceDefinition::getMaterialAmount(const std::string& materialId) const {
    // The weak reference is locked into a local so that the bonuses stay alive during the call.
    // Without them the multiplier is 1, yet a player price is still rounded up: 2.5 becomes 3.
    const Ref<IPriceMultipliers> bonuses = playerBonuses.lock();
    return getMaterialAmount(materialId, bonuses ? bonuses->getPriceMultiplier(*_objectDefinitionType) : 1);
}

double PriceDefinition::getMaterialAmount(const std::string& materialId, double multiplier) const {
    const double amount = amounts().of(materialId);
    // Prices that are not for players skip the rounding as well as the discount, so fractions
    // survive there. A player price of 25 with a multiplier of 0.9 gives 22.5, which is charged as
    // 23.
    if (amount == 0 || !_isPlayers) {
        return amount;
    }
    return std::ceil(amount * multiplier);
}

const std::vector<std::string>& PriceDefinition::getMaterialIds() const {
    return amounts().materialIds;
}

// Compares the ids as text, while amounts are looked up by number. For a price of "07,5" this is
// false for "7", although the amount found for "7" comes from that pair.
bool PriceDefinition::hasPriceFor(const std::string& materialId) const {
    return std::ranges::count(getMaterialIds(), materialId) > 0;
}

// An end time of 0 also switches off the check of the start time. With a window from 100 to 200,
// the times 100 and 200 give false and 101 gives true.
bool PriceDefinition::isValid(double now) const {
    return _endTime == 0 || (_startTime < now && now < _endTime);
}

Ref<MaterialsCollection> PriceDefinition::originalPrices() const {
    Ref<MaterialsCollection>& prices = _terms->originalPrices;
    // Built once and then shared: each caller gets the same collection, so a change made through
    // one reference shows in all of them.
    if (_terms->originalPriceText && !prices) {
        const Amounts original = parsePrices(*_terms->originalPriceText);
        prices = make<MaterialsCollection>();
        for (const std::string& materialId : original.materialIds) {
            prices->setMaterial(materialId, original.of(materialId));
        }
    }
    return prices;
}

std::string PriceDefinition::toString() const {
    // Reads the cache directly and does not parse, so a price that nobody has queried yet prints
    // "null" for its materials.
    const auto& parsed = _terms->amounts;
    const std::string materials = parsed ? "[" + text::join(parsed->materialIds, ",") + "]" : "null";
    return fmt::format("[PriceDefinition id:'{}' prices:'{}']", id(), materials);
}

double PriceDefinition::Amounts::of(const std::string& materialId) const {
    const auto found =
        std::ranges::find(byMaterialNumber, materialNumber(materialId), &std::pair<std::int64_t, double>::first);
    // A material that the price does not name costs 0, which callers cannot tell from a listed
    // amount of 0.
    return found == byMaterialNumber.end() ? 0 : found->second;
}

PriceDefinition::Amounts PriceDefinition::parsePrices(const std::string& priceText) {
    Amounts parsed;
    const std::vector<std::string> parts = text::split(priceText, ",");
    // Testing i + 1 drops a last id that has no amount, and does not wrap around when there are no
    // parts. "1,100,2,5,1,80" gives the ids 1, 2, 1 in materialIds, but only two amounts: 80 for
    // material 1 and 5 for material 2.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        parsed.materialIds.push_back(parts[i]);
        const std::int64_t number = materialNumber(parts[i]);
        // An amount that cannot be read is stored as NOT_A_NUMBER rather than 0, so it does not
        // pass for a free material.
        const double amount = parseDouble(parts[i + 1]).value_or(NOT_A_NUMBER);
        const auto known = std::ranges::find(parsed.byMaterialNumber, number, &std::pair<std::int64_t, double>::first);
        if (known == parsed.byMaterialNumber.end()) {
            parsed.byMaterialNumber.emplace_back(number, amount);
        } else {
            known->second = amount;
        }
    }
    return parsed;
}

// The parsed amounts are not replaced once made, so the references that getMaterialIds() returns
// stay valid as long as the price lives.
const PriceDefinition::Amounts& PriceDefinition::amounts() const {
    if (!_terms->amounts) {
        _terms->amounts = std::make_unique<const Amounts>(parsePrices(_terms->priceText));
    }
    return *_terms->amounts;
}

} // namespace duzeva::game
