/*
 * Maps five class names to display-list controls; the base constructor runs first, so these
 * entries go into a table it has already set up.
 */
#include "ui/displaylist/FlashDescriptorFactory.h"

#include "ui/displaylist/FlashGroup.h"
#include "ui/displaylist/FlashImage.h"
#include "ui/displaylist/FlashLabel.h"
#include "ui/displaylist/FlashSpineUIControl.h"
#include "ui/displaylist/FlashTextInput.h"

namespace duzeva::ui {

FlashDescriptorFactory::FlashDescriptorFactory() {
    add<FlashGroup>("Group");
    add<FlashImage>("Image");
    add<FlashLabel>("Label");
    add<FlashSpineUIControl>("Spine");
    add<FlashTextInput>("TextInput");
}

} // namespace duzeva::ui
