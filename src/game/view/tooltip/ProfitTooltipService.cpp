/*
 * Lends out profit bubbles and takes them back for reuse. The pool owns the idle ones, while a
 * lent bubble is only watched through a weak reference, so the service does not keep it alive.
 * Taking a bubble moves it from the first list to the second, returning it moves it back, and
 * `destroy` walks both. `init` has to come first, since new bubbles are built with the factory it
 * stores.
 */
#include "game/view/tooltip/ProfitTooltipService.h"

#include "game/view/tooltip/ProfitTooltipController.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <limits>

namespace duzeva::game {

namespace {

/// Past the end: the bubble goes on top of its parent's other children.
constexpr int ON_TOP = std::numeric_limits<int>::max();

} // namespace

void ProfitTooltipService::init(ui::UIFactory* uiFactory, ui::Group* layer, int precacheCount) {
    destroyPool();
    _uiFactory = uiFactory;
    _layer = layer;
    for (int i = 0; i < precacheCount; ++i) {
        const auto tooltip = create();
        tooltip->setPooled(true);
        _controllersPool.push_back(tooltip);
    }
}

Ref<ProfitTooltipController> ProfitTooltipService::create() {
    return make<ProfitTooltipController>(this, _uiFactory);
}

void ProfitTooltipService::setVisible(bool value) {
    if (_layer) {
        _layer->setVisible(value);
    }
}

Ref<ProfitTooltipController> ProfitTooltipService::getFromPoolOrCreate(ui::ICanHaveChildren* parent) {
    Ref<ProfitTooltipController> tooltip;
    if (_controllersPool.empty()) {
        tooltip = create();
    } else {
        tooltip = std::move(_controllersPool.back());
        _controllersPool.pop_back();
    }
    tooltip->setPooled(false);
    // Bubbles dropped without a close leave dead entries, cleared here so that the list does not
    // grow with them.
    std::erase_if(_handedOut, [](const Weak<ProfitTooltipController>& out) { return !out; });
    _handedOut.emplace_back(tooltip.get());
    ui::ICanHaveChildren* const target = parent ? parent : _layer.get();
    if (target) {
        target->addChildAt(tooltip->view()->root(), ON_TOP);
    }
    return tooltip;
}

void ProfitTooltipService::returnToPool(ProfitTooltipController* tooltip) {
    // A second entry for the same bubble would hand it to two users at once.
    if (std::ranges::any_of(_controllersPool, [tooltip](const auto& idle) { return idle.get() == tooltip; })) {
        return;
    }
    tooltip->setPooled(true);
    // Left on this list, an idle bubble could be disposed twice by `destroy`, once from each list.
    std::erase_if(_handedOut,
                  [tooltip](const Weak<ProfitTooltipController>& out) { return !out || out.get() == tooltip; });
    _controllersPool.emplace_back(tooltip);
}

void ProfitTooltipService::destroyPool() {
    while (!_controllersPool.empty()) {
        const Ref<ProfitTooltipController> tooltip = std::move(_controllersPool.back());
        _controllersPool.pop_back();
        tooltip->dispose();
    }
}

void ProfitTooltipService::destroy() {
    destroyPool();
    // Emptying the member first gives the loop a list of its own, which nothing called from
    // `dispose` can change.
    for (const Weak<ProfitTooltipController>& out : std::exchange(_handedOut, {})) {
        if (const Ref<ProfitTooltipController> tooltip = out.lock()) {
            tooltip->dispose();
        }
    }
}

} // namespace duzeva::game
