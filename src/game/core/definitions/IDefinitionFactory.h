#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class Definition;

/// Knows which record class goes with each section of the definitions table.
class IDefinitionFactory : public virtual Object {
public:
    virtual bool isSupported(const std::string& typeId) const = 0;

    /// Whether several records of the type may share an id.
    virtual bool multipleKeysSupport(const std::string& typeId) const = 0;

    /// A new, empty record; null for a type that is not supported.
    virtual Ref<Definition> instantiateDefinition(const std::string& typeId) const = 0;
};

} // namespace duzeva::game
