#pragma once

#include <string>

namespace duzeva::game {

class IPlayerModel;
class ITrain;
class ITrainsModel;

/// The slot sums that both layouts' send buttons make, read afresh from the models.
struct CYSlots {
    /// The train's slots: its locomotive's era level's, or 1 without a locomotive.
    static int needed(const ITrain* train);
    /// Of "local", "it" or "depot"; another type throws.
    static int owned(const IPlayerModel& playerModel, const std::string& trainType);
    /// Owned less needed less taken; negative by the slots missing.
    static int freeWith(const ITrain* train, const IPlayerModel& playerModel, const ITrainsModel& trainsModel,
                        const std::string& trainType);
    /// The level at which the kind opens: "it" with the contractors, "depot" with the depot, "local" at 0. A feature
    /// that the game does not list opens at 0.
    static int lockLevel(const std::string& trainType);
};

} // namespace duzeva::game
