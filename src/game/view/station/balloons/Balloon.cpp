/*
 * Draws a balloon as two tappable sprites under one container node, makes it rise and fade with
 * time, and plays a short pop at its end. Times come in as milliseconds: the engine's update
 * signal drives the pop frames, while Balloon::onFrame is driven from outside and sets height and
 * alpha. A tap only passes the balloon's id to the station controller. popMe swaps the sprites for
 * the pop animation, whose finish callback is the balloon's dispose; onFrame reaches the same
 * dispose when the life ends, so a flag lets it run once.
 */
#include "game/view/station/balloons/Balloon.h"

#include "game/core/StaticContext.h"
#include "game/core/util/Equation.h"
#include "game/definitions/BalloonDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/BalloonVO.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "runtime/Text.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

namespace {

Ref<IContentResourceService> content() {
    return StaticContext::getContentResourceService();
}

} // namespace

BalloonAnimationController::BalloonAnimationController(int framesCount, int fps, bool isLoop, Callback<> finishCallback)
    : _framesCount(framesCount),
      _isLoop(isLoop),
      _fps(fps),
      _finishCallback(std::move(finishCallback)),
      _container(make<zentile::GNode>()) {}

void BalloonAnimationController::onConstructed() {
    _timePassed = 0;
    _timeOneFrame = 1.0 / _fps;
    _running = true;
    zentile::Zentile2D::getInstance()->onUpdate.add(bound(this, &BalloonAnimationController::onFrame));
    nextFrame();
}

// Shows frame _actualFrame and moves the counter on, so the counter is one ahead of the picture.
// With 3 frames at 12 a second, pictures come at about 0, 1/12 and 2/12 s; the call at 3/12 s
// finds 4 and ends the run or, in a loop, starts again from 1.
void BalloonAnimationController::nextFrame() {
    if (_actualFrame > _framesCount) {
        if (!_isLoop) {
            // Copied first, since the callback may drop the last reference to this controller, as
            // Balloon::dispose can; no member is touched after the call.
            const auto finish = _finishCallback;
            dispose();
            if (finish) {
                finish();
            }
            return;
        }
        _actualFrame = 1;
    }
    const auto texture = content() ? content()->getBalloonAnimationTexture(_actualFrame) : nullptr;
    if (!texture) {
        dispose();
        return;
    }
    if (!_image) {
        _image = zentile::GNode::createWithGSpriteComponent();
        _container->addChild(_image->node());
    }
    _image->texture = texture;
    ++_actualFrame;
}

void BalloonAnimationController::onFrame(double passedTime) {
    if (!_running) {
        return;
    }
    _timePassed += passedTime / 1000;
    if (_timeOneFrame <= _timePassed) {
        // Time beyond one frame is dropped, so a long update still moves on by a single frame.
        _timePassed = 0;
        nextFrame();
    }
}

void BalloonAnimationController::dispose() {
    _running = false;
    if (const auto engine = zentile::Zentile2D::getInstance()) {
        engine->onUpdate.remove(bound(this, &BalloonAnimationController::onFrame));
    }
}

Balloon::Balloon(BalloonVO* balloonVO, IStationControllerViewDelegate* stationController)
    : _balloonVO(balloonVO), _stationController(stationController) {}

void Balloon::onConstructed() {
    createGraphics();
}

void Balloon::createGraphics() {
    _container = make<zentile::GNode>();
    // The nodes refer back to the balloon that holds them; dispose clears these references to
    // break the cycle.
    _container->userData = Ref<Object>(this);
    _container->setMouseEnabled(false);
    _container->mouseChildren = true;
    _imageBallon = zentile::GNode::createWithGSpriteComponent();
    _imageBasket = zentile::GNode::createWithGSpriteComponent();
    for (const auto& part : {_imageBallon, _imageBasket}) {
        const auto& node = part->node();
        node->setMouseEnabled(true);
        node->userData = Ref<Object>(this);
        node->onMouseOver.add(bound(this, &Balloon::mouseOver_handler));
        node->onMouseOut.add(bound(this, &Balloon::mouseOut_handler));
        node->onMouseDown.add(bound(this, &Balloon::mouseDown_handler));
        _container->addChild(node);
    }
    reloadTextures();
}

void Balloon::reloadTextures() {
    if (!_balloonVO->def() || !content()) {
        return;
    }
    // Pictures are taken by place: "a,b" gives a to the balloon and b to the basket. An id without
    // a comma leaves the basket's texture as it was.
    const auto parts = text::split(_balloonVO->def()->contentId(), ",");
    if (!parts.empty()) {
        _imageBallon->texture = content()->getBalloonPartTexture(parts[0]);
    }
    if (parts.size() > 1) {
        _imageBasket->texture = content()->getBalloonPartTexture(parts[1]);
    }
}

void Balloon::setObjectScale(double value) {
    if (_container) {
        _container->setScale(value, value);
    }
}

// Both sprites share this handler, so the flag keeps the balloon counted at most once among the
// hovered buttons. The count is given back in mouseOut_handler or, if the pointer is still over
// it, in dispose.
void Balloon::mouseOver_handler(zentile::GMouseInput*) {
    if (!_isMouseOver) {
        _isMouseOver = true;
        ui::ZentileFramework::incrementButtonsOver();
    }
}

void Balloon::mouseOut_handler(zentile::GMouseInput*) {
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
}

void Balloon::mouseDown_handler(zentile::GMouseInput*) {
    _stationController->clickoutBalloon(balloonId());
}

double Balloon::getWidth() const {
    if (!_imageBallon || !_imageBallon->texture) {
        return 0;
    }
    return _imageBallon->node()->scaleX() * _imageBallon->texture->width();
}

const std::string& Balloon::balloonId() const {
    return _balloonVO->id();
}

void Balloon::animate(zentile::GNode* container, double startX, double startY) {
    _totalTime = 0;
    _startX = startX;
    _startY = startY;
    _container->setX(startX);
    _container->setY(startY);
    container->addChild(_container);
}

// The sprites are only detached here, which leaves the container to the pop frames; dispose frees
// them later.
void Balloon::popMe() {
    for (const auto& part : {_imageBallon, _imageBasket}) {
        if (const auto parent = part->node()->parent()) {
            parent->removeChild(part->node());
        }
    }
    _frameByFrameController =
        make<BalloonAnimationController>(POP_FRAMES, POP_FPS, false, bound(this, &Balloon::dispose));
    if (_container) {
        _container->addChild(_frameByFrameController->getNode());
    }
}

void Balloon::onFrame(double delta) {
    if (_disposed) {
        return;
    }
    _totalTime += delta / 1000;
    const double lifeTime = _balloonVO->lifeTime();
    _container->setY(Equation::easeOutCubic(_totalTime, _startY, -RISE_HEIGHT, lifeTime));
    // Alpha runs from 1 to 0 over the fade time once the delay has passed: with a delay of 20 s
    // and a fade of 4 s it is 0.5 at 22 s.
    if (_totalTime > _balloonVO->fadeOutDelay()) {
        _container->setAlpha(
            Equation::linear(_totalTime - _balloonVO->fadeOutDelay(), 1, -1, _balloonVO->fadeOutTime()));
    }
    if (_balloonVO->isEndOfLifeTime()) {
        dispose();
    }
}

void Balloon::catchUp() {
    // At age 12 s with 9 s played, one onFrame call of 3000 ms closes the gap. A balloon that is
    // level or ahead is left alone.
    const double behindSeconds = _balloonVO->age() - _totalTime;
    if (!_disposed && behindSeconds > 0) {
        onFrame(behindSeconds * 1000);
    }
}

zentile::GPoint Balloon::getWorldPoint(const zentile::GPoint& point) const {
    return _container->localToWorld(point);
}

void Balloon::dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
    if (_frameByFrameController) {
        std::exchange(_frameByFrameController, nullptr)->dispose();
    }
    // After popMe the sprites no longer hang under the container, so they are disposed one by one.
    for (const auto& part : {_imageBallon, _imageBasket}) {
        if (part) {
            part->node()->userData = nullptr;
            part->node()->dispose();
        }
    }
    if (_container) {
        _container->userData = nullptr;
        std::exchange(_container, nullptr)->dispose();
    }
    // Listeners are told last: container() is null by then, but balloonId() still answers.
    _onDisposedSignal.dispatch(this);
    _onDisposedSignal.removeAll();
    unbindAll();
}

} // namespace duzeva::game
