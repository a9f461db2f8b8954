/*
 * Reads the login server's answer in two separate steps. `checkAnswer` throws if something is
 * missing that the game cannot go on without; the constructor does not call it, and fills the
 * fields leniently, with defaults for several optional ones.
 */
#include "game/app/login/LoginData.h"

#include "core/util/ReflectUtil.h"
#include "game/core/Deployment.h"
#include "game/model/player/Player.h"

namespace duzeva::game {

using namespace core::ReflectUtil;

namespace {

// Stands for a missing `accepted_at`. No consent object, one without the field and one with -1 all
// read as not accepted, while any other number, even 0, counts as accepted.
constexpr double NEVER_ACCEPTED = -1;

// Makes one step of each entry, whether a list of addresses or a single one: ["a", ["b", "c"], 5]
// becomes {a}, {b, c} and an empty step. The step is added before the type is looked at, so an
// entry of another type still keeps its place.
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

void LoginData::checkAnswer(const Value& data) {
    const auto require = [](bool fits, const char* what) {
        if (!fits) {
            throw Exception(std::string("The login's answer is not well formed: ") + what);
        }
    };
    const auto isOptionalText = [](const Value& field) { return field.isNull() || field.isText(); };
    // Has to be the first check, as the later ones look up fields in `data`.
    require(data.isMap(), "it is no object");
    require(data["id"].isNumber() || (data["id"].isText() && !data["id"].asText().empty()), "the player's id");
    require(data["token"].isText() && !data["token"].asText().empty(), "the session");
    require(isOptionalText(data["login_token"]) && isOptionalText(data["remember_me_token"]), "the stored tokens");
    require(data["player"].isMap(), "the player");
    require(data["gdpr"].isNull() || data["gdpr"].isMap(), "the consent");
    const Value& configuration = data["conf"];
    require(configuration.isMap() && configuration["api"].isText() && configuration["cdn"].isText(), "the servers");
    // Only the type counts here: an empty list passes and gives no steps.
    require(configuration["initial_data"].isList(), "the steps of the initial data");
}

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
