/*
 * Fills attribute rows by looking up a view's parts by id on each call, and builds such rows for a
 * container. The setters skip parts that the view lacks and return the row itself, so that calls
 * can be chained. A row's width is a scale over the width its view had at construction, and a
 * one-shot flag decides how its old icon is released. The factory creates a row and adds it to the
 * container in separate calls.
 */
#include "game/view/widgets/ZentileAttributeRenderer.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/describe/UIResourceFactory.h"
#include "ui/layout/UILayout.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {

// The view and its root must exist here. The width is read once, so scales do not pile up: from a
// base of 200, a scale of 1.5 gives 300 and a later 2 gives 400, not 600.
ZentileAttributeRenderer::ZentileAttributeRenderer(ui::View* view, ui::UIFactory* factory)
    : _factory(factory), _view(view), _baseWidth(view->root()->width()) {}

Ref<ui::IBaseControl> ZentileAttributeRenderer::view() const {
    return _view->root();
}

Ref<ui::IHaveSkin> ZentileAttributeRenderer::iconSkin() const {
    return as<ui::IHaveSkin>(getGUIComponent(IMG_ICON).get());
}

Ref<ui::IBaseControl> ZentileAttributeRenderer::getGUIComponent(const std::string& id) const {
    return _view->component<ui::IBaseControl>(id);
}

Ref<ui::IHaveInteraction> ZentileAttributeRenderer::getHitComponent() const {
    return as<ui::IHaveInteraction>(getGUIComponent("btnHit").get());
}

IAttributeRenderer& ZentileAttributeRenderer::setRawValue(const std::string& value) {
    if (const auto label = as<ui::IHaveText>(getGUIComponent(LBL_VALUE).get())) {
        label->setText(value);
    }
    return *this;
}

// The suffix picks one of the numbered value labels: "2" colours "lblValue2", and an empty one
// colours "lblValue".
IAttributeRenderer& ZentileAttributeRenderer::setRawColor(int color, const std::string& suffix) {
    if (const auto label = as<ui::IHaveText>(getGUIComponent(LBL_VALUE + suffix).get())) {
        label->setTextColor(color);
    }
    return *this;
}

IAttributeRenderer& ZentileAttributeRenderer::setAttribute(const std::vector<Value>& values) {
    if (const auto label = getGUIComponent(LBL_VALUE)) {
        _view->updateLocalizedProperty(label, "text", values);
    }
    return *this;
}

// Entry 0 goes to "lblValue1", entry 1 to "lblValue2", and so on; plain "lblValue" belongs to
// setAttribute(). A missing label drops its own entry and does not shift the others.
IAttributeRenderer& ZentileAttributeRenderer::setAdditionalAttributes(const std::vector<std::vector<Value>>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const auto label = getGUIComponent(LBL_VALUE + std::to_string(i + 1))) {
            _view->updateLocalizedProperty(label, "text", values[i]);
        }
    }
    return *this;
}

IAttributeRenderer& ZentileAttributeRenderer::setLabel(const std::string& label) {
    if (const auto control = getGUIComponent(LBL_LABEL)) {
        _view->updateLocalizedProperty(control, "text", {Value(label)});
    }
    return *this;
}

IAttributeRenderer& ZentileAttributeRenderer::setIcon(const std::string& name) {
    if (const auto icon = iconSkin()) {
        releaseSkin(icon);
        icon->setSkin(_factory->getTexture(name));
    }
    return *this;
}

// The flag is used up only when the resources context takes the skin. Without a content service
// the skin is merely cleared and the flag stays set for the next change of icon.
void ZentileAttributeRenderer::releaseSkin(ui::IHaveSkin* component) {
    const auto content = StaticContext::getContentResourceService();
    if (_clearContentResource && content) {
        _clearContentResource = false;
        content->resourcesContext()->releaseSkin(component);
        return;
    }
    component->setSkin(nullptr);
}

IAttributeRenderer& ZentileAttributeRenderer::setBackground(const std::string& name) {
    const auto background = as<ui::IHaveSkin>(getGUIComponent(IMG_BACKGROUND).get());
    if (!background) {
        return *this;
    }
    // An unknown name clears the background instead of asking for a stretched version of a texture
    // that is not there.
    if (!_factory->getTexture(name)) {
        background->setSkin(nullptr);
        return *this;
    }
    // A texture that code names by itself does not stretch; the attribute backgrounds keep corners of this size.
    background->setSkin(_factory->resourceFactory()->getSharedScale9(
        name, ui::UIRectangle(BACKGROUND_CORNER, BACKGROUND_CORNER, BACKGROUND_CORNER, BACKGROUND_CORNER)));
    return *this;
}

IAttributeRenderer& ZentileAttributeRenderer::setWidthScale(double scale) {
    _widthScale = scale;
    update();
    return *this;
}

IAttributeRenderer& ZentileAttributeRenderer::setState(const std::string& state) {
    _view->setCurrentState(state);
    return *this;
}

void ZentileAttributeRenderer::update() {
    _view->root()->setWidth(_widthScale * _baseWidth);
}

// Restores width, background and state, but leaves texts, colours and the icon to be set again by
// the next user of the row. The scale must be back at 1 before update() applies it.
void ZentileAttributeRenderer::reset() {
    _widthScale = 1;
    setBackground(PLAIN_BACKGROUND);
    _view->setCurrentState(DEFAULT_STATE);
    update();
}

ZentileUIFactory::ZentileUIFactory(ui::UIFactory* factory, ui::ICanHaveChildren* container)
    : _factory(factory), _container(container) {}

void ZentileUIFactory::fitRows(ui::ICanHaveChildren* container, double width) {
    for (int i = 0; container && i < container->numChildren(); ++i) {
        const auto row = container->getChildAt(i);
        if (row) {
            row->setWidth(width);
        }
    }
}

// With rows of 30 each, a gap of 5 and a room of 80, the sums run 30, 65, 100, so the result is
// 65. Hidden rows add neither height nor gap, and a first shown row taller than the room gives 0.
double ZentileUIFactory::wholeRowsHeight(const ui::ICanHaveChildren* container, double room) {
    if (!container) {
        return 0;
    }
    const auto layout = container->layout();
    const double gap = layout ? layout->gap() : 0;
    double height = 0;
    // A flag rather than a test for zero height, since a shown first row of height 0 is still
    // followed by a gap.
    bool first = true;
    for (int i = 0; i < container->numChildren(); ++i) {
        const auto row = container->getChildAt(i);
        if (!row || !row->visible()) {
            continue;
        }
        const double bottom = first ? row->height() : height + gap + row->height();
        if (bottom > room) {
            // Stops here instead of trying later, smaller rows, because the result must describe
            // an unbroken run from the top.
            break;
        }
        height = bottom;
        first = false;
    }
    return height;
}

// Each call asks the factory for a view and wraps it in a new renderer; the row enters the
// container only through addChild().
Ref<IAttributeRenderer> ZentileUIFactory::createAttributeRenderer(const std::string& id) {
    return make<ZentileAttributeRenderer>(_factory->generateView(id), _factory);
}

void ZentileUIFactory::addChild(ui::IBaseControl* child) {
    if (_container) {
        _container->addChild(child);
    }
}

void ZentileUIFactory::removeChildren() {
    if (_container) {
        _container->removeChildren();
    }
}

void ZentileUIFactory::forceLayout() {
    if (_container && _container->layout()) {
        _container->layout()->measure();
    }
}

} // namespace duzeva::game
