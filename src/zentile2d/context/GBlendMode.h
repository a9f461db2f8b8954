#pragma once

namespace duzeva::zentile {

/// How drawn pixels combine with those already in the target.
enum class GBlendMode { NONE, NORMAL, ADD, MULTIPLY, SCREEN, ERASE };

} // namespace duzeva::zentile
