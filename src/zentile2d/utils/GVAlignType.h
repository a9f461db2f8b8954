#pragma once

namespace duzeva::zentile {

/// Vertical alignment.
enum class GVAlignType { TOP, MIDDLE, BOTTOM };

} // namespace duzeva::zentile
