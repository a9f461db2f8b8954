#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::game {

class Balloon;
class BalloonVO;
class Chest;
class ChestVO;
class GameHintsOverlay;
class IStationControllerViewDelegate;

/// Makes the objects that the station places as game objects, each at the one scale that the UI configuration gives
/// them, so that they look the same size on every screen.
namespace GameObjectFactory {

Ref<Balloon> createBalloon(BalloonVO* balloonVO, IStationControllerViewDelegate* stationController);
/// `animateFall` for a chest that has just appeared, rather than one that was there when the station was shown.
Ref<Chest> createChest(ChestVO* chestVO, bool animateFall, IStationControllerViewDelegate* stationController);
Ref<GameHintsOverlay> createGameHintsOverlay(ui::UIFactory* uiFactory);

} // namespace GameObjectFactory

} // namespace duzeva::game
