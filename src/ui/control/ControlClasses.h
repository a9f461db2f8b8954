#pragma once

namespace duzeva::ui {

class DescriptorFactory;

/// Lets view descriptions name the composite controls and the objects that configure them.
void registerControls(DescriptorFactory& table);

} // namespace duzeva::ui
