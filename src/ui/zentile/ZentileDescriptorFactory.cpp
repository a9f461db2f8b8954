/*
 * Registers the classes that a view description may name, each under its node name. The names are
 * fixed when the factory is made, and several of them may lead to one class.
 */
#include "ui/zentile/ZentileDescriptorFactory.h"

#include "ui/zentile/Filters.h"
#include "ui/zentile/ZentileGroup.h"
#include "ui/zentile/ZentileImage.h"
#include "ui/zentile/ZentileLabel.h"
#include "ui/zentile/ZentileSpineUIControl.h"
#include "ui/zentile/ZentileTextInput.h"

namespace duzeva::ui {

ZentileDescriptorFactory::ZentileDescriptorFactory() {
    add<ZentileGroup>("Group");
    add<ZentileImage>("Image");
    add<ZentileLabel>("Label");
    add<ZentileTextInput>("TextInput");
    add<UITextFormat>("TextFormat");
    add<ZentileSpineUIControl>("Spine");
    add<SpineBoneBinding>("SpineBoneBinding");
    add<ZentileColorMatrixFilter>("ColorMatrixFilter");
    // These eight names share `FakeFilter`, so descriptions that use them can still be read.
    for (const char* name : {"GlowFilter", "DropShadowFilter", "BlurFilter", "BevelFilter", "GradientGlowFilter",
                             "GradientBevelFilter", "ConvolutionFilter", "DisplacementMapFilter"}) {
        add<FakeFilter>(name);
    }
}

} // namespace duzeva::ui
