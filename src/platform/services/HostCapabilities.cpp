/*
 * Answers questions about the device from the host's facts, its window and the native SDKs, and
 * packs a selection of the answers into one URL parameter string for the server. The getters here
 * ask their source on each call, while ensureDeviceId and requestAdvertisingIdentifier store what
 * they obtain. Sizes come from the window until the application's stage exists, and from the stage
 * afterwards. Android's build details are optional, and the string simply goes without them
 * elsewhere.
 */
#include "platform/services/HostCapabilities.h"

#include "core/platform/GetUrlUtil.h"
#include "core/util/RandomUtil.h"
#include "game/core/ApplicationStage.h"
#include "host/System.h"
#include "host/Window.h"
#include "platform/bridges/AdvertisingIdentifierManager.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "ui/stage/INativeStage.h"

#include <cmath>

namespace duzeva::platform {

namespace {

struct Language {
    std::string_view name;
    const char* code;
};

// Names are compared exactly, including case. Several may share a code: the three Chinese entries
// all give "zh", so the script is lost. No name occurs twice, so the order has no effect.
constexpr Language LANGUAGES[] = {{"Afrikaans", "af"},
                                  {"Arabic", "ar"},
                                  {"Basque", "eu"},
                                  {"Belarusian", "be"},
                                  {"Bulgarian", "bg"},
                                  {"Catalan", "ca"},
                                  {"Chinese", "zh"},
                                  {"Chinese (simplified)", "zh"},
                                  {"Chinese (traditional)", "zh"},
                                  {"Czech", "cs"},
                                  {"Danish", "da"},
                                  {"Dutch", "nl"},
                                  {"English", "en"},
                                  {"Estonian", "et"},
                                  {"Faroese", "fo"},
                                  {"Finnish", "fi"},
                                  {"French", "fr"},
                                  {"German", "de"},
                                  {"Greek", "el"},
                                  {"Hebrew", "he"},
                                  {"Hungarian", "hu"},
                                  {"Icelandic", "is"},
                                  {"Indonesian", "id"},
                                  {"Italian", "it"},
                                  {"Japanese", "ja"},
                                  {"Korean", "ko"},
                                  {"Latvian", "lv"},
                                  {"Lithuanian", "lt"},
                                  {"Norwegian", "no"},
                                  {"Polish", "pl"},
                                  {"Portuguese", "pt"},
                                  {"Romanian", "ro"},
                                  {"Russian", "ru"},
                                  {"Serbo-Croatian", "sh"},
                                  {"Slovak", "sk"},
                                  {"Slovenian", "sl"},
                                  {"Spanish", "es"},
                                  {"Swedish", "sv"},
                                  {"Thai", "th"},
                                  {"Turkish", "tr"},
                                  {"Ukrainian", "uk"},
                                  {"Vietnamese", "vi"}};

// These are the keys of the JSON as written; getDeviceInfoJson puts them in upper case to name the
// Android field, so "model" is read from MODEL.
constexpr const char* BUILD_KEYS[] = {"bootloader", "manufacturer", "model",   "brand", "hardware",   "board",
                                      "device",     "product",      "display", "id",    "fingerprint"};
constexpr const char* VERSION_KEYS[] = {"codename", "incremental", "release"};

const host::SystemFacts& facts() {
    return host::system().facts();
}

// Dividing by 1024.0 keeps the fraction for rounding: 7800 MB is about 7.62 and gives 8, where
// integer division would give 7. Less than half a gigabyte, such as 500 MB, gives 0.
int toGigabytes(int megabytes) {
    return roundToInt(megabytes / 1024.0);
}

std::string sizeText(double width, double height) {
    return numberToText(width) + "x" + numberToText(height);
}

} // namespace

bool HostCapabilities::isOffline() const {
    return !host::system().isOnline();
}

bool HostCapabilities::canPlaySounds(const Value& info) const {
    // A map is filled in place for the caller, since const covers the handle and not the entries.
    // For any other value the details are skipped and only the result counts.
    if (info.isMap()) {
        info.set("canPlayMp3", canPlayMp3());
        info.set("canPlayOggVorbis", canPlayOggVorbis());
        info.set("hasAudio", true);
        info.set("error", false);
    }
    return canPlayMp3() || canPlayOggVorbis();
}

std::string HostCapabilities::language() const {
    return facts().language;
}

std::string HostCapabilities::languageCode() const {
    for (const Language& known : LANGUAGES) {
        if (known.name == facts().language) {
            return known.code;
        }
    }
    // A language missing from the table gives an empty code rather than an error, so callers have
    // to allow for it.
    return "";
}

void HostCapabilities::ensureDeviceId(const Callback<>& callback) {
    // The id is settled on the first call and then kept, so a random one stays the same for later
    // calls. "n/a" is the host's answer for a device without an id; getUniqueDeviceId still
    // returns it unchanged, and only the stored value is replaced. The callback runs on every
    // call, before this method returns.
    if (!_deviceId) {
        _deviceId = getUniqueDeviceId();
        if (_deviceId == "n/a") {
            _deviceId = std::to_string(core::RandomUtil::getRandomId());
        }
    }
    callback();
}

std::string HostCapabilities::getUniqueDeviceId() const {
    return facts().deviceId;
}

void HostCapabilities::requestAdvertisingIdentifier(const Callback<core::AdvertisingIdentifierResult>& callback) {
    // The callback is captured by copy because the parameter is a reference that may be gone when
    // the answer comes. The identifier is stored first, so the callback can already rely on it.
    AdvertisingIdentifierManager::GetAdvertisingIdentifier(
        bound(this, [this, callback](const core::AdvertisingIdentifierResult& result) {
            _advertisingIdentifier = result.id;
            callback(result);
        }));
}

std::optional<std::string> HostCapabilities::getDeviceInfoJson() const {
    const auto android = NativeSdks::current().android;
    if (!android) {
        return std::nullopt;
    }
    // One field that cannot be read gives up the whole record, so a caller gets either all the
    // keys or nothing, and serverString can still build its string.
    try {
        const Value info = Value::map();
        for (const char* key : BUILD_KEYS) {
            info.set(key, android->buildField(text::toUpper(key)));
        }
        for (const char* key : VERSION_KEYS) {
            info.set(key, android->versionField(text::toUpper(key)));
        }
        info.set("sdk_int", android->apiLevel());
        return toJson(info);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string HostCapabilities::os() const {
    return facts().operatingSystem;
}

std::string HostCapabilities::serverString() const {
    std::vector<std::pair<std::string, std::string>> params{
        {"DEB", Value(isDebugger()).toText()},
        {"L", language()},
        {"LFD", Value(localFileReadDisable()).toText()},
        {"OS", os()},
        {"PT", playerType()},
        {"DP", numberToText(screenDPI())},
        {"V", version()},
    };
    // The diagonal is measured on the stage, so _DDI is sent only once there is one. Until then R
    // carries the window's size in its place.
    if (game::ApplicationStage::instance()) {
        const auto stage = ui::NativeStageWrapper::instance();
        params.emplace_back("R", sizeText(stage->width(), stage->height()));
        params.emplace_back("_DDI", numberToText(getDiagonalDimensionInches()));
    } else {
        params.emplace_back("R", sizeText(screenResolutionX(), screenResolutionY()));
    }
    if (const auto deviceInfo = getDeviceInfoJson()) {
        params.emplace_back("_DI", *deviceInfo);
    }
    // Both memory figures are whole gigabytes: 6000 MB is sent as 6.
    params.emplace_back("system_memory", std::to_string(systemMemory()));
    params.emplace_back("graphics_memory", std::to_string(graphicsMemory()));
    return core::GetUrlUtil::createUrlParamString(params);
}

double HostCapabilities::screenDPI() const {
    return facts().dpi;
}

double HostCapabilities::screenResolutionX() const {
    return host::window().width();
}

double HostCapabilities::screenResolutionY() const {
    return host::window().height();
}

// Pixels divided by dots per inch give each side in inches, and Pythagoras gives the diagonal. A
// stage of 1280 by 720 at 160 DPI measures 8 by 4.5 inches, about 9.18 across. It needs an
// existing stage and a DPI other than 0.
double HostCapabilities::getDiagonalDimensionInches() const {
    const auto stage = ui::NativeStageWrapper::instance();
    const double width = stage->width() / screenDPI();
    const double height = stage->height() / screenDPI();
    return std::sqrt(width * width + height * height);
}

bool HostCapabilities::isAndroid() const {
    return NativeSdks::current().platform == RuntimePlatform::Android;
}

bool HostCapabilities::isIOS() const {
    return NativeSdks::current().platform == RuntimePlatform::IPhone;
}

bool HostCapabilities::isIPad() const {
    // The model counts only on iOS, so an iPad answers true to both isIOS and isIPad, and code
    // that treats the two differently has to ask for the iPad first.
    return isIOS() && text::contains(facts().deviceModel, "iPad");
}

int HostCapabilities::graphicsMemory() const {
    return toGigabytes(facts().graphicsMemoryMb);
}

int HostCapabilities::systemMemory() const {
    return toGigabytes(facts().systemMemoryMb);
}

} // namespace duzeva::platform
