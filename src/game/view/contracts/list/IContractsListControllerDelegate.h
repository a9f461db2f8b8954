#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// What the contract list asks of the screen that holds it.
class IContractsListControllerDelegate : public virtual Object {
public:
    /// The player picked this contractor's row; whether it opens is the screen's decision.
    virtual void showDetail(const std::string& contractorId) = 0;
};

} // namespace duzeva::game
