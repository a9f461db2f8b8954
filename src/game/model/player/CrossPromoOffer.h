#pragma once

#include "game/model/player/IPromoOffer.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

class TrainModel;

/// An advert for another product, which only the players of a test group see.
class CrossPromoOffer final : public IPromoOffer {
public:
    static constexpr const char* TEST_GROUP = "test";

    explicit CrossPromoOffer(const Value& data);

    bool isValid(double currentServerTime) const override;
    bool hasTrain() const override { return promoTrain != nullptr; }
    bool isAbTestEnabled() const { return abTestGroup == TEST_GROUP; }

    std::string offerId;
    std::string url;
    /// In milliseconds of server time.
    double startTime = 0;
    double endTime = 0;
    Ref<TrainModel> promoTrain;
    std::string abTestGroup;
};

} // namespace duzeva::game
