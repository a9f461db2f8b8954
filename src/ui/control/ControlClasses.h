#pragma once

namespace duzeva::ui {

class ClassTable;

/// Lets view descriptions name the composite controls and the objects that configure them.
void registerControls(ClassTable& table);

} // namespace duzeva::ui
