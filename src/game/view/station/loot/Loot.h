#pragma once

#include "core/signals/Signal.h"
#include "game/view/base/EngineTexture.h"
#include "zentile2d/geom/GPoint.h"

#include <cstdint>

namespace duzeva::core {
class ResourceHandle;
}

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::zentile {
class GMouseInput;
class GNode;
class GSprite;
} // namespace duzeva::zentile

namespace duzeva::game {

class IStationControllerViewDelegate;
class LootVO;

/// One loot item of a train ride: a material icon that shoots up from the train plane, drifts off to the left, fades
/// and goes, unless the player presses it first, which collects it. The last items of a ride are tinted.
class Loot final : public Object {
public:
    /// How far the icon flies over its life.
    static constexpr double FLIGHT_X = -400;
    static constexpr double FLIGHT_Y = -300;
    static constexpr double ICON_SCALE = 0.5;
    static constexpr std::uint32_t LAST_TINT = 0xD30303;
    static constexpr std::uint32_t SECOND_TO_LAST_TINT = 0xFF9900;

    /// The tint of an item by the count of those left, the last being 1.
    static std::uint32_t tintOf(int countToEnd);

    Loot(ui::UIFactory* factory, LootVO* lootVO, IStationControllerViewDelegate* stationController);

    /// Adds the icon to `container` at the point, and starts its flight.
    void animate(zentile::GNode* container, double startX, double startY);
    /// The top centre of the icon, in world space.
    zentile::GPoint getWorldPoint() const;
    /// Ends the loot, once; the icon leaves its container.
    void dispose();

    const Ref<LootVO>& lootVO() const { return _lootVO; }
    /// Null once disposed.
    const Ref<zentile::GSprite>& image() const { return _image; }
    bool isDisposed() const { return _disposed; }

    /// Once, when the loot ends.
    core::Signal0 onDisposedSignal;

private:
    void onFrame(double deltaTime);
    void onExternalImageLoaded(core::ResourceHandle* handle);
    void clearResourceHandle();
    void mouseOver_handler(zentile::GMouseInput* input);
    void mouseOut_handler(zentile::GMouseInput* input);
    void mouseDown_handler(zentile::GMouseInput* input);

    double _startX = 0;
    double _startY = 0;
    double _lifeTime = 0;
    double _fadeOutTime = 0;
    double _fadeOutDelay = 0;
    double _totalTime = 0;
    bool _isMouseOver = false;
    bool _disposed = false;
    Ref<LootVO> _lootVO;
    Ref<IStationControllerViewDelegate> _stationController;
    Ref<zentile::GSprite> _image;
    /// The icon's picture as the engine's texture, which the loot lets go of when it ends.
    EngineTexture _picture;
    Ref<core::ResourceHandle> _resourceHandle;
};

} // namespace duzeva::game
