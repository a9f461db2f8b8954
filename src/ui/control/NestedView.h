#pragma once

#include "ui/control/GroupUIControl.h"
#include "ui/view/IView.h"

namespace duzeva::ui {

/// Hosts a whole view model inside another view, and stands for it. It measures as large as the hosted root, and hands
/// its own place, size, looks and state on to that, also after a change of model. While it hosts nothing, it has no
/// root, components or states.
class NestedView : public GroupUIControl, public virtual IView {
public:
    explicit NestedView(UIFactory* factory);

    static void describe(ClassBuilder<NestedView>& c);

    const std::string& modelName() const { return _modelName; }
    /// Builds the view anew; the empty name leaves none. Throws `UIError` for a model that the package lacks.
    void setModelName(const std::string& name);
    /// The state that every hosted view starts in.
    const std::string& state() const { return _state; }
    void setState(const std::string& state);

    Ref<IBaseControl> root() const override { return _view ? _view->root() : nullptr; }
    const ComponentsMap& componentsMap() const override;
    std::string currentState() const override { return _view ? _view->currentState() : _state; }
    void setCurrentState(const std::string& state) override;
    void changeStateToDefault() override;
    const std::vector<std::string>& currentStates() const override;
    bool isCurrentState(std::string_view state) const override { return _view && _view->isCurrentState(state); }
    const std::vector<std::string>& states() const override;
    void updateLocalizedProperty(Object* component, const std::string& property,
                                 const std::vector<Value>& values) override;
    void updateLocalizedPropertyWithState(Object* component, const std::string& property,
                                          const std::vector<Value>& values, const std::string& state) override;

    double width() const override;
    double height() const override;
    bool visible() const override { return _viewVisible; }
    void setVisible(bool visible) override;
    double alpha() const override { return _viewAlpha; }
    void setAlpha(double alpha) override;
    Ref<FilterList> filters() const override { return _filters; }
    void setFilters(FilterList* filters) override;

    /// These move and size the root. The container stays at the parent's origin.
    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;

    void dispose() override;

protected:
    virtual void resetView();

private:
    void clearView();
    void viewResized();
    void setViewProperties();

    Ref<IView> _view;
    std::string _modelName;
    std::string _state;
    std::optional<double> _viewX;
    std::optional<double> _viewY;
    std::optional<double> _viewWidth;
    std::optional<double> _viewHeight;
    bool _viewVisible = true;
    double _viewAlpha = 1;
};

} // namespace duzeva::ui
