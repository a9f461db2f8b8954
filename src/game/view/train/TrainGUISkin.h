#pragma once

#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::game {

class ZentileTrain;

/// Draws a train into the rectangle of its UI element, in the element's place in the UI's order. The train belongs to
/// whoever made the skin.
class TrainGUISkin final : public zentile::GUISkin {
public:
    static void describe(ClassBuilder<TrainGUISkin>& c);

    /// Not registered by id.
    explicit TrainGUISkin(ZentileTrain* zentileTrain = nullptr, GUISkin* origin = nullptr);

    /// The train's wheels and smoke move from frame to frame.
    bool keepsItsDraws() const override { return false; }
    /// The colour and alpha are not used.
    bool render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                double inAlpha) override;
    Ref<GUISkin> clone() override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

    const Ref<ZentileTrain>& zentileTrain() const { return _zentileTrain; }

private:
    Ref<ZentileTrain> _zentileTrain;
};

} // namespace duzeva::game
