#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class BaseItemDTO;

/// Fills an item's attribute panel.
class IAttributesController : public virtual Object {
public:
    virtual void update(const BaseItemDTO* data) = 0;
};

} // namespace duzeva::game
