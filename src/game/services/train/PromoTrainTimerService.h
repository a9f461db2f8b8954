#pragma once

#include "game/model/train/IPromoTrainTimerService.h"

#include <map>
#include <set>

namespace duzeva::game {

class IGameConfigurationService;
class IPlayerModel;
class IPromoTrainsService;
class IStationModel;
class ITimeService;
class ITrackingService;
class ITrainsModel;
class TrainModel;

/// Checks every few seconds whether a promo train may come. What it remembers of the offers lasts for one game.
class PromoTrainTimerService final : public IPromoTrainTimerService {
public:
    /// Milliseconds between two checks.
    static constexpr int DELAY = 5000;

    static void describe(ClassBuilder<PromoTrainTimerService>& c);
    static bool isPromoTrainAtStation(const TrainModel* train);

    PromoTrainTimerService();

    void startPromoTrainTimer() override;
    void resetAndStopPromoTrainTimer() override;
    void setOfferSeen(const std::string& offerType) override { _offerSeen.insert(offerType); }
    bool getOfferSeen(const std::string& offerType) const override { return _offerSeen.contains(offerType); }
    void delayNextArrival(const std::string& promoOfferType) override;

    void destroy();

    Ref<IStationModel> stationModel;
    Ref<ITrainsModel> trainsModel;
    Ref<IPlayerModel> playerModel;
    Ref<IPromoTrainsService> promoTrainsService;
    Ref<ITimeService> timeService;
    Ref<ITrackingService> trackingService;
    Ref<IGameConfigurationService> gameConfiguration;

private:
    static constexpr int NO_TIMER = -1;

    void onPromoTrainTimer();
    bool canSendPromoTrainToStation(const TrainModel* train) const;
    bool isNextArrivalDelayExpired(const std::string& promoOfferType) const;

    /// In milliseconds.
    double getNextArrivalDelay(const std::string& promoOfferType) const;
    void trackEvent();

    int _promoTrainTimerId = NO_TIMER;

    /// The server time until which each offer's train stays away.
    std::map<std::string, double> _sendDelays;
    std::set<std::string> _offerSeen;
};

} // namespace duzeva::game
