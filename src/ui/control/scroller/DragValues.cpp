/*
 * Keeps one shared set of drag settings, which a scroller takes up when it is constructed.
 * Replacing the set therefore reaches only scrollers made later, while changing a field of the
 * shared object reaches those that already hold it; a clone can be changed apart.
 */
#include "ui/control/scroller/DragValues.h"

namespace duzeva::ui {

namespace {

Ref<DragValues>& sharedDefault() {
    // Allocated and never deleted, so no static destructor releases the values at exit.
    static auto* const shared = new Ref<DragValues>();
    return *shared;
}

} // namespace

void DragValues::describe(ClassBuilder<DragValues>& c) {
    c.property("velocityWeights", &DragValues::velocityWeights)
        .property("maximumSavedVelocityCount", &DragValues::maximumSavedVelocityCount)
        .property("speedMultiplier", &DragValues::speedMultiplier)
        .property("minimumVelocity", &DragValues::minimumVelocity)
        .property("elasticCoefficient", &DragValues::elasticCoefficient)
        .property("decelerationFast", &DragValues::decelerationFast);
}

Ref<DragValues> DragValues::getDefault() {
    // Also makes a fresh set after setDefault(nullptr).
    if (!sharedDefault()) {
        sharedDefault() = make<DragValues>();
    }
    return sharedDefault();
}

void DragValues::setDefault(DragValues* values) {
    sharedDefault() = values;
}

Ref<DragValues> DragValues::clone() const {
    const Ref copy = make<DragValues>();
    copy->velocityWeights = velocityWeights;
    copy->maximumSavedVelocityCount = maximumSavedVelocityCount;
    copy->speedMultiplier = speedMultiplier;
    copy->minimumVelocity = minimumVelocity;
    copy->elasticCoefficient = elasticCoefficient;
    copy->decelerationFast = decelerationFast;
    return copy;
}

} // namespace duzeva::ui
