#pragma once

#include "game/view/base/EngineTexture.h"
#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"
#include "zentile2d/geom/GRectangle.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::zentile {
class GNode;
class GSprite;
class GTexture;
class GTweenStep;
} // namespace duzeva::zentile

namespace duzeva::game {

/// The hint arrow, which bobs towards and away from its target in the station. A new target is shown after a short
/// countdown, so that the arrow does not jump about while the station settles.
class GameHintsOverlay final : public virtual Object {
public:
    static constexpr const char* ARROW_TEXTURE = "tutorial-arrow-icon";
    /// How far the arrow moves away from its target, in the container's units, and in how long.
    static constexpr double BOB_DISTANCE = 40;
    static constexpr double BOB_SECONDS = 0.6;
    static constexpr int SECONDS_TO_SHOW_HINT = 2;

    explicit GameHintsOverlay(ui::UIFactory* uiFactory);

    void setObjectScale(double scale) { _objectScale = scale; }
    double objectScale() const { return _objectScale; }
    /// Half the arrow's height as drawn in its container.
    double arrowHalfHeight() const;

    /// Asks for the arrow on a target. Unless forced, an unchanged target changes nothing, and a new one is shown
    /// when the countdown ends.
    void setArrow(zentile::GNode* container, const zentile::GRectangle& rect, const std::string& direction,
                  bool forceToShow = false);
    /// Hides the arrow and forgets its container; a running countdown goes on.
    void clearArrow();
    void dispose();

    /// The node of the arrow, or null; for tests and the station's own checks.
    zentile::GNode* arrowNode() const;
    bool isCountingDown() const { return _tickSecondsCounter > 0; }
    const zentile::GPoint& sourceLocation() const { return _arrowSourceLocation; }
    const zentile::GPoint& targetLocation() const { return _arrowTargetLocation; }

private:
    void startTicker();
    void onTick(double ms);
    void moveArrowToPosition(const zentile::GRectangle& rect);
    void animate();
    void createTween();
    void createArrow();

    Ref<zentile::GSprite> _arrow;
    /// The package's picture of the arrow, as the engine draws it.
    EngineTexture arrowTexture;
    Ref<zentile::GTweenStep> _tween;
    zentile::GPoint _arrowSourceLocation;
    zentile::GPoint _arrowTargetLocation;
    std::optional<std::string> _direction;
    zentile::GRectangle _rect;
    Weak<zentile::GNode> _container;
    double _objectScale = 1;
    int _tickSecondsCounter = 0;
    bool _disposed = false;
};

} // namespace duzeva::game
