#pragma once

#include "game/view/widgets/IAttributeRenderer.h"

#include <limits>

namespace duzeva::ui {
class ICanHaveChildren;
class UIFactory;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

/// An attribute row on a view of the game's UI package.
class ZentileAttributeRenderer final : public IAttributeRenderer {
public:
    static constexpr const char* DEFAULT_STATE = "default";
    static constexpr const char* LBL_LABEL = "lblLabel";
    static constexpr const char* LBL_VALUE = "lblValue";
    static constexpr const char* IMG_ICON = "imgIcon";
    static constexpr const char* IMG_BACKGROUND = "grpBackground";
    /// The background of a row that has no other.
    static constexpr const char* PLAIN_BACKGROUND = "attributes-skin";
    /// The margins of the attribute backgrounds that keep their size when a row stretches, in pixels.
    static constexpr double BACKGROUND_CORNER = 8;

    ZentileAttributeRenderer(ui::View* view, ui::UIFactory* factory);

    Ref<ui::IBaseControl> view() const override;
    Ref<ui::IHaveSkin> iconSkin() const override;
    Ref<ui::IBaseControl> getGUIComponent(const std::string& id) const override;
    Ref<ui::IHaveInteraction> getHitComponent() const override;

    IAttributeRenderer& setRawValue(const std::string& value) override;
    IAttributeRenderer& setRawColor(int color, const std::string& suffix = {}) override;
    IAttributeRenderer& setAttribute(const std::vector<Value>& values) override;
    IAttributeRenderer& setAdditionalAttributes(const std::vector<std::vector<Value>>& values) override;
    IAttributeRenderer& setLabel(const std::string& label) override;
    IAttributeRenderer& setIcon(const std::string& name) override;
    IAttributeRenderer& setBackground(const std::string& name) override;
    IAttributeRenderer& setWidthScale(double scale) override;
    IAttributeRenderer& setState(const std::string& state) override;

    /// The next `setIcon` releases the icon through the resources context, which loaded it from content.
    void clearContentResource() override { _clearContentResource = true; }
    void reset() override;

    const Ref<ui::View>& rowView() const { return _view; }

private:
    void releaseSkin(ui::IHaveSkin* component);
    void update();

    Ref<ui::UIFactory> _factory;
    Ref<ui::View> _view;
    double _baseWidth;
    double _widthScale = 1;
    // A new row may show anything in its icon, so its first change of icon goes through the resources context.
    bool _clearContentResource = true;
};

/// Builds rows from the views of a UI package, into one container. Without a container it only fills the pool.
class ZentileUIFactory final : public IAttributesUIFactory {
public:
    ZentileUIFactory(ui::UIFactory* factory, ui::ICanHaveChildren* container);

    /// The rows are drawn in several widths, for wide panels and narrow ones. On a card every row takes the width of
    /// the card's room, so that the rows line up; the parts of a row that keep to its right edge follow it.
    static void fitRows(ui::ICanHaveChildren* container, double width);
    /// The height of the leading shown rows that fit wholly into `room`, stacked as the container's layout stacks
    /// them; with no room given, of all of them. A row that does not fit is better left out than cut through.
    static double wholeRowsHeight(const ui::ICanHaveChildren* container,
                                  double room = std::numeric_limits<double>::infinity());

    Ref<IAttributeRenderer> createAttributeRenderer(const std::string& id) override;
    void addChild(ui::IBaseControl* child) override;
    void removeChildren() override;
    void forceLayout() override;

private:
    Ref<ui::UIFactory> _factory;
    Ref<ui::ICanHaveChildren> _container;
};

} // namespace duzeva::game
