#pragma once

#include "host/Bytes.h"
#include "runtime/Object.h"

namespace duzeva::core {

/// Bytes as an object, so that a `Value` can carry them and several holders can share them.
class ByteArray final : public virtual Object {
public:
    ByteArray() = default;
    explicit ByteArray(host::Bytes content) : bytes(std::move(content)) {}

    host::Bytes bytes;
};

} // namespace duzeva::core
