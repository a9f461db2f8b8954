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

/// An accepted answer holds the player's state as sections, each a record, a list or a text. Without them, or with a
/// section of another kind, it comes from something on the way rather than from the server, and is sent again: the
/// models would read nothing, or stop the game on what they cannot read.
void requireSections(const Value& data) {
    if (!data.isMap()) {
        throw UnreadableSections("The initial data holds no sections");
    }
    for (const auto& [name, section] : data.entries()) {
        if (!section.isNull() && !section.isMap() && !section.isList() && !section.isText()) {
            throw UnreadableSections(
                fmt::format("The section \"{}\" of the initial data is of no kind that it has", name));
        }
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
    if (isOk) {
        requireSections(data);
    }
}

} // namespace duzeva::game::initial
