#pragma once

#include "game/services/content/IAttributeIconRow.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

/// One attribute row of an item's panel: a caption, values, an icon and a background. Each part that the row's model
/// lacks is left alone. The setters return the row, so that calls chain.
class IAttributeRenderer : public IAttributeIconRow {
public:
    virtual Ref<ui::IBaseControl> view() const = 0;
    /// Any control of the row's view by its id, or null.
    virtual Ref<ui::IBaseControl> getGUIComponent(const std::string& id) const = 0;
    /// The row's tap target, "btnHit", or null.
    virtual Ref<ui::IHaveInteraction> getHitComponent() const = 0;

    /// The main value as it stands, past its template.
    virtual IAttributeRenderer& setRawValue(const std::string& value) = 0;
    /// Colours "lblValue" followed by `suffix`, 0xRRGGBB.
    virtual IAttributeRenderer& setRawColor(int color, const std::string& suffix = {}) = 0;
    /// Fills the main value's template; without one, the values are joined with ",".
    virtual IAttributeRenderer& setAttribute(const std::vector<Value>& values) = 0;
    /// Fills the templates of "lblValue1", "lblValue2" and so on, one entry each.
    virtual IAttributeRenderer& setAdditionalAttributes(const std::vector<std::vector<Value>>& values) = 0;
    /// An already localized caption, through its template.
    virtual IAttributeRenderer& setLabel(const std::string& label) = 0;
    /// The icon by its texture id in the row's package.
    virtual IAttributeRenderer& setIcon(const std::string& name) = 0;
    virtual IAttributeRenderer& setBackground(const std::string& name) = 0;
    /// The row's width as a multiple of its model's.
    virtual IAttributeRenderer& setWidthScale(double scale) = 0;
    virtual IAttributeRenderer& setState(const std::string& state) = 0;

    /// Back to the model's width, background and state. Captions, values, icons and colours stay.
    virtual void reset() = 0;
};

/// Builds attribute rows and holds the container that they are shown in.
class IAttributesUIFactory : public virtual Object {
public:
    virtual Ref<IAttributeRenderer> createAttributeRenderer(const std::string& id) = 0;
    virtual void addChild(ui::IBaseControl* child) = 0;
    virtual void removeChildren() = 0;
    /// Measures the container's layout at once, if it has one.
    virtual void forceLayout() = 0;
};

} // namespace duzeva::game
