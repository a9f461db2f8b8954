#pragma once

#include "game/model/train/IPromoTrainsService.h"

namespace duzeva::game {

class CrossPromoOffer;
class IPlayerModel;
class ITimeService;
class PackagesOffer;

/// Finds the promo trains in the offers that the player model holds at the moment.
class PromoTrainsService final : public IPromoTrainsService {
public:
    static void describe(ClassBuilder<PromoTrainsService>& c);

    std::vector<Ref<TrainModel>> getTrainsByPriority() const override;
    bool isTrainValid(const TrainModel* train) const override;
    bool isCrossPromoTrain(const TrainModel* train) const override;
    bool isOfferTrain(const TrainModel* train) const override;
    std::string getTrainPromoOfferType(const TrainModel* train) const override;

    Ref<IPlayerModel> playerModel;
    Ref<ITimeService> timeService;

private:
    Ref<PackagesOffer> packageOffer() const;
    Ref<CrossPromoOffer> crossPromoOffer() const;
};

} // namespace duzeva::game
