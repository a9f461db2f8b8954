#pragma once

#include "core/signals/Signal.h"
#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IMuseumDelegate;
class TrainPartDefinition;

/// What a row of the museum's locomotive list asks of the list screen.
class IMuseumTrainsListItemRendererDelegate : public virtual IViewControllerDelegate {
public:
    /// Where a row tells of a press: the part, and "train_detail" or "buy".
    virtual core::Signal2<TrainPartDefinition*, std::string>& itemActionSignal() = 0;
    /// Answers whether a locomotive is collected, new, for sale, stored or in use.
    virtual IMuseumDelegate* museumDelegate() const = 0;
};

} // namespace duzeva::game
