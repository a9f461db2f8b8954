/*
 * Shows one arrow node on a target, in two passes through `setArrow`. The first pass only stores
 * the target and starts a ticker; when the countdown ends, `onTick` calls `setArrow` again with
 * force, which places the node in the container and starts the endless tween. A target that
 * arrives during the countdown replaces the stored one without starting the count again. Each
 * accepted target first goes through `clearArrow`, so the old tween never runs on with the new
 * one.
 */
#include "game/view/hints/GameHintsOverlay.h"

#include "game/core/Timers.h"
#include "game/view/hints/HintArrowDirection.h"
#include "ui/base/UITexture.h"
#include "ui/view/UIFactory.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/tween/GTweenSequence.h"
#include "zentile2d/tween/GTweenStep.h"

#include <limits>
#include <numbers>

namespace duzeva::game {

namespace {

constexpr const char* GO_DOWN_STEP = "goDown";

// `setRotation` is given radians: 270 degrees become about 4.71.
double degrees(double value) {
    return value * std::numbers::pi / 180;
}

} // namespace

GameHintsOverlay::GameHintsOverlay(ui::UIFactory* uiFactory) {
    // The arrow is drawn by the engine over the station, also when the screens are on the display list.
    if (const auto texture = uiFactory->getTexture(ARROW_TEXTURE)) {
        arrowTexture.take(texture->source(), ARROW_TEXTURE);
    }
    // Comes after the texture is taken, because the node copies the texture reference when it is
    // made.
    createArrow();
}

void GameHintsOverlay::createArrow() {
    _arrow = zentile::GNode::createWithGSpriteComponent("hintArrow");
    _arrow->texture = arrowTexture.texture();
}

double GameHintsOverlay::arrowHalfHeight() const {
    const Ref<zentile::GTexture>& texture = arrowTexture.texture();
    // A picture 80 high at a scale of 0.5 is drawn 40 high, so the answer is 20.
    return texture ? texture->height() * _objectScale * 0.5 : 0;
}

zentile::GNode* GameHintsOverlay::arrowNode() const {
    return _arrow ? _arrow->node().get() : nullptr;
}

void GameHintsOverlay::setArrow(zentile::GNode* container, const zentile::GRectangle& rect,
                                const std::string& direction, bool forceToShow) {
    // After `dispose` a request must not start the ticker or build a node again.
    if (!container || _disposed) {
        return;
    }
    const bool sameTarget =
        _container.get() == container && rect.x == _rect.x && rect.y == _rect.y && _direction == direction;
    if (!forceToShow && sameTarget) {
        return;
    }
    // Has to come before the new target is stored, because it resets the container and the
    // direction.
    clearArrow();
    _direction = direction;
    _rect = rect;
    _container = container;
    if (!forceToShow) {
        // A countdown that runs shows the target stored last when it ends.
        if (_tickSecondsCounter == 0) {
            startTicker();
        }
        return;
    }
    // The node may have been disposed since it was last shown, so a new one is made when needed.
    if (!arrowNode() || arrowNode()->isDisposed()) {
        createArrow();
    }
    zentile::GNode* arrow = arrowNode();
    if (!arrow->isDisposed() && !container->isDisposed()) {
        arrow->setScaleX(_objectScale);
        arrow->setScaleY(_objectScale);
        arrow->setVisible(true);
        container->addChild(arrow);
    }
    // Computes the two locations that the next two calls read: the arrow starts at the source, and
    // the tween leads it to the target.
    moveArrowToPosition(rect);
    arrow->setPosition(_arrowSourceLocation.x, _arrowSourceLocation.y);
    animate();
}

void GameHintsOverlay::startTicker() {
    _tickSecondsCounter = SECONDS_TO_SHOW_HINT;
    Timers::instance()->addEverySecond(bound(this, &GameHintsOverlay::onTick));
}

void GameHintsOverlay::onTick(double ms) {
    // From 2, the first two ticks count down to 1 and 0, and the third takes the ticker off and
    // shows the arrow.
    if (_tickSecondsCounter >= 1) {
        --_tickSecondsCounter;
        return;
    }
    Timers::instance()->removeEverySecond(bound(this, &GameHintsOverlay::onTick));
    // Nothing is shown when the container has died or `clearArrow` has dropped it during the
    // countdown.
    if (const auto container = _container.lock()) {
        // `value_or` hands over a copy of the direction, which outlives the reset of `_direction`
        // inside `setArrow`.
        setArrow(container, _rect, _direction.value_or(""), true);
    }
}

// Puts the source at the middle of the chosen side and the target location `BOB_DISTANCE` further
// out. For x 100, y 50, width 60 and height 40, the right side gives (160, 70) and (200, 70), the
// top side (130, 50) and (130, 10).
void GameHintsOverlay::moveArrowToPosition(const zentile::GRectangle& rect) {
    const double x = rect.x;
    const double y = rect.y;
    const double w = rect.width;
    const double h = rect.height;
    std::optional<double> rotation;
    if (_direction == HintArrowDirection::LEFT) {
        rotation = 270;
        _arrowSourceLocation = {x, y + h / 2};
        _arrowTargetLocation = {x - BOB_DISTANCE, y + h / 2};
    } else if (_direction == HintArrowDirection::RIGHT) {
        rotation = 90;
        _arrowSourceLocation = {x + w, y + h / 2};
        _arrowTargetLocation = {x + w + BOB_DISTANCE, y + h / 2};
    } else if (_direction == HintArrowDirection::TOP) {
        rotation = 0;
        _arrowSourceLocation = {x + w / 2, y};
        _arrowTargetLocation = {x + w / 2, y - BOB_DISTANCE};
    } else if (_direction == HintArrowDirection::BOTTOM) {
        rotation = 180;
        _arrowSourceLocation = {x + w / 2, y + h};
        _arrowTargetLocation = {x + w / 2, y + h + BOB_DISTANCE};
    } else {
        // An unknown or empty direction puts both ends at the container's origin and leaves the
        // rotation as it was.
        _arrowSourceLocation = {0, 0};
        _arrowTargetLocation = {0, 0};
    }
    if (rotation && arrowNode()) {
        arrowNode()->setRotation(degrees(*rotation));
    }
}

void GameHintsOverlay::animate() {
    // The tween takes its end points when it is created, so new locations count only because
    // `clearArrow` has dropped the old tween before.
    if (!_tween) {
        createTween();
    }
}

void GameHintsOverlay::createTween() {
    zentile::GNode* arrow = arrowNode();
    if (!arrow) {
        return;
    }
    // The member is emptied before the abort, so `_tween` no longer refers to the sequence that is
    // ending.
    if (const auto tween = std::exchange(_tween, nullptr); tween && tween->z2d_sequence) {
        tween->z2d_sequence->abort();
    }
    // Away from the target and back, fading in on the first way, for as long as the arrow is shown.
    _tween = zentile::GTween::create(arrow)
                 ->id(GO_DOWN_STEP)
                 ->propF("x", _arrowTargetLocation.x, BOB_SECONDS, false)
                 ->propF("y", _arrowTargetLocation.y, BOB_SECONDS, false)
                 ->propF("alpha", 1, BOB_SECONDS, false)
                 ->extend()
                 ->propF("x", _arrowSourceLocation.x, BOB_SECONDS, false)
                 ->propF("y", _arrowSourceLocation.y, BOB_SECONDS, false)
                 ->propF("alpha", 1, BOB_SECONDS, false)
                 ->gotoStep(GO_DOWN_STEP, std::numeric_limits<int>::max());
}

void GameHintsOverlay::clearArrow() {
    if (const auto tween = std::exchange(_tween, nullptr); tween && tween->z2d_sequence) {
        tween->z2d_sequence->abort();
    }
    if (zentile::GNode* arrow = arrowNode()) {
        arrow->setVisible(false);
        // The next tween fades in from this 0. The node stays in its old container, only hidden.
        arrow->setAlpha(0);
    }
    _container = nullptr;
    _direction.reset();
}

void GameHintsOverlay::dispose() {
    // The tween is aborted first, while the node that it moves still exists.
    clearArrow();
    // The texture belongs to the UI package, which goes with the game; only the overlay's hold on it ends here.
    arrowTexture.release();
    if (zentile::GNode* arrow = arrowNode(); arrow && !arrow->isDisposed()) {
        arrow->dispose();
    }
    _arrow = nullptr;
    // Ends a countdown that is still running, which `clearArrow` alone would leave going.
    Timers::instance()->removeEverySecond(bound(this, &GameHintsOverlay::onTick));
    _disposed = true;
    unbindAll();
}

} // namespace duzeva::game
