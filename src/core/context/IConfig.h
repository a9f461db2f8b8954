#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// Fills a context with services and commands. It is injected first, so it can ask for the context itself.
class IConfig : public virtual Object {
public:
    virtual void configure() = 0;
};

} // namespace duzeva::core
