#pragma once

#include "game/view/gui/IUIContextContainer.h"

namespace duzeva::ui {
class Group;
class UIFramework;
class ZentileFramework;
} // namespace duzeva::ui

namespace duzeva::game {

/// A layer on top of everything that the framework shows so far.
class ZentilePopupContainer final : public IUIContextContainer {
public:
    explicit ZentilePopupContainer(ui::UIFramework* framework);

    Ref<ui::IBaseControl> add(ui::IBaseControl* child) override;
    Ref<ui::IBaseControl> remove(ui::IBaseControl* child) override;

    const Ref<ui::Group>& layer() const { return _container; }
    /// Takes the layer off the framework and ends it.
    void dispose();

private:
    Ref<ui::Group> _container;
    // Null for another framework than the engine's.
    Ref<ui::ZentileFramework> _framework;
};

} // namespace duzeva::game
