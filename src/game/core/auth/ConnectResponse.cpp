/*
 * Reads the linking result once, at construction; the support address is optional, and any result
 * text other than "ok" or "conflict" answers false to both queries.
 */
#include "game/core/auth/ConnectResponse.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

ConnectResponse::ConnectResponse(AuthProvider provider, const Value& data)
    : _provider(provider),
      _connectResult(core::ReflectUtil::getTextField(data, "connect_result")),
      _supportUrl(core::ReflectUtil::getStringField(data, "support_url", false)) {}

} // namespace duzeva::game
