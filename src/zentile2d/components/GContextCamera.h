#pragma once

namespace duzeva::zentile {

class GCamera;
class GCameraController;

/// The camera through which a camera controller draws the scene and hands it input: what the scene graph asks of the
/// controller that routes an input. It is defined with `GCameraController`, so that nodes know the controller no
/// further.
GCamera* contextCameraOf(const GCameraController& controller);

} // namespace duzeva::zentile
