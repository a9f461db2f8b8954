#pragma once

#include "runtime/Exception.h"

namespace duzeva::play {

/// A script's command that could not be carried out, with the reason as its message.
class PlayError : public Exception {
public:
    using Exception::Exception;
};

} // namespace duzeva::play
