#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IViewController;

/// Makes the controllers of one controller context from their ids.
class IControllersFactory : public virtual Object {
public:
    /// A new controller, not yet injected, without views, and not `created`. An id without a controller throws.
    virtual Ref<IViewController> createController(const std::string& controllerId) = 0;
    /// The id of the controller's exact class, or empty.
    virtual std::string getControllerId(const IViewController* controller) const = 0;
};

} // namespace duzeva::game
