/*
 * Enters the layouts and their data in a class table, each under its own class name.
 * `LinearLayout` is left out: its constructor is protected, and only its row and column are
 * created.
 */
#include "ui/layout/LayoutClasses.h"

#include "ui/base/ClassTable.h"
#include "ui/layout/LinearLayout.h"
#include "ui/layout/TiledLayout.h"
#include "ui/layout/UILayoutData.h"

namespace duzeva::ui {

void registerLayouts(ClassTable& table) {
    table.add<UILayout>("UILayout");
    table.add<HorizontalLayout>("HorizontalLayout");
    table.add<VerticalLayout>("VerticalLayout");
    table.add<TiledLayout>("TiledLayout");
    table.add<UILayoutData>("UILayoutData");
    table.add<FillLayoutData>("FillLayoutData");
}

} // namespace duzeva::ui
