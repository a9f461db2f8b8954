#pragma once

#include "ui/base/DescriptorFactory.h"

namespace duzeva::ui {

/// The class table of the display-list backend: its groups, images, labels, skeletons and text inputs, then the
/// backend-neutral classes. It knows no text formats and no filters.
class FlashDescriptorFactory : public DescriptorFactory {
public:
    FlashDescriptorFactory();
};

} // namespace duzeva::ui
