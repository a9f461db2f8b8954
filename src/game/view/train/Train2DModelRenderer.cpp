/*
 * Puts a train into the UI by pairing a control with a drawing of its own. Calls for parts, scale
 * and greyness go straight to the `ZentileTrain`, while the control's size also goes to the engine
 * element, whose skin draws that same train. The constructor joins the two and `dispose` takes
 * them apart, leaving no train behind, so nothing that reaches the train may be called after it.
 */
#include "game/view/train/Train2DModelRenderer.h"

#include "game/definitions/LocomotiveDefinition.h"
#include "game/view/gui/EngineElement.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/TrainGUISkin.h"
#include "ui/base/ControlInterfaces.h"
#include "zentile2d/ui/element/GUIElement.h"

namespace duzeva::game {

using namespace zentile;

void Train2DModelRenderer::describe(ClassBuilder<Train2DModelRenderer>& c) {
    c.base<ui::GroupUIControl>().constructor<ui::UIFactory*>().writeOnly("useOffset",
                                                                         &Train2DModelRenderer::setUseOffset);
}

Train2DModelRenderer::Train2DModelRenderer(ui::UIFactory* factory, bool isDay) : GroupUIControl(factory) {
    _component = make<ZentileTrain>();
    _component->setup(isDay, nullptr, ZentileTrain::PIVOT_LEFT_TOP, false);
    // The train is drawn by the 2D engine's UI elements; on the display list the panel keeps its place, empty.
    _guiElement = engineElementOf(this);
    // Without an element the control still holds its train and passes calls to it, but there is no
    // skin to draw it.
    if (_guiElement) {
        _guiElement->setSkin(make<TrainGUISkin>(_component));
    }
}

Ref<Train2DModelRenderer> Train2DModelRenderer::fillingPanel(ui::UIFactory* factory, ui::ICanHaveChildren* panel,
                                                             bool useOffset) {
    auto renderer = make<Train2DModelRenderer>(factory);
    renderer->setUseOffset(useOffset);
    // A long train is drawn smaller rather than past the edge of its panel.
    renderer->setAutoScale(true);
    // The size is copied from the panel as it is now, so the panel needs its final size before
    // this call.
    renderer->setWidth(panel->width());
    renderer->setHeight(panel->height());
    panel->addChild(renderer);
    return renderer;
}

void Train2DModelRenderer::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    if (_guiElement) {
        _guiElement->setPreferredWidth(width);
    }
}

void Train2DModelRenderer::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    if (_guiElement) {
        _guiElement->setPreferredHeight(height);
    }
}

void Train2DModelRenderer::setAutoScale(bool value) {
    _component->setAutoScale(value);
}

void Train2DModelRenderer::setScale(double value) {
    // Kept apart from the train's own scale, which fitting can change: with 1 set here and 0.5
    // after fitting, `clear` goes back to 1.
    _scale = value;
    _component->setScale(value);
}

void Train2DModelRenderer::setGrayScale(bool value) {
    _component->setGrayScale(value);
}

void Train2DModelRenderer::setTrain(const ITrain* train, int maxWidth) {
    _component->setTrain(train, maxWidth);
}

void Train2DModelRenderer::setLoco(LocomotiveDefinition* definition) {
    _component->addLoco(definition);
}

void Train2DModelRenderer::setWagon(WagonDefinition* definition) {
    // Each wagon goes in at index 0, so adding A, B and then C shows C, B, A behind the
    // locomotive.
    _component->addWagon(definition, 0);
}

Ref<LocomotiveDefinition> Train2DModelRenderer::getLocoDefinition() const {
    return _component->getLocoDefinition();
}

void Train2DModelRenderer::updateAnims(const TrainRenderData& renderData) {
    _component->updateAnims(renderData);
}

void Train2DModelRenderer::clear() {
    _component->clean();
    if (_component->scale() != _scale) {
        _component->setScale(_scale);
    }
}

double Train2DModelRenderer::getTrainWidth() const {
    return _component->width();
}

int Train2DModelRenderer::numWagons() const {
    return _component->numWagons();
}

double Train2DModelRenderer::getTrainHeight() const {
    return _component->height();
}

void Train2DModelRenderer::setUseOffset(bool value) {
    _component->setUseOffset(value);
}

core::Signal0& Train2DModelRenderer::onResize() const {
    return _component->onResize;
}

void Train2DModelRenderer::dispose() {
    if (_guiElement) {
        // The skin comes off before the train is disposed, as it holds the train too and could
        // otherwise be asked to draw it afterwards. Swapping the member for null makes a second
        // `dispose` skip this step.
        std::exchange(_guiElement, nullptr)->setSkin(nullptr);
    }
    if (_component) {
        std::exchange(_component, nullptr)->dispose();
    }
    GroupUIControl::dispose();
}

} // namespace duzeva::game
