#include "game/core/initial/Response.h"

#include "core/net/ResponseMessage.h"
#include "core/util/ReflectUtil.h"
#include "runtime/Json.h"

namespace duzeva::game::initial {

namespace ReflectUtil = core::ReflectUtil;

namespace {

Value parse(const std::string& rawData) {
    try {
        Value source = parseJson(rawData);
        core::ResponseMessage::requireEnvelope(source);
        return source;
    } catch (const JsonException& failure) {
        throw Exception(fmt::format("{} {}", failure.what(), rawData));
    }
}

} // namespace

void ResponseError::describe(ClassBuilder<ResponseError>& c) {
    c.base<ErrorObject>().path("com.quillmark.game.core.service.initial.ResponseError");
}

Response::Response(const std::string& rawData) {
    const Value source = parse(rawData);
    isOk = ReflectUtil::getBoolField(source, "ok");
    if (const Value reason = ReflectUtil::getObjectField(source, "error", false); !reason.isNull()) {
        const std::optional<std::string> message = ReflectUtil::getStringField(reason, "message");
        error = make<ResponseError>(message, ReflectUtil::getIntField(reason, "code"));
    }
    data = ReflectUtil::getObjectField(source, "data", false);
}

} // namespace duzeva::game::initial
