#include "game/view/station/GameObjectFactory.h"

#include "game/view/hints/GameHintsOverlay.h"
#include "game/view/station/balloons/Balloon.h"
#include "game/view/station/balloons/Chest.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

Ref<Balloon> GameObjectFactory::createBalloon(BalloonVO* balloonVO, IStationControllerViewDelegate* stationController) {
    const auto balloon = make<Balloon>(balloonVO, stationController);
    balloon->setObjectScale(ui::ViewFactory::gameObjectScale());
    return balloon;
}

Ref<Chest> GameObjectFactory::createChest(ChestVO* chestVO, bool animateFall,
                                          IStationControllerViewDelegate* stationController) {
    const auto chest = make<Chest>(chestVO, animateFall, stationController);
    chest->setObjectScale(ui::ViewFactory::gameObjectScale());
    return chest;
}

Ref<GameHintsOverlay> GameObjectFactory::createGameHintsOverlay(ui::UIFactory* uiFactory) {
    const auto overlay = make<GameHintsOverlay>(uiFactory);
    overlay->setObjectScale(ui::ViewFactory::gameObjectScale());
    return overlay;
}

} // namespace duzeva::game
