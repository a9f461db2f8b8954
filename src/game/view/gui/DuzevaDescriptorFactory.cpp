/*
 * Adds the game's own widget classes to a descriptor table, either to itself on construction or,
 * through the static function, to a table passed in.
 */
#include "game/view/gui/DuzevaDescriptorFactory.h"

#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/DropTargetScrollContainer.h"
#include "game/view/widgets/NotificationButton.h"

namespace duzeva::game {

DuzevaDescriptorFactory::DuzevaDescriptorFactory() {
    addGameClasses(*this);
}

void DuzevaDescriptorFactory::addGameClasses(ui::DescriptorFactory& table) {
    table.add<DropTargetScrollContainer>("DropTargetScrollContainerZentile");
    table.add<NotificationButton>("NotificationButton");
    // The string is the key, and may differ from the class's name.
    table.add<Train2DModelRenderer>("ModelRenderer");
}

} // namespace duzeva::game
