#pragma once

namespace duzeva::zentile {

class GCamera;
class GCameraController;

// What a node asks of the camera controller that routes an input to it. This is defined with `GCameraController`, so
// that nodes know the controller no further, while the controller knows nodes whole.

/// The camera through which the controller draws the scene and hands it input.
GCamera* contextCameraOf(const GCameraController& controller);

} // namespace duzeva::zentile
