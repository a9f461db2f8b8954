#include "core/net/ResponseMessage.h"

#include "core/util/ReflectUtil.h"
#include "runtime/Json.h"
#include "runtime/Number.h"

namespace duzeva::core {

ResponseMessage::ResponseMessage(std::string rawResponseData, const Ref<IRequestMessage>& request)
    : _rawResponseData(std::move(rawResponseData)), _source(parseJson(_rawResponseData)) {
    if (!_source["ok"].isNull()) {
        _isOk = ReflectUtil::getBoolField(_source, "ok");
    }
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
