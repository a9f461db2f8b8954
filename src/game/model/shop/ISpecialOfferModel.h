#pragma once

#include "game/model/shop/SpecialOfferVO.h"

namespace duzeva::game {

/// The shop's special offers, by id.
class ISpecialOfferModel : public virtual Object {
public:
    virtual void initialize(const Value& initializeData) = 0;

    /// The last record that was accepted, even when it has expired since; or null.
    virtual Ref<SpecialOfferVO> getOffer(const std::string& id) const = 0;
    virtual bool isOfferValid(const std::string& id) const = 0;
    /// Ignores a record that is not valid now.
    virtual void updateOffer(const std::string& id, const Value& offersData) = 0;

    /// Whether the player has opened the shop from the HUD in this game.
    virtual bool hasShopEverBenOpen() const = 0;
    virtual void setHasShopEverBenOpen(bool value) = 0;
};

} // namespace duzeva::game
