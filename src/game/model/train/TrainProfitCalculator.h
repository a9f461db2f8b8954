#pragma once

#include "game/model/train/MaterialsAndXpLoad.h"

#include <cstdint>

namespace duzeva::game {

class DestinationDefinition;
class ITrain;
class WagonDefinition;

/// What a local train earns on a trip. The server makes the same sums, so the order of the factors matters.
struct TrainProfitCalculator {
    /// The factors that a train's set and its era level put on all that it earns.
    struct Multipliers {
        double trainSet = 1;
        double local = 1;
        double load = 1;
    };

    /// `whistleSeed` is what `whistleSeed` makes of the train's id and times.
    static Ref<TrainLoad> calculateCargoTrainProfit(const ITrain* train, std::uint32_t whistleSeed,
                                                    const DestinationDefinition* destinationDef, int playerLevel,
                                                    bool generateWhistle);
    static Ref<MaterialsAndXpLoad> calculateCargoTrainProfitSummary(const ITrain* train,
                                                                    const DestinationDefinition* destinationDef);

    /// What passengers and mail pay, in percent of their worth.
    struct Fares {
        double passengers = 0;
        double mail = 0;
        /// The game settings "prc_click_pass" and "prc_click_mail".
        static Fares fromSettings();
    };

    /// The wagons fill from the front with the passengers and mail on offer.
    static Ref<TrainLoad> calculatePassengerTrainProfit(const ITrain* train, std::uint32_t whistleSeed,
                                                        double passengersCount, double postCount,
                                                        const DestinationDefinition* destinationDef, int playerLevel,
                                                        bool generateWhistle);
    static Ref<MaterialsAndXpLoad> calculatePassengerTrainProfitSummary(const ITrain* train, double passengersCount,
                                                                        double postCount,
                                                                        const DestinationDefinition* destinationDef);
    /// The same at the given fares, for a caller without the shared game settings.
    static Ref<MaterialsAndXpLoad> calculatePassengerTrainProfitSummary(const ITrain* train, double passengersCount,
                                                                        double postCount,
                                                                        const DestinationDefinition* destinationDef,
                                                                        const Fares& fares);

    /// Always lists both passengers and mail.
    static Ref<MaterialsCollection> calculatePassengerTrainCapacity(const ITrain* train);

    /// The fare for one wagon's passengers, or its mail, at `prcClick` percent each.
    static double calculateGoldProfit(double amount, const WagonDefinition* wagonDef,
                                      const DestinationDefinition* destinationDef, double prcClick,
                                      const Multipliers& multipliers);
    static int calculateXpProfit(const WagonDefinition* wagonDef, const DestinationDefinition* destinationDef,
                                 const Multipliers& multipliers);

    /// Whether the trip yields a whistle. The roll depends on the train's id and its times alone, so that the server
    /// can repeat it.
    static bool computeWhistle(std::uint32_t whistleSeed, int playerLevel);
    /// `trainId` is the server's id of the train; the times are in milliseconds of server time.
    static std::uint32_t whistleSeed(const std::string& trainId, double departure, double arrival);

    /// A number between the two bounds, both included.
    static int getTrainRandom100(std::uint32_t seed, int min, int max);

    /// Rounds up, and drops the whistles. Null stays null.
    static Ref<MaterialsAndXpLoad> scaleProfit(const MaterialsAndXpLoad* wagonProfit, double scaleFactor,
                                               double scaleXpFactor);
    static Ref<TrainLoad> scaleTrainProfit(const TrainLoad* trainProfit, double scaleFactor, double scaleXpFactor);
};

} // namespace duzeva::game
