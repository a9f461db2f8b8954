#pragma once

#include "core/signals/Signal.h"
#include "game/view/station/balloons/IGameObject.h"
#include "runtime/Callback.h"
#include "zentile2d/geom/GPoint.h"

#include <string>

namespace duzeva::zentile {
class GMouseInput;
class GNode;
class GSprite;
} // namespace duzeva::zentile

namespace duzeva::game {

class BalloonVO;
class IStationControllerViewDelegate;

/// Plays a short frame animation from the balloon and chest atlas, once or in a loop.
class BalloonAnimationController final : public Object {
public:
    /// `finishCallback` may be empty.
    BalloonAnimationController(int framesCount, int fps, bool isLoop = false, Callback<> finishCallback = {});
    void onConstructed() override;

    const Ref<zentile::GNode>& getNode() const { return _container; }
    /// The frame that shows next, from 1.
    int actualFrame() const { return _actualFrame; }
    /// Stops the frames. The node is its holder's to dispose.
    void dispose();

private:
    void nextFrame();
    void onFrame(double passedTime);

    int _framesCount;
    bool _isLoop;
    int _fps;
    Callback<> _finishCallback;
    Ref<zentile::GSprite> _image;
    int _actualFrame = 1;
    double _timeOneFrame = 0;
    double _timePassed = 0;
    Ref<zentile::GNode> _container;
    bool _running = false;
};

/// A balloon with a basket or a letter, which rises over the platform and fades at the end of its life. A tap hands
/// it to the station controller; once the reward is given, the platform pops it.
class Balloon final : public IGameObject {
public:
    /// The balloon rises this far over its life.
    static constexpr double RISE_HEIGHT = 400;
    static constexpr int POP_FRAMES = 3;
    static constexpr int POP_FPS = 12;

    Balloon(BalloonVO* balloonVO, IStationControllerViewDelegate* stationController);
    void onConstructed() override;

    void setObjectScale(double value) override;
    /// Takes the part pictures again.
    void reloadTextures();
    /// 0 without a picture.
    double getWidth() const;
    const std::string& balloonId() const;
    /// Starts rising from that place in `container`.
    void animate(zentile::GNode* container, double startX, double startY);
    /// Takes the parts away and plays the pop, which disposes the balloon.
    void popMe();
    /// Milliseconds.
    void onFrame(double delta);
    /// Takes the height and the fade of its age after frames that did not reach it, as while its station was set
    /// aside for a ride; one whose life ended meanwhile ends.
    void catchUp();
    zentile::GPoint getWorldPoint(const zentile::GPoint& point) const;
    core::Signal1<Balloon*>& onDisposedSignal() { return _onDisposedSignal; }
    void dispose();

    const Ref<zentile::GNode>& container() const { return _container; }
    bool isDisposed() const { return _disposed; }
    bool isMouseOver() const { return _isMouseOver; }

private:
    void createGraphics();
    void mouseOver_handler(zentile::GMouseInput* input);
    void mouseOut_handler(zentile::GMouseInput* input);
    void mouseDown_handler(zentile::GMouseInput* input);

    double _startX = 0;
    double _startY = 0;
    double _totalTime = 0;
    Ref<BalloonVO> _balloonVO;
    Ref<IStationControllerViewDelegate> _stationController;
    Ref<zentile::GSprite> _imageBallon;
    Ref<zentile::GSprite> _imageBasket;
    Ref<zentile::GNode> _container;
    bool _isMouseOver = false;
    Ref<BalloonAnimationController> _frameByFrameController;
    core::Signal1<Balloon*> _onDisposedSignal;
    bool _disposed = false;
};

} // namespace duzeva::game
