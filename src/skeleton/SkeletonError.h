#pragma once

#include "runtime/Exception.h"

namespace duzeva::skeleton {

/// A skeleton or atlas that cannot be read, or a name that a skeleton does not have.
class SkeletonError : public Exception {
public:
    using Exception::Exception;
};

} // namespace duzeva::skeleton
