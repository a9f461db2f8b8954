#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class BuildableDTO;

/// What the building panel asks of edit mode.
class IEditModeDelegate : public virtual Object {
public:
    virtual bool showBuildings() const = 0;
    virtual void setShowBuildings(bool value) = 0;
    virtual bool showDecorationsAndFlags() const = 0;
    virtual void setShowDecorationsAndFlags(bool value) = 0;

    /// The item being dragged, or null.
    virtual Ref<BuildableDTO> selectedBuildable() const = 0;
    /// Whether the dragged item follows the pointer.
    virtual bool isMovingDummy() const = 0;
    virtual void setMovingDummy(bool value) = 0;

    /// The scale of the selected buildline. One must be selected.
    virtual double getPlaneScale() const = 0;

    /// Select the neighbouring buildline. False when there is none.
    virtual bool nextBuildline() = 0;
    virtual bool prevBuildline() = 0;

    /// Writes the dragged item's position into its record. False when the item cannot stand there.
    virtual bool confirmBuildingLoop() = 0;

    /// Moves the panel's buttons to the dragged item.
    virtual void updateBuildableGUIPosition() = 0;
};

} // namespace duzeva::game
