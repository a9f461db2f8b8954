#pragma once

#include "zentile2d/context/filters/IGNativeHostFilter.h"

#include <optional>
#include <string>

namespace duzeva::zentile {

/// Replaces the material of what is drawn with it. Draws with different filters never share a draw call.
class GFilter : public IGNativeHostFilter {
public:
    GFilter() : id(std::to_string(z2d_count++)) {}

    host::Material* getMaterial() override { return z2d_material ? &*z2d_material : nullptr; }
    void bind() override {}

    /// A serial number, from "0".
    std::string id;

protected:
    std::optional<host::Material> z2d_material;

private:
    static inline int z2d_count = 0;
};

} // namespace duzeva::zentile
