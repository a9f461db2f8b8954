#pragma once

namespace duzeva::ui {

class ClassTable;

/// Lets view descriptions name the layouts and the layout data.
void registerLayouts(ClassTable& table);

} // namespace duzeva::ui
