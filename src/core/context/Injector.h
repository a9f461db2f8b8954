#pragma once

#include "core/context/InjectionMap.h"

namespace duzeva::core {

/// Fills the members that a class describes with `inject` from one map, which must outlive the injector.
class Injector {
public:
    explicit Injector(const InjectionMap& map) : _map(map) {}

    /// The members of base classes come first. A member for which the map holds nothing keeps its value.
    void injectInto(Object* target) const;

private:
    const InjectionMap& _map;
};

} // namespace duzeva::core
