#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// One thing that the game does. The context creates a command, injects it and executes it once; after that it lives
/// only as long as something will call it back.
class ICommand : public virtual Object {
public:
    virtual void execute() = 0;
};

} // namespace duzeva::core
