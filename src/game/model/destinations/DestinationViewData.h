#pragma once

#include "game/model/gui/IViewData.h"

#include <string>

namespace duzeva::game {

class CountdownDestinationDefinition;

/// Opens the destinations screen for a local train.
class DestinationsControllerConfig final : public IViewData {
public:
    explicit DestinationsControllerConfig(std::string trainUId) : trainUId(std::move(trainUId)) {}

    std::string trainUId;
};

/// A countdown destination that has opened again.
class CountdownDestUnlockedDTO final : public IViewData {
public:
    explicit CountdownDestUnlockedDTO(Ref<CountdownDestinationDefinition> definition)
        : definition(std::move(definition)) {}

    Ref<CountdownDestinationDefinition> definition;
};

/// A countdown destination that has closed.
class CountdownDestFinishedDTO final : public IViewData {
public:
    CountdownDestFinishedDTO(Ref<CountdownDestinationDefinition> definition, double timestamp)
        : definition(std::move(definition)), timestamp(timestamp) {}

    Ref<CountdownDestinationDefinition> definition;
    /// When it closed, in seconds of server time.
    double timestamp;
};

} // namespace duzeva::game
