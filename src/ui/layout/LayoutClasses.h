#pragma once

namespace duzeva::ui {

class DescriptorFactory;

/// Lets view descriptions name the layouts and the layout data.
void registerLayouts(DescriptorFactory& table);

} // namespace duzeva::ui
