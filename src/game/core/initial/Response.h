#pragma once

#include "core/net/ErrorObject.h"

namespace duzeva::game::initial {

/// Why the server refused to hand out initial data.
class ResponseError final : public core::ErrorObject {
public:
    static void describe(ClassBuilder<ResponseError>& c);

    using ErrorObject::ErrorObject;
};

/// One answer to a request for initial data.
struct Response {
    /// Throws when the text is not JSON.
    explicit Response(const std::string& rawData);

    bool isOk = false;
    Ref<ResponseError> error;
    /// The sections by name, or null.
    Value data;
};

} // namespace duzeva::game::initial
