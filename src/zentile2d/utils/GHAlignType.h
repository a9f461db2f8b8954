#pragma once

namespace duzeva::zentile {

/// Horizontal alignment.
enum class GHAlignType { LEFT, CENTER, RIGHT };

} // namespace duzeva::zentile
