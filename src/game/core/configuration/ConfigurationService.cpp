/*
 * Splits the configuration file into its sections and keeps the latest record of each for the
 * whole process. `initialize` has to run before the getters are of use, as they return null until
 * their section has been read.
 */
#include "game/core/configuration/ConfigurationService.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

ConfigurationService& ConfigurationService::instance() {
    static ConfigurationService service;
    return service;
}

// A section is replaced whole: a field that the new file leaves out gets its fallback, not its
// earlier value. The comment entry is skipped before its value is read as an object.
void ConfigurationService::initialize(const Value& data) {
    for (const std::string& key : core::ReflectUtil::getFields(data)) {
        if (key != "_comment") {
            parseConfigurationObject(key, core::ReflectUtil::getObjectField(data, key));
        }
    }
}

Ref<TrackingData> ConfigurationService::trackingData() {
    if (!_tracking) {
        _tracking = make<TrackingData>();
    }
    return _tracking;
}

// Keys without a branch, such as "log", are ignored here.
void ConfigurationService::parseConfigurationObject(std::string_view key, const Value& data) {
    if (key == "gateways") {
        _gateways = make<GatewaysData>(data);
    } else if (key == "connection") {
        _connection = make<ConnectionData>(data);
    } else if (key == "connection_service") {
        _connectionService = make<ConnectionServiceData>(data);
    } else if (key == "content") {
        _content = make<ContentData>(data);
    } else if (key == "urls") {
        _urls = make<UrlsData>(data);
    } else if (key == "common") {
        _common = make<CommonData>(data);
    } else if (key == "tracking") {
        _tracking = make<TrackingData>(data);
    }
}

} // namespace duzeva::game
