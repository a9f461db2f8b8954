#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Passes on analytics data from the server.
class GoogleAnalyticsTrackingEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* TRACK = "GoogleAnalyticsTrackingEvent.TRACK";

    GoogleAnalyticsTrackingEvent(std::string_view type, Value data) : DispatcherEvent(type), data(std::move(data)) {}

    Value data;
};

} // namespace duzeva::game
