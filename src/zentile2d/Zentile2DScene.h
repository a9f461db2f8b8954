#pragma once

#include "runtime/Ref.h"

namespace duzeva::zentile {

class GCameraController;
class GKeptDraws;
class GNode;
class IGContext;
class Zentile2D;
struct GMatrix;

// What the scene graph and its cameras ask of the engine. These are defined with `Zentile2D` and reach its one
// instance, so that nodes and cameras know of the engine no more than this.

/// The engine itself, as `GNode::core` gives it.
Zentile2D* sceneEngine();
/// The root of the scene graph; null until the engine's `init`.
const Ref<GNode>& sceneRoot();
/// The context that the scene draws into; null until the engine's `init`.
const Ref<IGContext>& sceneContext();

/// The draws kept from the last frame, or null where that saving is off.
GKeptDraws* sceneKeptDraws();
/// The render matrix that a node's own goes through, in matrix mode.
const GMatrix& sceneMatrix();

/// Saves the render matrix, and makes it go through a node's local matrix first.
void pushSceneMatrix(const GMatrix& local);
void popSceneMatrix();

/// A camera calls these two itself, as its node enters and leaves the stage.
void addSceneCamera(GCameraController* camera);
void removeSceneCamera(GCameraController* camera);

} // namespace duzeva::zentile
