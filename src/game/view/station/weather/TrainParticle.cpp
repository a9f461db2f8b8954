/*
 * Holds the two colours of a puff as fractions and blends them by age. `setFromToColor` stores
 * only the ends, so `updateColor` has to follow before the particle's own colour changes.
 */
#include "game/view/station/weather/TrainParticle.h"

#include "zentile2d/particles/GParticlePool.h"

#include <algorithm>

namespace duzeva::game {

namespace {

double channel(int color, int shift) {
    // For 0x808080 and a shift of 16, this is 128 / 255, about 0.502.
    return ((color >> shift) & 0xFF) / 255.0;
}

} // namespace

TrainParticle::TrainParticle(zentile::GParticlePool* pool) : GParticle(pool) {}

void TrainParticle::describe(ClassBuilder<TrainParticle>& c) {
    c.base<GParticle>().constructor<zentile::GParticlePool*>();
}

void TrainParticle::setFromToColor(int fromColor, int toColor) {
    fromColorR = channel(fromColor, 16);
    fromColorG = channel(fromColor, 8);
    fromColorB = channel(fromColor, 0);
    toColorR = channel(toColor, 16);
    toColorG = channel(toColor, 8);
    toColorB = channel(toColor, 0);
}

// The end colour is reached at a quarter of the life.
void TrainParticle::updateColor() {
    // An age of 0.125 gives 0.5, halfway between the colours; the clamp holds the end colour from
    // 0.25 on.
    const double k = std::clamp(4 * accumulatedTime, 0.0, 1.0);
    red = fromColorR + (toColorR - fromColorR) * k;
    green = fromColorG + (toColorG - fromColorG) * k;
    blue = fromColorB + (toColorB - fromColorB) * k;
}

} // namespace duzeva::game
