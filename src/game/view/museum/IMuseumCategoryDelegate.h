#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

/// What an era tile asks of the museum screen that shows it.
class IMuseumCategoryDelegate : public virtual IViewControllerDelegate {
public:
    /// The player chose the tile of this era.
    virtual void onEraSelected(const std::string& eraId) = 0;
};

} // namespace duzeva::game
