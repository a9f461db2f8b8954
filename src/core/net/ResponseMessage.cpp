#include "core/net/ResponseMessage.h"

#include "runtime/Json.h"
#include "runtime/Number.h"

namespace duzeva::core {

/// JSON that is no envelope is as unreadable as text that is no JSON: it may come from anything on the way, and
/// taking it for a refusal would stop the game. Every answer of the protocol says whether it was accepted, so an object
/// without that flag (another route's answer, a status page of something on the way) is none either.
void ResponseMessage::requireEnvelope(const Value& source) {
    const auto fail = [](const std::string& why) {
        throw JsonException("The answer is no envelope of the protocol: " + why);
    };
    if (!source.isMap()) {
        fail("it is no object");
    }
    if (!source["ok"].isBool()) {
        fail("it does not say whether the request was accepted");
    }
    const auto check = [&](const char* field, bool fits) {
        if (source.has(field) && !source[field].isNull() && !fits) {
            fail(std::string("its \"") + field + "\" has the wrong type");
        }
    };
    check("error", source["error"].isMap());
    check("time", source["time"].isNumber() || source["time"].isText());
    check("flags", source["flags"].isList());
    check("_debug", source["_debug"].isText());
}

ResponseMessage::ResponseMessage(std::string rawResponseData, const Ref<IRequestMessage>& request)
    : _rawResponseData(std::move(rawResponseData)), _source(parseJson(_rawResponseData)) {
    requireEnvelope(_source);
    _isOk = _source["ok"].asBool();
    if (_source.has("error")) {
        _error = make<ErrorMessage>(_source["error"], request);
    }
    if (_source.has("time")) {
        _time = parseLeadingDouble(_source["time"].toText()).value_or(NOT_A_NUMBER);
    }
}

std::optional<std::string> ResponseMessage::debug() const {
    return fromValue<std::optional<std::string>>(_source["_debug"]);
}

} // namespace duzeva::core
