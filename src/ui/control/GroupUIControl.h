#pragma once

#include "ui/base/UIControl.h"

namespace duzeva::ui {

class UIFactory;
class UIGroup;

/// The base of the controls that are put together from others. All that it shows is in one group of the backend, the
/// container, which takes its place, size, tint and scale. Each subclass sets its own measured size.
class GroupUIControl : public UIControl, public virtual IHaveSkin {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    explicit GroupUIControl(UIFactory* factory);
    ~GroupUIControl() override;

    static void describe(ClassBuilder<GroupUIControl>& c);

    const Ref<UIFactory>& factory() const { return _factory; }
    const Ref<UIGroup>& container() const { return _container; }

    Ref<UITexture> skin() const override;
    void setSkin(UITexture* skin) override;
    /// A whole control as the background. One that is replaced stays alive.
    const Ref<IBaseControl>& complexSkin() const { return _complexSkin; }
    virtual void setComplexSkin(IBaseControl* skin);
    /// The container's first slot above the background.
    int childrenStartIndex() const { return _complexSkin ? 1 : 0; }

    virtual Ref<UILayout> layout() const;
    virtual void setLayout(UILayout* layout);

    bool visible() const override;
    /// Tells the layout even when nothing changes.
    void setVisible(bool visible) override;
    int color() const override;
    void setColor(int color) override;
    double alpha() const override;
    void setAlpha(double alpha) override;
    Ref<FilterList> filters() const override;
    void setFilters(FilterList* filters) override;
    double scaleX() const override;
    void setScaleX(double scale) override;
    double scaleY() const override;
    void setScaleY(double scale) override;
    void setUpScaleX(UIFloat* scale) override;
    void setUpScaleY(UIFloat* scale) override;
    void setParent(ICanHaveChildren* parent) override;
    zentile::GPoint localToGlobal(zentile::GPoint local) const override;

    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override;

    /// Disposes everything in the container.
    void dispose() override;

protected:
    /// What every clone takes over. Layout data and tooltip are shared, not copied.
    void copyCommonPropertiesTo(IBaseControl* copy) const;

    const Ref<UIFactory> _factory;
    const Ref<UIGroup> _container;

private:
    Ref<IBaseControl> _complexSkin;
};

} // namespace duzeva::ui
