#pragma once

#include "ui/base/DescriptorFactory.h"

namespace duzeva::ui {

/// The class table with the backend's own controls and filters.
class ZentileDescriptorFactory : public DescriptorFactory {
public:
    ZentileDescriptorFactory();
};

} // namespace duzeva::ui
