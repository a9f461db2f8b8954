#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class IShopStructure;

/// A sub-category of a shop: a caption, and the price ids whose items it shows.
class ShopPrices final : public virtual Object {
public:
    /// `structure` is the shop whose collection holds the sub-category; its owner picks the shared price lists.
    ShopPrices(const Value& json, IShopStructure* structure);

    const std::string& icon() const { return _icon; }
    const std::string& nameLocalizationKey() const { return _nameLocalizationKey; }
    const std::optional<std::string>& descriptionLocalizationKey() const { return _descriptionLocalizationKey; }
    /// Shown when the list has no item.
    const std::optional<std::string>& emptyLocalizationKey() const { return _emptyLocalizationKey; }
    /// Left out of the counters of new items.
    bool ignoreNotifCounter() const { return _ignoreNotifCounter; }
    const std::optional<std::string>& referenceId() const { return _referenceId; }
    const std::optional<std::string>& specialOfferId() const { return _specialOfferId; }
    const std::optional<std::string>& themeId() const { return _themeId; }

    bool isSpecialOffer() const { return _specialOfferId.has_value(); }

    /// Its own price ids, or else those of the list that it names, for the shop's current owner.
    const std::vector<std::string>& getPrices() const;

    /// The price ids of a `ShopPricesDefinition`; null, without a warning, when there is no such record.
    static const std::vector<std::string>* getShopPriceParentPrices(const std::string& listId);

private:
    std::string _icon;
    std::string _nameLocalizationKey;
    std::optional<std::string> _descriptionLocalizationKey;
    std::optional<std::string> _emptyLocalizationKey;
    bool _ignoreNotifCounter = false;
    std::optional<std::string> _referenceId;
    std::optional<std::string> _specialOfferId;
    std::optional<std::string> _themeId;
    std::optional<std::string> _pricesId;
    std::vector<std::string> _prices;
    Weak<IShopStructure> _structure;
};

} // namespace duzeva::game
