#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace duzeva::game {

class Definition;
class ILocalization;
class PriceDefinition;

/// What an item card shows of one buyable, stored or rewarded item: its definition, the price that it is offered at,
/// the owner's counts and the card's decoration. Made and filled by `ItemDTOFactoty`; screens change some values later
/// and redraw. Derived values are computed on every read.
///
/// A shop makes one for each of its thousands of prices and draws only the few that fit its list, so a view model is
/// kept small: what few cards show lies outside it, and the name is read from the texts when it is first asked for.
class BaseItemDTO : public virtual Object {
public:
    explicit BaseItemDTO(Definition* definition);

    /// Unique among all view models of the run, counting from 1.
    int uid() const { return _uid; }
    const Ref<Definition>& definition() const { return _definition; }
    const std::string& objectTypeId() const;
    const std::string& objectDefinitionId() const;

    const Ref<PriceDefinition>& priceDefinition() const { return _priceDefinition; }
    virtual void setPriceDefinition(PriceDefinition* price);
    /// Empty without a price.
    std::string priceId() const;
    double buyXp() const;
    /// How many the owner may hold before the shop stops selling it; 0 for no limit.
    int limitStorage() const;

    const std::string& localizedName() const;
    void setLocalizedName(std::string value);
    /// Has `localizedName` be the text of the definition's name in these texts, read when it is first asked for.
    void setLocalizedNameFrom(ILocalization* texts);

    int amountInStorage() const { return _amountInStorage; }
    void setAmountInStorage(int value) { _amountInStorage = value; }
    int amountTotal() const { return _amountTotal; }
    void setAmountTotal(int value) { _amountTotal = value; }
    int amountForGems() const { return _amountForGems; }
    void updateAmountForGems(int value) { _amountForGems = value; }
    void setExcludeFromStorageCapacity(bool value) { excludeFromStorageCapacity = value; }

    /// -1 for an item that has no sell price at all.
    double sellPrice() const { return _sellPrice; }
    void setSellPrice(double value) { _sellPrice = value; }
    /// The definition's own flag where it has one; else whether the sell price is above 0.
    bool isSellable() const;

    /// The owner holds a copy that can be placed, applied or put into a train.
    bool canUse() const { return _canUse; }
    void setCanUse(bool value) { _canUse = value; }
    /// The player holds as many as the price allows.
    bool isLimitReach() const;

    /// 0 for no known limit.
    int stationsFlagsLimit() const { return _stationsFlagsLimit; }
    void setStationsFlagsLimit(int value) { _stationsFlagsLimit = value; }
    int stationsFlagsLimitCount() const { return _stationsFlagsLimitCount; }
    void setStationsFlagsLimitCount(int value) { _stationsFlagsLimitCount = value; }
    bool isStationsLimitReach() const;

    /// The era's name on locomotive and some wagon cards. Absent and empty differ: only the former shows nothing.
    const std::optional<std::string>& trainTypeText() const { return extras().trainTypeText; }
    void setTrainTypeText(std::optional<std::string> value) { ownExtras().trainTypeText = std::move(value); }

    /// "player" or a contractor's id; empty counts as the player.
    const std::string& ownerId() const { return _ownerId; }
    void setOwnerId(std::string value) { _ownerId = std::move(value); }
    bool isPlayers() const;

    /// Whatever a caller attaches, such as the content record of a mystery depot's reward.
    const Value& customData() const { return extras().customData; }
    void setCustomData(Value value) { ownExtras().customData = std::move(value); }

    bool hideStorageCount() const { return _hideStorageCount; }
    void setHideStorageCount(bool value) { _hideStorageCount = value; }
    bool purchaseAnimate() const { return _purchaseAnimate; }
    void setPurchaseAnimate(bool value) { _purchaseAnimate = value; }
    bool isSpecialOffer() const { return _isSpecialOffer; }
    void setIsSpecialOffer(bool value) { _isSpecialOffer = value; }
    /// Left of the offer or of the price's window, in milliseconds; 0 for no countdown.
    double remainingTime() const { return _remainingTime; }
    void setRemainingTime(double value) { _remainingTime = value; }

    /// Empty for none.
    const std::string& watermarkIcon() const { return extras().watermarkIcon; }
    void setWatermarkIcon(std::string value) { ownExtras().watermarkIcon = std::move(value); }
    /// A count drawn on the card, such as how many a reward gives.
    const std::string& amount() const { return extras().amount; }
    void setAmount(std::string value) { ownExtras().amount = std::move(value); }
    const std::string& captionInfo() const { return extras().captionInfo; }
    void setCaptionInfo(std::string value) { ownExtras().captionInfo = std::move(value); }

    bool isBulk() const { return _isBulk; }
    void setIsBulk(bool value) { _isBulk = value; }

    std::string toString() const override;

    /// Some stored copy takes no room in the storage.
    bool excludeFromStorageCapacity = false;

private:
    /// What only some cards show.
    struct Extras {
        std::optional<std::string> trainTypeText;
        Value customData;
        std::string watermarkIcon;
        std::string amount;
        std::string captionInfo;
    };

    static inline int NEXT_UID = 1;

    /// Empty values while nothing has been set.
    const Extras& extras() const;
    Extras& ownExtras();

    int _uid;
    Ref<Definition> _definition;
    Ref<PriceDefinition> _priceDefinition;
    mutable std::string _localizedName;
    /// Where the name is still to be read from; null once it has been.
    mutable Ref<ILocalization> _nameTexts;
    int _amountInStorage = 0;
    int _amountTotal = 0;
    int _amountForGems = 0;
    double _sellPrice = 0;
    bool _canUse = false;
    int _stationsFlagsLimit = 0;
    int _stationsFlagsLimitCount = 0;
    std::string _ownerId;
    bool _hideStorageCount = false;
    bool _purchaseAnimate = false;
    bool _isSpecialOffer = true;
    double _remainingTime = 0;
    bool _isBulk = false;
    std::unique_ptr<Extras> _extras;
};

} // namespace duzeva::game
