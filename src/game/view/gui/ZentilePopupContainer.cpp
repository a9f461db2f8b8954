/*
 * Holds the controls of a UI context in one layer of its own, which the constructor creates and
 * puts on the framework at the highest index.
 */
#include "game/view/gui/ZentilePopupContainer.h"

#include "ui/base/ControlInterfaces.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/components/renderable/ui/GUI.h"

#include <limits>

namespace duzeva::game {

namespace {

constexpr int ON_TOP = std::numeric_limits<int>::max();

} // namespace

ZentilePopupContainer::ZentilePopupContainer(ui::UIFramework* framework)
    : _container(framework->createLayer()), _framework(as<ui::ZentileFramework>(framework)) {
    framework->addChildAt(_container, ON_TOP);
}

Ref<ui::IBaseControl> ZentilePopupContainer::add(ui::IBaseControl* child) {
    child->setBatchBreak(true);
    _container->addChildAt(child, ON_TOP);
    // The engine's GUI is told to refresh after the child is in the layer; another framework, or
    // one without a GUI yet, skips this.
    if (_framework && _framework->gui()) {
        _framework->gui()->invalidate();
    }
    return child;
}

Ref<ui::IBaseControl> ZentilePopupContainer::remove(ui::IBaseControl* child) {
    // A child that sits under another parent is left there, and is still returned.
    if (child->parent() == as<ui::ICanHaveChildren>(_container.get())) {
        _container->removeChild(child);
    }
    return child;
}

void ZentilePopupContainer::dispose() {
    _container->dispose();
}

} // namespace duzeva::game
