#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

/// The texts that the player reads, by key.
class ILocalization : public virtual Object {
public:
    /// The text with its "%s" placeholders filled from `values`; "[%KEY%]" when the key has none.
    virtual std::string getString(const std::string& key, const std::vector<Value>& values = {}) const = 0;

    /// Adds entries, one a line: the key, a comma, the text. They replace earlier entries of the same key.
    virtual void parseCSV(std::string_view text) = 0;
};

} // namespace duzeva::game
