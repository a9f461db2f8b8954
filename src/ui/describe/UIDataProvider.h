#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// Supplies the texts that view models ask for with "${KEY}".
class UIDataProvider : public virtual Object {
public:
    /// The values, if any, take the place of the text's "%s" markers.
    virtual std::string getValue(const std::string& key, const std::vector<Value>& values) = 0;
};

} // namespace duzeva::ui
