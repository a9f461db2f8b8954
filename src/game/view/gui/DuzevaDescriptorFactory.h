#pragma once

#include "ui/zentile/ZentileDescriptorFactory.h"

namespace duzeva::game {

/// The class table of all the client's UI packages: the backend's controls and the game's own.
class DuzevaDescriptorFactory final : public ui::ZentileDescriptorFactory {
public:
    DuzevaDescriptorFactory();

    /// Adds the game's own classes to a backend's table.
    static void addGameClasses(ui::DescriptorFactory& table);
};

} // namespace duzeva::game
