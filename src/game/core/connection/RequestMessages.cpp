/*
 * Builds the variables of three requests and, for the file list, also checks the shape of the
 * answer. Each message keeps the values it was constructed with; two of them assemble their
 * payload on demand, while the ping settles its payload in the constructor.
 */
#include "game/core/connection/RequestMessages.h"

#include "runtime/Text.h"

#include <algorithm>

namespace duzeva::game {

InitialDataMessage::InitialDataMessage(std::string clientType) : _clientType(std::move(clientType)) {}

Value InitialDataMessage::variables() const {
    return Value::map({{"client_type", _clientType}});
}

std::string InitialDataMessage::toString() const {
    return fmt::format("[InitialDataMessage _clientType:'{}']", _clientType);
}

PingMessage::PingMessage(const Value& variables)
    : _variables(variables.isNull() ? Value::map({{"relax", 1}}) : variables) {}

std::string PingMessage::toString() const {
    return fmt::format("[PingMessage action:{}]", action());
}

FilelistMessage::FilelistMessage(std::string filelistType, std::string clientType, std::string applicationVersion,
                                 std::optional<std::string> platform, std::optional<std::string> languageCode,
                                 std::optional<std::string> pid)
    : _filelistType(std::move(filelistType)),
      _clientType(std::move(clientType)),
      _applicationVersion(std::move(applicationVersion)),
      _platform(std::move(platform)),
      _languageCode(std::move(languageCode)),
      _pid(std::move(pid)) {}

Value FilelistMessage::variables() const {
    const Value variables = Value::map({{"client_type", _clientType}, {"app_version", _applicationVersion}});
    // An optional that is unset leaves its key out altogether instead of sending null. A message
    // made with only the three required texts therefore sends just `client_type` and
    // `app_version`, as the file list type goes into the action.
    if (_platform) {
        variables.set("platform", _platform);
    }
    if (_pid) {
        variables.set("pid", _pid);
    }
    if (_languageCode) {
        variables.set("language_code", _languageCode);
    }
    return variables;
}

std::string FilelistMessage::toString() const {
    return fmt::format(
        "[FilelistMessage _filelistType:'{}' _pid:'{}' _clientType:'{}' _applicationVersion:'{}' _languageCode:'{}']",
        _filelistType, text::orNull(_pid), _clientType, _applicationVersion, text::orNull(_languageCode));
}

void FilelistMessage::checkAnswerData(const Value& data) const {
    const auto isOptionalText = [](const Value& field) { return field.isNull() || field.isText(); };
    const Value& files = data["files"];
    // `isList` comes before `items`, so a missing `files` is refused here. An empty list passes,
    // since `all_of` holds for no items: `{"files": []}` is accepted without any URL, while
    // `{"files": ["a"]}` throws.
    if (!data.isMap() || !files.isList() || !std::ranges::all_of(files.items(), &Value::isMap) ||
        !isOptionalText(data["url"]) || !isOptionalText(data["fallback_url"])) {
        throw Exception("The answer is no list of files");
    }
}

} // namespace duzeva::game
