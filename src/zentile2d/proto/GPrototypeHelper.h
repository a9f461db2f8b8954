#pragma once

namespace duzeva::zentile {

/// The list of the engine's prototypable classes and enumerations. The game adds its own through
/// `GPrototypeFactory::registerClass`.
class GPrototypeHelper {
public:
    static void registerEngineClasses();
};

} // namespace duzeva::zentile
