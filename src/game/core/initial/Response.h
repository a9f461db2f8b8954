#pragma once

#include "core/net/ErrorObject.h"

namespace duzeva::game::initial {

/// Why the server refused to hand out initial data.
class ResponseError final : public core::ErrorObject {
public:
    static void describe(ClassBuilder<ResponseError>& c);

    using ErrorObject::ErrorObject;
};

/// An accepted answer whose sections the game cannot read.
class UnreadableSections final : public Exception {
public:
    using Exception::Exception;
};

/// One answer to a request for initial data.
struct Response {
    /// Throws when the text is not JSON, and `UnreadableSections` for an accepted answer without its sections.
    explicit Response(const std::string& rawData);

    bool isOk = false;
    Ref<ResponseError> error;
    /// The sections by name, or null.
    Value data;
};

} // namespace duzeva::game::initial
