#pragma once

#include "runtime/Object.h"

#include <map>
#include <string>

namespace duzeva::zentile {

/// Brings a property to a value in its own way, in place of a plain assignment.
class IGTransition : public virtual Object {
public:
    virtual void apply(Object* instance, const std::string& property, const Value& value) = 0;
};

/// The transitions that prototype states may name. The engine itself has none.
class GTransitionManager {
public:
    static void init() { z2d_references.clear(); }

    /// Null for an unknown id.
    static Ref<IGTransition> getTransition(const std::string& id) {
        const auto found = z2d_references.find(id);
        return found == z2d_references.end() ? nullptr : found->second;
    }

    static inline std::map<std::string, Ref<IGTransition>> z2d_references;
};

} // namespace duzeva::zentile
