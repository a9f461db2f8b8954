#pragma once

#include "runtime/Object.h"

#include <algorithm>
#include <map>

namespace duzeva::ui {

/// The named values, such as the player's script, by which a UI package chooses between its style files.
class UIFactoryVars final : public virtual Object {
public:
    /// An empty value unsets the variable.
    void setValue(const std::string& key, const std::string& value) {
        if (value.empty()) {
            _values.erase(key);
        } else {
            _values[key] = value;
        }
    }

    /// Whether the variable is set to one of those values.
    bool isValid(const std::string& key, const std::vector<std::string>& declaredValues) const {
        const auto found = _values.find(key);
        return found != _values.end() && std::ranges::find(declaredValues, found->second) != declaredValues.end();
    }

private:
    std::map<std::string, std::string> _values;
};

} // namespace duzeva::ui
