#pragma once

#include "runtime/Value.h"

namespace duzeva::game {

class IDefinitionsDatabase;
class ITHistoryTrain;
class TrainModel;

/// Turns the server's lists of trains into records. One train that cannot be read throws for the whole list.
struct TrainParser {
    /// `data` is a map or a list of trains; null holds none.
    static std::vector<Ref<TrainModel>> parseInitialDataTrains(const Value& data,
                                                               const IDefinitionsDatabase* definitionsDatabase);

    static std::vector<Ref<ITHistoryTrain>> parseITHistoryTrains(const Value& historyTrains,
                                                                 const IDefinitionsDatabase* definitionsDatabase);
    /// Throws when a wagon is unknown.
    static Ref<ITHistoryTrain> parseITHistoryTrain(const Value& data, const IDefinitionsDatabase* definitionsDatabase);
};

} // namespace duzeva::game
