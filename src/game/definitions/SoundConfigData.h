#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The names of a train's sounds.
class SoundConfigData final : public virtual Object {
public:
    static Ref<SoundConfigData> initBy(const Value& json);

    std::string contentNameArrival;
    std::string contentNameDeparture;
    std::string contentNameJourney;
    /// In seconds.
    double fadeTime = 0;
    std::string passBy;
    std::string hornName;
};

} // namespace duzeva::game
