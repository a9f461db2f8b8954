#include "game/view/gui/DuzevaDescriptorFactory.h"

#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/DropTargetScrollContainer.h"
#include "game/view/widgets/NotificationButton.h"

namespace duzeva::game {

DuzevaDescriptorFactory::DuzevaDescriptorFactory() {
    add<DropTargetScrollContainer>("DropTargetScrollContainerZentile");
    add<NotificationButton>("NotificationButton");
    add<Train2DModelRenderer>("ModelRenderer");
}

} // namespace duzeva::game
