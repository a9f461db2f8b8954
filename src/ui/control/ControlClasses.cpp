/*
 * Fills the given class table with one entry per control or helper class, pairing a fixed string
 * with a C++ type. The type is a template argument, so each class must be fully declared here,
 * which is what the includes are for. The bases GroupUIControl and InteractiveControl get no entry
 * in this list.
 */
#include "ui/control/ControlClasses.h"

#include "ui/base/ClassTable.h"
#include "ui/control/BoundsImage.h"
#include "ui/control/ModelRenderer.h"
#include "ui/control/MultiTextureImage.h"
#include "ui/control/PlaceholderControl.h"
#include "ui/control/ProgressBar.h"
#include "ui/control/RichLabel.h"
#include "ui/control/TextNestedView.h"
#include "ui/control/TiledImage.h"
#include "ui/control/TweenData.h"
#include "ui/control/button/HoldDownButton.h"
#include "ui/control/button/ScaleOverButton.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/scroller/DragValues.h"
#include "ui/control/scroller/ScrollText.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListSlider.h"

namespace duzeva::ui {

void registerControls(ClassTable& table) {
    // The string is written out and not derived from the type, so renaming a C++ class leaves its
    // registered name alone, while editing the string changes the name under which the class is
    // entered.
    table.add<BoundsImage>("BoundsImage");
    table.add<MultiTextureImage>("MultiTextureImage");
    table.add<TiledImage>("TiledImage");
    table.add<ModelRenderer>("ModelRenderer");
    table.add<PlaceholderControl>("PlaceholderControl");
    table.add<NestedView>("NestedView");
    table.add<TextNestedView>("TextNestedView");
    table.add<RichLabel>("RichLabel");
    table.add<ProgressBar>("ProgressBar");
    table.add<Slider>("Slider");
    table.add<TweenData>("TweenData");
    table.add<Button>("Button");
    table.add<HoldDownButton>("HoldDownButton");
    table.add<TestHoldDownButton>("TestHoldDownButton");
    table.add<TriggerTime>("TriggerTime");
    table.add<ScaleOverButton>("ScaleOverButton");
    table.add<ToggleButton>("ToggleButton");
    table.add<Scroller>("Scroller");
    table.add<DragValues>("DragValues");
    table.add<ScrollText>("ScrollText");
    table.add<ScrollerSlider>("ScrollerSlider");
    // The one entry whose name differs from its class: ListControl is registered as "List".
    table.add<ListControl>("List");
    table.add<ListProvider>("ListProvider");
    table.add<ListSlider>("ListSlider");
    table.add<Position>("Position");
}

} // namespace duzeva::ui
