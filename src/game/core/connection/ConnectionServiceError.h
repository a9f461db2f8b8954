#pragma once

#include "core/net/ErrorObject.h"

namespace duzeva::game {

struct ConnectionServiceErrorCodes {
    static constexpr int CONNECTION_ALREADY_EXIST = 1;
    static constexpr int NO_DATA_IN_RESPONSE_MESSAGE = 2;
};

/// The connection service was misused, or the server's answer makes no sense.
class ConnectionServiceError final : public core::ErrorObject {
public:
    static void describe(ClassBuilder<ConnectionServiceError>& c) {
        c.base<ErrorObject>().path("com.quillmark.game.core.service.connection.ConnectionServiceError");
    }

    explicit ConnectionServiceError(std::string text = {}, int id = 0) : ErrorObject(std::move(text), id) {}
};

} // namespace duzeva::game
