#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {

/// Told by `GUISkinManager` when the origin skin of an id is replaced. UI elements are.
class IGUISkinListener : public virtual Object {
public:
    virtual void skinChanged_handler(const std::string& skinId) = 0;
};

} // namespace duzeva::zentile
