#pragma once

#include "game/view/station/balloons/IGameObject.h"
#include "zentile2d/geom/GPoint.h"

#include <string>

namespace duzeva::zentile {
class GMouseInput;
class GNode;
class GSprite;
class GTweenStep;
} // namespace duzeva::zentile

namespace duzeva::game {

class ChestVO;
class IStationControllerViewDelegate;

/// A reward package on the platform. A chest that appears while the player looks falls in under a parachute; one that
/// was there already simply stands. A tap opens it through the station controller, also while it falls.
class Chest final : public IGameObject {
public:
    /// Seconds.
    static constexpr double FALL_TIME = 5;
    static constexpr double FADE_OUT_TIME = 0.5;
    /// Pixels: the parachute hangs twice this over the chest's middle, and the hint arrow points this far above it.
    static constexpr double CONTAINER_OFFSET = 35;
    static constexpr double FALL_ANIMATION_OFFSET = 400;
    /// Pixels that the pointer may move on either axis between the press and the release of a tap.
    static constexpr double TAP_MOVE_LIMIT = 10;

    Chest(ChestVO* chestVO, bool animateFall, IStationControllerViewDelegate* stationController);
    void onConstructed() override;

    void setObjectScale(double value) override;
    void reloadTextures();
    const std::string& chestId() const;
    /// 0 without a picture.
    double getWidth() const;
    /// A falling chest keeps its own y.
    void spawn(zentile::GNode* container, double x, double y);
    void showGameHintsArrow();
    void dispose();

    const Ref<zentile::GNode>& container() const { return _container; }
    /// Null once it has landed.
    const Ref<zentile::GSprite>& parachute() const { return _balloon; }
    const Ref<zentile::GSprite>& image() const { return _image; }
    bool isFalling() const { return _tweenStepFall != nullptr; }
    bool isMouseOver() const { return _isMouseOver; }

private:
    void draw();
    void mouseOver_handler(zentile::GMouseInput* input);
    void mouseOut_handler(zentile::GMouseInput* input);
    void mouseDown_handler(zentile::GMouseInput* input);
    void mouseClick_handler(zentile::GMouseInput* input);
    void removeBalloon();
    void makeTouchable();
    void removeTweens();

    Ref<ChestVO> _chestVO;
    bool _animateFall;
    Ref<IStationControllerViewDelegate> _stationController;
    Ref<zentile::GSprite> _image;
    Ref<zentile::GSprite> _balloon;
    Ref<zentile::GNode> _container;
    bool _isMouseOver = false;
    /// Where in the world the chest was last pressed: the pointer moves there as the finger does, though a pan
    /// carries the chest along under it.
    zentile::GPoint _pressWorldPos;
    Ref<zentile::GTweenStep> _tweenStepAlpha;
    Ref<zentile::GTweenStep> _tweenStepFall;
};

} // namespace duzeva::game
