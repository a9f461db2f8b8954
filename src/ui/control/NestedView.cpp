/*
 * Builds a view from a model name, puts its root into the container and forwards calls to it.
 * Position, size, looks and state are also remembered in the control, so they can be set before a
 * view exists and are applied again to the next one. The root's resize signal drives the measured
 * size in the other direction. Every change of model goes through resetView, which drops the old
 * view before it builds the new one.
 */
#include "ui/control/NestedView.h"

#include "ui/base/UIGroup.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::ui {

namespace {

// Lets the state getters return a reference even when no view is hosted.
const std::vector<std::string> NO_STATES;

} // namespace

NestedView::NestedView(UIFactory* factory) : GroupUIControl(factory), _state(View::DEFAULT_STATE_NAME) {}

void NestedView::describe(ClassBuilder<NestedView>& c) {
    c.base<GroupUIControl>()
        .property("modelName", &NestedView::modelName, &NestedView::setModelName)
        .property("state", &NestedView::state, &NestedView::setState)
        .property("currentState", &NestedView::currentState, &NestedView::setCurrentState);
}

// The hosted view

void NestedView::setModelName(const std::string& name) {
    if (_modelName != name) {
        _modelName = name;
        resetView();
    }
}

void NestedView::resetView() {
    clearView();
    if (_modelName.empty()) {
        setMeasuredHeight(0);
        setMeasuredWidth(0);
        return;
    }
    // By now the old view is gone and the new name is stored, so if this throws, the control hosts
    // nothing under the new name.
    _view = _factory->generateView(_modelName);
    root()->onResized().add(bound(this, &NestedView::viewResized));
    // The root got its first size before the listener was attached, so it is measured once by
    // hand. Sizes applied by setViewProperties can then arrive through the signal.
    viewResized();
    setViewProperties();
    _container->addChild(root());
}

void NestedView::clearView() {
    // The field is emptied before the view is disposed, so anything that calls back meanwhile
    // finds no view. The listener has to be removed with the same object and method it was added
    // with.
    if (const Ref view = std::exchange(_view, nullptr)) {
        view->root()->onResized().remove(bound(this, &NestedView::viewResized));
        view->dispose();
    }
}

void NestedView::viewResized() {
    if (const Ref hosted = root()) {
        setMeasuredHeight(hosted->height());
        setMeasuredWidth(hosted->width());
    }
}

void NestedView::setViewProperties() {
    const Ref hosted = root();
    // A place or size that was never set is left out, so the root keeps the one from its model.
    // Visibility, filters and alpha have defaults and are applied every time.
    if (_viewX) {
        hosted->setX(*_viewX);
    }
    if (_viewY) {
        hosted->setY(*_viewY);
    }
    if (_viewWidth) {
        hosted->setWidth(*_viewWidth);
    }
    if (_viewHeight) {
        hosted->setHeight(*_viewHeight);
    }
    hosted->setVisible(_viewVisible);
    hosted->setFilters(_filters);
    hosted->setAlpha(_viewAlpha);
    // The state comes last, so whatever it changes on the root is applied over the values above.
    _view->setCurrentState(_state);
}

void NestedView::dispose() {
    // The view must go before the container, while its root can still be reached to remove the
    // listener.
    clearView();
    GroupUIControl::dispose();
}

// Standing for the view

const ComponentsMap& NestedView::componentsMap() const {
    // Allocated once and never freed, so the returned reference stays valid until the process
    // ends.
    static const auto* const none = new ComponentsMap();
    return _view ? _view->componentsMap() : *none;
}

void NestedView::setState(const std::string& state) {
    // Compares with the stored state, not the view's. After changeStateToDefault, which leaves
    // _state alone, setting the same state again does nothing here, while setCurrentState does
    // apply it.
    if (_state != state) {
        setCurrentState(state);
    }
}

void NestedView::setCurrentState(const std::string& state) {
    _state = state;
    if (_view) {
        _view->setCurrentState(state);
    }
}

void NestedView::changeStateToDefault() {
    if (_view) {
        _view->changeStateToDefault();
    }
}

const std::vector<std::string>& NestedView::currentStates() const {
    return _view ? _view->currentStates() : NO_STATES;
}

const std::vector<std::string>& NestedView::states() const {
    return _view ? _view->states() : NO_STATES;
}

void NestedView::updateLocalizedProperty(Object* component, const std::string& property,
                                         const std::vector<Value>& values) {
    if (_view) {
        _view->updateLocalizedProperty(component, property, values);
    }
}

void NestedView::updateLocalizedPropertyWithState(Object* component, const std::string& property,
                                                  const std::vector<Value>& values, const std::string& state) {
    if (_view) {
        _view->updateLocalizedPropertyWithState(component, property, values, state);
    }
}

// Standing for its root

double NestedView::width() const {
    // Once a width has been set, the root's actual width counts; until then, the measured one
    // does.
    return _view && _viewWidth ? root()->width() : GroupUIControl::width();
}

double NestedView::height() const {
    return _view && _viewHeight ? root()->height() : GroupUIControl::height();
}

void NestedView::setVisible(bool visible) {
    const bool changed = std::exchange(_viewVisible, visible) != visible;
    if (_view) {
        root()->setVisible(visible);
    }
    // Only the root is shown or hidden, so the layout around would not hear of it: a hidden view would leave a gap,
    // and one shown again would lie over its neighbour.
    if (changed) {
        notifyVisibilityChanged();
    }
}

void NestedView::setAlpha(double alpha) {
    _viewAlpha = alpha;
    if (_view) {
        root()->setAlpha(alpha);
    }
}

void NestedView::setFilters(FilterList* filters) {
    _filters = filters;
    if (_view) {
        root()->setFilters(filters);
    }
}

void NestedView::setNativeX(double x) {
    // The container is not moved along, since the root lies inside it and the offset would count
    // twice.
    _viewX = x;
    if (_view) {
        root()->setX(x);
    }
}

void NestedView::setNativeY(double y) {
    _viewY = y;
    if (_view) {
        root()->setY(y);
    }
}

// A size that came from the root is not handed back: that would fix it, and the root could not grow any more.

void NestedView::setNativeWidth(double width) {
    _viewWidth = width;
    if (_view && root()->width() != width) {
        root()->setWidth(width);
    }
}

void NestedView::setNativeHeight(double height) {
    _viewHeight = height;
    if (_view && root()->height() != height) {
        root()->setHeight(height);
    }
}

} // namespace duzeva::ui
