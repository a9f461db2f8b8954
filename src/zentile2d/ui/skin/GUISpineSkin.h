#pragma once

#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

class GSpine;

/// Draws a skeletal animation in the middle of its element. The origin advances it until it is disposed, and all its
/// clones show the same pose.
class GUISpineSkin : public GUISkin {
public:
    static void describe(ClassBuilder<GUISpineSkin>& c);

    explicit GUISpineSkin(const std::string& id = {}, GSpine* spine = nullptr, GUISpineSkin* origin = nullptr);

    /// Its animation moves from frame to frame.
    bool keepsItsDraws() const override { return false; }
    bool render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                double inAlpha) override;
    Ref<GUISkin> clone() override;
    void dispose() override;
    virtual void update_handler(double deltaTime);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GSpine> spine;
};

} // namespace duzeva::zentile
