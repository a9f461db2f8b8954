#pragma once

#include "zentile2d/particles/GParticle.h"

namespace duzeva::game {

/// A puff of locomotive smoke, which turns from one colour to another in the first quarter of its life.
class TrainParticle final : public zentile::GParticle {
public:
    static void describe(ClassBuilder<TrainParticle>& c);

    explicit TrainParticle(zentile::GParticlePool* pool);

    /// Both are 0xRRGGBB.
    void setFromToColor(int fromColor, int toColor);
    /// Takes the colour for the particle's age, `accumulatedTime`.
    void updateColor();

    double fromColorR = 0;
    double fromColorG = 0;
    double fromColorB = 0;
    double toColorR = 0;
    double toColorG = 0;
    double toColorB = 0;
    /// The age at which the puff is gone.
    double totalTime = 0;
    /// Taken off the rotation each second.
    double rotSpeed = 0;
    /// How much the puff grows.
    double defScale = 0;
    /// The seconds that an age of 1 takes.
    double deltaModifier = 0;
};

} // namespace duzeva::game
