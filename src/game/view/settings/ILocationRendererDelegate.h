#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

class LocationDefinition;

/// What a row of the location picker tells its dialog: the country that the player tapped.
class ILocationRendererDelegate : public virtual IViewControllerDelegate {
public:
    /// `location` is null for a row that shows none.
    virtual void onLocationChange(LocationDefinition* location) = 0;
};

} // namespace duzeva::game
