/*
 * Describes the control and the bone name as properties, and nothing more.
 */
#include "ui/control/list/SpineBoneBinding.h"

namespace duzeva::ui {

void SpineBoneBinding::describe(ClassBuilder<SpineBoneBinding>& c) {
    c.property("binding", &SpineBoneBinding::binding).property("bone", &SpineBoneBinding::bone);
}

} // namespace duzeva::ui
