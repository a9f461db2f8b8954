#include "game/view/station/RegisterStationPrototypes.h"

#include "game/view/gui/GameGUISpineSkin.h"
#include "game/view/specialride/GradientGUIElement.h"
#include "game/view/spine/SpineGUIElement.h"
#include "game/view/station/train/DuzevaSpineComponent.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/station/weather/SmokeParticleModules.h"
#include "game/view/station/weather/WeatherParticleModules.h"
#include "game/view/train/TrainGUISkin.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::game {

void registerStationPrototypes() {
    using zentile::GPrototypeFactory;
    GPrototypeFactory::registerClass(classOf<ZentileTrain>());
    GPrototypeFactory::registerClass(classOf<DuzevaSpineComponent>());
    GPrototypeFactory::registerClass(classOf<TrainGUISkin>());
    GPrototypeFactory::registerClass(classOf<GameGUISpineSkin>());
    GPrototypeFactory::registerClass(classOf<GradientGUIElement>());
    GPrototypeFactory::registerClass(classOf<SpineGUIElement>());
    GPrototypeFactory::registerClass(classOf<SteamParticleModule>());
    GPrototypeFactory::registerClass(classOf<DieselParticleModule>());
    GPrototypeFactory::registerClass(classOf<RainDropParticleModule>());
    GPrototypeFactory::registerClass(classOf<FlakesParticleModule>());
}

} // namespace duzeva::game
