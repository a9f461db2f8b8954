/*
 * Fills in the parts of a particle weather that are particular to rain: the drop texture, the pool
 * and the module that moves the drops. The constructor hangs the overlay in the container,
 * `layOut` stretches it to the stage, and `dispose` takes it out again after the base class has
 * finished with the particles.
 */
#include "game/view/station/weather/RainWeather.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/view/station/weather/WeatherParticleModules.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/particles/GParticlePool.h"

namespace duzeva::game {

using namespace zentile;

GParticlePool* RainWeather::sharedPool() {
    // The `Ref` itself is on the heap and never destroyed, so the raw pointer stays valid even
    // while other statics are torn down at exit.
    static const auto* const pool = new Ref<GParticlePool>(make<GParticlePool>());
    return *pool;
}

RainWeather::RainWeather(std::uint32_t rainOverlayColor) {
    _overlay = GNode::createWithGSpriteComponent();
    _overlay->texture = StaticContext::getContentResourceService()->getRainOverlayTexture();
    // The colour is unsigned, so the shift leaves 0 to 255 with no sign bits: 0x80000000 gives 128
    // / 255, about 0.5.
    _overlay->node()->setAlpha(static_cast<double>(rainOverlayColor >> 24) / 255);
    container()->addChild(_overlay->node());
}

Ref<GTexture> RainWeather::particleTexture() const {
    return StaticContext::getContentResourceService()->getRainDropTexture();
}

Ref<GParticleEmitterModule> RainWeather::createModule(double wrapX, double wrapY) const {
    return make<RainDropParticleModule>(wrapX, wrapY);
}

void RainWeather::layOut(double stageWidth, double stageHeight) {
    if (_overlay) {
        _overlay->node()->setScale(stageWidth, stageHeight);
    }
}

void RainWeather::dispose() {
    ParticleWeather::dispose();
    // The member is emptied first, so a second `dispose` skips this block and a later `layOut`
    // finds no overlay to scale.
    if (const auto overlay = std::exchange(_overlay, nullptr)) {
        container()->removeChild(overlay->node());
        overlay->node()->dispose();
    }
}

} // namespace duzeva::game
