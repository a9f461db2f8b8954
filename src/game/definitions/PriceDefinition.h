#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/IDefinitionReference.h"
#include "game/definitions/IPriceMultipliers.h"
#include "game/definitions/MaterialsCollection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// What one offer of an item costs, and on which terms it is sold. The amounts are read on first use, as most of
/// the many prices are never looked at.
class PriceDefinition final : public Definition, public IMaterialsCollection, public IDefinitionReference {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::PRICE;

    /// The price that stands for a theme which is not on sale yet.
    static constexpr const char* FAKE_THEME_PRICE_ID = "362";

    /// Where player prices get their discounts. While it is null there are none.
    static inline Weak<IPriceMultipliers> playerBonuses;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& objectDefinitionType() const { return *_objectDefinitionType; }
    const std::string& objectDefinitionId() const { return _objectDefinitionId; }
    /// The player level that the purchase requires.
    int level() const { return _level; }
    /// The player must own the extension of the item's theme.
    bool isRequiredPeriod() const { return _terms->isRequiredPeriod; }
    double buyXp() const { return _terms->buyXp; }
    /// Empty or "default" for none.
    const std::string& watermarkIcon() const { return *_watermarkIcon; }
    /// In milliseconds of server time.
    double startTime() const { return _startTime; }
    /// 0 for a price that is always on offer.
    double endTime() const { return _endTime; }
    /// The player's discounts apply.
    bool isPlayers() const { return _isPlayers; }
    /// How many of the item the player may hold before the shop stops selling it; 0 for no limit.
    int buyCount() const { return _terms->buyCount; }

    int numMaterials() const override;

    /// What the buyer pays: for a player price, after the discount and rounded up.
    double getMaterialAmount(const std::string& materialId) const override;
    /// The same with a discount given, for whoever keeps several players.
    double getMaterialAmount(const std::string& materialId, double multiplier) const;
    const std::vector<std::string>& getMaterialIds() const override;
    bool hasPriceFor(const std::string& materialId) const;

    /// Whether the price is on offer. Neither end of its time window belongs to it.
    bool isValid(double now) const;

    /// The price before a sale, without the player's discounts. Null when the row has none.
    Ref<MaterialsCollection> originalPrices() const;

    std::string toString() const override;

private:
    struct Amounts {
        std::vector<std::string> materialIds;
        /// By material number, so that "07" and "7" are one material; a later pair for a number replaces its amount.
        std::vector<std::pair<std::int64_t, double>> byMaterialNumber;

        double of(const std::string& materialId) const;
    };

    /// Reads pairs of a material id and an amount: "1,100,2,5".
    static Amounts parsePrices(const std::string& priceText);
    const Amounts& amounts() const;

    /// What a shop reads of a price only when it shows, sells or compares it. The amounts and original prices are
    /// read from their texts on first use.
    struct Terms {
        std::string priceText;
        std::optional<std::string> originalPriceText;
        double buyXp = 0;
        int buyCount = 0;
        bool isRequiredPeriod = false;
        std::unique_ptr<const Amounts> amounts;
        Ref<MaterialsCollection> originalPrices;
    };

    // A shop goes through thousands of prices and reads a few fields of each, so the record is kept to a few cache
    // lines. What every listing reads, the item and the watermark, lies last, beside the reference count that the
    // runtime keeps at the end of each object; the time window and level come before. The rest lies outside.
    std::unique_ptr<Terms> _terms = std::make_unique<Terms>();
    double _startTime = 0;
    double _endTime = 0;
    int _level = 0;
    bool _isPlayers = false;
    const std::string* _objectDefinitionType = &SharedTexts::EMPTY;
    const std::string* _watermarkIcon = &SharedTexts::EMPTY;
    std::string _objectDefinitionId;
};

} // namespace duzeva::game
