#pragma once

#include "game/core/configuration/ConfigurationData.h"

namespace duzeva::game {

/// The configuration file that the content server delivers at start-up, as one record for each section.
class ConfigurationService {
public:
    /// The process's one configuration.
    static ConfigurationService& instance();

    /// Replaces the sections that the file has, and keeps the others.
    void initialize(const Value& data);

    // Each is null when the file had no such section.
    Ref<GatewaysData> gatewaysData() const { return _gateways; }
    Ref<ConnectionData> connectionData() const { return _connection; }
    Ref<ConnectionServiceData> connectionDeviceData() const { return _connectionService; }
    Ref<ContentData> contentData() const { return _content; }
    Ref<UrlsData> urlsData() const { return _urls; }
    Ref<CommonData> commonData() const { return _common; }

    /// Never null.
    Ref<TrackingData> trackingData();

private:
    void parseConfigurationObject(std::string_view key, const Value& data);

    Ref<GatewaysData> _gateways;
    Ref<ConnectionData> _connection;
    Ref<ConnectionServiceData> _connectionService;
    Ref<ContentData> _content;
    Ref<UrlsData> _urls;
    Ref<CommonData> _common;
    Ref<TrackingData> _tracking;
};

} // namespace duzeva::game
