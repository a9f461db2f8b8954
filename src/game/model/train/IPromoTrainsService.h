#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class TrainModel;

/// Knows the trains that advertise the player's offers, and which offer each belongs to.
class IPromoTrainsService : public virtual Object {
public:
    /// The trains of the offers that run now, the package offer's first.
    virtual std::vector<Ref<TrainModel>> getTrainsByPriority() const = 0;

    /// Whether the train's offer can still be taken.
    virtual bool isTrainValid(const TrainModel* train) const = 0;

    virtual bool isCrossPromoTrain(const TrainModel* train) const = 0;
    virtual bool isOfferTrain(const TrainModel* train) const = 0;

    /// A `PromoOfferType`.
    virtual std::string getTrainPromoOfferType(const TrainModel* train) const = 0;
};

} // namespace duzeva::game
