#pragma once

#include "runtime/Object.h"

namespace duzeva::display {
class DisplayStage;
}

namespace duzeva::ui {

/// The process's one display stage, on which every framework of the display-list backend shows. The first call makes
/// it, adds it to the frame loop after the engine's component and has the engine offer it the pointer before anything
/// else. After a new start of the engine, the next call finds it empty and adds it again, to the frame loop of that
/// moment.
Ref<display::DisplayStage> flashStage();

} // namespace duzeva::ui
