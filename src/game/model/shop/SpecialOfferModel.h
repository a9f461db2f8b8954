#pragma once

#include "game/model/shop/ISpecialOfferModel.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ITimeService;
/// The special offers that the server has granted, each with a timer that asks for its successor once it ends.
class SpecialOfferModel final : public ISpecialOfferModel {
public:
    static void describe(ClassBuilder<SpecialOfferModel>& c);

    void initialize(const Value& initializeData) override;
    /// Cancels the timers; the offers stay readable.
    void destroy();

    Ref<SpecialOfferVO> getOffer(const std::string& id) const override;
    bool isOfferValid(const std::string& id) const override;
    /// From its start through its end, both included.
    bool isOfferValidVo(const SpecialOfferVO* offer) const;
    void updateOffer(const std::string& id, const Value& offersData) override;

    bool hasShopEverBenOpen() const override { return _hasShopEverBenOpen; }
    void setHasShopEverBenOpen(bool value) override { _hasShopEverBenOpen = value; }

private:
    void onExpire(const std::string& id);

    Ref<core::IApplicationContext> context;
    Ref<ITimeService> timeService;

    std::map<std::string, Ref<SpecialOfferVO>> _offers;
    std::map<std::string, int> _expire;
    bool _hasShopEverBenOpen = false;
    mutable bool _logSpecialOfferExpired = true;
};

} // namespace duzeva::game
