#pragma once

namespace duzeva::zentile {

/// How fast tween time runs against the frames' time: 1 as they pass, 2 twice as fast, 0 stopped. The tweens advance
/// by it and their steps reckon their waits by it; code sets it as `GTween::timeScale`.
inline double tweenTimeScale = 1;

} // namespace duzeva::zentile
