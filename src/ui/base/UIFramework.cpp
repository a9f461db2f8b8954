/*
 * Stands between the engine and the controls: it passes on the engine's mouse input and frames,
 * with coordinates in UI units, and keeps the scale between those units and pixels. The
 * constructor binds it to the engine and dispose ends that. The scale follows from the stage
 * height, the package height and a maximum, and is worked out again when one of them changes.
 * Wheel listeners and dismissables are lists walked from the newest entry back, over a copy, so
 * that callbacks may change them.
 */
#include "ui/base/UIFramework.h"

#include "ui/base/DescriptorFactory.h"
#include "ui/base/IUIEngine.h"
#include "ui/base/UIGroup.h"
#include "ui/base/ZentileUIEngine.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/util/ScreenUtils.h"
#include "ui/util/UIError.h"
#include "ui/util/UITime.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/textures/GTextureBase.h"

#include <algorithm>
#include <utility>

namespace duzeva::ui {

namespace {

constexpr int FRAMES_TO_WATCH_THE_STAGE = 60;

} // namespace

UIFramework::UIFramework() : UIFramework(make<ZentileUIEngine>()) {}

UIFramework::UIFramework(IUIEngine* engine)
    : descriptorFactory(make<DescriptorFactory>()),
      defaultFilteringType(zentile::GTextureFilteringType::LINEAR),
      _engine(engine) {
    // The engine has to be initialized beforehand; the check comes before anything is bound to it.
    if (!_engine->isInitialized()) {
        throw UIError("Zentile not initialized");
    }
    _engine->onMouseInput().add(bound(this, &UIFramework::onGMouseInput));
    _engine->onUpdate().add(bound(this, &UIFramework::onEnterFrame));
    _engine->onResize().add(bound(this, &UIFramework::onResize));
    _uiTime = make<UITime>(engine);
}

UIFramework::~UIFramework() = default;

void UIFramework::describe(ClassBuilder<UIFramework>& c) {
    c.writeOnly("root", &UIFramework::setRoot).typed("{ }");
    c.property("deviceScale", &UIFramework::deviceScale, &UIFramework::setDeviceScale)
        .property("maxDeviceScale", &UIFramework::maxDeviceScale, &UIFramework::setMaxDeviceScale)
        .property("packageConfig", &UIFramework::packageConfig, &UIFramework::setPackageConfig);
}

void UIFramework::dispose() {
    _uiTime->dispose();
    _onMouseClick.removeAll();
    _onMouseMove.removeAll();
    _onMouseDown.removeAll();
    _onMouseUp.removeAll();
    _onFrame.destroy();
    _wheelListeners.clear();
    _dismissables.clear();
    // Lets go of the layer without disposing it.
    _tooltipLayer = nullptr;
    // This ends the listeners on the engine too.
    unbindAll();
}

void UIFramework::addFrameListener(const Callback<>& listener) {
    _onFrame.add(listener);
}

void UIFramework::removeFrameListener(const Callback<>& listener) {
    _onFrame.remove(listener);
}

void UIFramework::onEnterFrame() {
    _onFrame.dispatch();
}

void UIFramework::onGMouseInput(zentile::GMouseInput* input) {
    namespace Type = zentile::GMouseInputType;
    // Engine pixels become UI units: 300 at a scale of 1.5 is 200.
    const double x = input->contextX / deviceScale();
    const double y = input->contextY / deviceScale();
    if (input->type == Type::MOUSE_DOWN) {
        _onMouseDown.dispatch(x, y, input->buttonDown);
    } else if (input->type == Type::MOUSE_MOVE) {
        _onMouseMove.dispatch(x, y, input->buttonDown);
    } else if (input->type == Type::MOUSE_UP) {
        _onMouseUp.dispatch(x, y, input->buttonDown);
        // A release counts as a click wherever the press was.
        _onMouseClick.dispatch(x, y);
    } else if (input->type == Type::MOUSE_WHEEL) {
        routeWheel({x, y}, input->delta);
    }
}

void UIFramework::routeWheel(zentile::GPoint point, int delta) {
    // Over a copy, because a listener may dispose any of the zones. A disposed one has no listeners left.
    const std::vector listeners = _wheelListeners;
    // No zone is tested here and no return value can stop the round, so the point goes to each
    // listener that is still live.
    for (auto listener = listeners.rbegin(); listener != listeners.rend(); ++listener) {
        if (*listener) {
            (*listener)(point, delta);
        }
    }
}

void UIFramework::addDismissable(const Callback<>& close) {
    // Adding a known callback again neither doubles it nor moves it to the top.
    if (std::find(_dismissables.begin(), _dismissables.end(), close) == _dismissables.end()) {
        _dismissables.push_back(close);
    }
}

void UIFramework::removeDismissable(const Callback<>& close) {
    std::erase(_dismissables, close);
}

bool UIFramework::dismissAll() {
    // A panel's own closing removes it from the list, so this walks a copy.
    const std::vector open = std::exchange(_dismissables, {});
    bool closed = false;
    // The list is already empty, so a callback added during the round stays for the next call.
    for (auto close = open.rbegin(); close != open.rend(); ++close) {
        if (*close) {
            (*close)();
            closed = true;
        }
    }
    return closed;
}

void UIFramework::addWheelListener(const WheelListener& listener) {
    if (std::find(_wheelListeners.begin(), _wheelListeners.end(), listener) == _wheelListeners.end()) {
        _wheelListeners.push_back(listener);
    }
}

void UIFramework::removeWheelListener(const WheelListener& listener) {
    std::erase(_wheelListeners, listener);
}

// Takes pixels, whereas hitTestScaled takes UI units in the space of the view's parent.
bool UIFramework::hitTest(IBaseControl* view, double x, double y) const {
    return hitTestScaled(view, x / deviceScale(), y / deviceScale());
}

bool UIFramework::hitTestScaled(IBaseControl* view, double x, double y) const {
    // All four edges count as inside. Children are tested only after this, so parts of them that
    // stick out of the view are not hit.
    const bool isInside =
        x >= view->x() && x <= view->x() + view->width() && y >= view->y() && y <= view->y() + view->height();
    if (!isInside || !view->visible() || view->alpha() == 0) {
        return false;
    }
    const Ref container = as<ICanHaveChildren>(view);
    const Ref skinned = as<IHaveSkin>(view);
    // A container without a skin is not hit by itself, just through a child; any other view is hit
    // across its whole rectangle.
    if (!container || (skinned && skinned->skin())) {
        return true;
    }
    for (int i = 0; i < container->numChildren(); ++i) {
        // Children lie relative to the view: a point at 150 in a view at 100 is 50 to them.
        if (hitTestScaled(container->getChildAt(i), x - view->x(), y - view->y())) {
            return true;
        }
    }
    return false;
}

Ref<Object> UIFramework::stage() const {
    return _engine->nativeStage();
}

double UIFramework::stageWidth() const {
    // In pixels, and zero when the check fails.
    return zentileSanityCheck() ? ScreenUtils::getRealScreenWidth() : 0;
}

double UIFramework::stageHeight() const {
    return zentileSanityCheck() ? ScreenUtils::getRealScreenHeight() : 0;
}

double UIFramework::deviceScale() const {
    // A scale set explicitly wins; the calculated one is still kept up to date behind it.
    return _explicitDeviceScale == CALCULATED_SCALE ? _calculatedDeviceScale : _explicitDeviceScale;
}

void UIFramework::setMaxDeviceScale(double scale) {
    if (_maxDeviceScale != scale) {
        _maxDeviceScale = scale;
        calculateDeviceScale();
    }
}

zentile::GPoint UIFramework::screenToUI(zentile::GPoint pixels) const {
    return {pixels.x / deviceScale(), pixels.y / deviceScale()};
}

void UIFramework::setPackageConfig(UIPackageConfig* config) {
    // Null drops the config but leaves the package height and the scale as they were.
    _packageConfig = config;
    if (config) {
        _packageHeight = config->height;
        calculateDeviceScale();
    }
}

// Fits the package's height to the stage's: 1080 over 720 gives 1.5, or 1.25 if that is the
// maximum. Width plays no part.
void UIFramework::calculateDeviceScale() {
    // Without a stage the last scale stands, since everything divides by it.
    if (const double scale = std::min(stageHeight() / _packageHeight, _maxDeviceScale); scale > 0) {
        _calculatedDeviceScale = scale;
    }
}

void UIFramework::onResize() {
    calculateDeviceScale();
}

void UIFramework::onActivate() {
    isActive = true;
    _afterActivateResize = FRAMES_TO_WATCH_THE_STAGE;
    // An empty size makes the first frame that finds a stage count as a resize.
    _lastStageSize = {};
    addFrameListener(bound(this, &UIFramework::afterActivateResize));
}

void UIFramework::afterActivateResize() {
    // The count drops before the test, so from 60 the size is compared on 59 frames and the
    // listener leaves on the sixtieth.
    if (--_afterActivateResize <= 0) {
        removeFrameListener(bound(this, &UIFramework::afterActivateResize));
        return;
    }
    if (const UIRectangle size(0, 0, stageWidth(), stageHeight()); !size.equals(_lastStageSize)) {
        _lastStageSize = size;
        onResize();
    }
}

Ref<Group> UIFramework::createLayer() {
    return createGroup();
}

Ref<Group> UIFramework::initTooltipLayer() {
    if (_tooltipLayer) {
        throw UIError("Tooltip layer should not be initialized twice.");
    }
    // Assigned once creation succeeds, so after a throw this can be called again.
    _tooltipLayer = createGroup();
    return _tooltipLayer;
}

// This and the methods below that throw are for a derived class to supply; createLayer and
// initTooltipLayer depend on this one.
Ref<UIGroup> UIFramework::createGroup() {
    throw UIError::abstractMethod();
}

Ref<Label> UIFramework::createLabel() {
    throw UIError::abstractMethod();
}

Ref<Image> UIFramework::createImage() {
    throw UIError::abstractMethod();
}

Ref<TextInput> UIFramework::createTextInput() {
    throw UIError::abstractMethod();
}

Ref<UIHitZone> UIFramework::createInteraction(UIControl*) {
    throw UIError::abstractMethod();
}

Ref<UIPackageLoader> UIFramework::newPackageLoader() {
    throw UIError::abstractMethod();
}

Ref<UITexture> UIFramework::textureFrom(Object*) {
    throw UIError::abstractMethod();
}

Ref<UITexture> UIFramework::quadFrom(int, double) {
    throw UIError::abstractMethod();
}

Ref<UITexture> UIFramework::scale3From(UITexture*, int, int, bool) {
    throw UIError::abstractMethod();
}

Ref<UITexture> UIFramework::scale9From(UITexture*, const UIRectangle&) {
    throw UIError::abstractMethod();
}

void UIFramework::setRoot(Object*) {
    throw UIError::abstractMethod();
}

void UIFramework::addChildAt(IBaseControl*, int) {
    throw UIError::abstractMethod();
}

void UIFramework::removeChild(IBaseControl*) {
    throw UIError::abstractMethod();
}

bool UIFramework::isRoot(IBaseControl*) const {
    throw UIError::abstractMethod();
}

// Answers that no type is known instead of throwing, so a derived class may leave it as it is.
std::optional<std::string> UIFramework::getPropertyType(std::string_view, std::string_view) const {
    return std::nullopt;
}

} // namespace duzeva::ui
