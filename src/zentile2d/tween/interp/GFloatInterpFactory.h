#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {

class GTweenStep;
class IGInterp;

/// A new `GFloatInterp` of `step` with these values, for a step that knows it only as an `IGInterp`. It is defined
/// beside the interpolator, which in turn knows its step.
Ref<IGInterp> makeFloatInterp(GTweenStep* step, const std::string& property, double to, double duration, bool relative);

} // namespace duzeva::zentile
