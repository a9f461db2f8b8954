#include "game/app/login/LoginData.h"

#include "core/util/ReflectUtil.h"
#include "game/core/Deployment.h"
#include "game/model/player/Player.h"

namespace duzeva::game {

using namespace core::ReflectUtil;

namespace {

constexpr double NEVER_ACCEPTED = -1;

InitialDataSteps readSteps(const Value& list) {
    InitialDataSteps steps;
    for (const Value& step : list.items()) {
        auto& urls = steps.emplace_back();
        if (step.isList()) {
            for (const Value& url : step.items()) {
                urls.push_back(url.toText());
            }
        } else if (step.isText()) {
            urls.push_back(step.asText());
        }
    }
    return steps;
}

} // namespace

LoginData::LoginData(const Value& data) : _rawData(data) {
    _id = getTextField(data, "id");
    _token = getTextField(data, "token");
    _deviceId = getTextField(data, "device_id", false);

    const Value configuration = getObjectField(data, "conf");
    _cdnUrl = getTextField(configuration, "cdn");
    _cdnFallbackUrl = getTextField(configuration, "cdn_fallback", false, Deployment::CDN_FALLBACK_URL);
    _supportURL = getTextField(configuration, "support_url");
    _initialDataConfig = readSteps(getArrayField(configuration, "initial_data"));
    _apiURL = getTextField(configuration, "api");
    _preloaderImg = getTextField(configuration, "preloader_img", false);

    if (const Value gdpr = getObjectField(data, "gdpr", false); !gdpr.isNull()) {
        _gdprAccepted = getFloatField(gdpr, "accepted_at", false, NEVER_ACCEPTED) != NEVER_ACCEPTED;
    }
    _player = make<Player>(getObjectField(data, "player"));
}

} // namespace duzeva::game
