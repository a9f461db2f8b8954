#pragma once

#include "zentile2d/ui/element/GUIElement.h"

#include <cstdint>

namespace duzeva::core {
class IImageData;
} // namespace duzeva::core

namespace duzeva::zentile {
class GUIShapeSkin;
} // namespace duzeva::zentile

namespace duzeva::game {

/// The braking field of the special ride: a ring around the element's top left corner whose colours run from bright
/// green at the middle of the target through orange to dark red, in three bands of the given widths on each side.
/// Its rotation points the middle of the green at an angle, in the degrees of the controls' rotation: 0 points right
/// and a growing angle turns clockwise on screen. Only one ring exists at a time, under fixed ids.
class GradientGUIElement final : public zentile::GUIElement {
public:
    static constexpr const char* STR_BRAKE_SKIN_ID = "STR_BRAKE_SKIN";
    static constexpr const char* STR_BRAKE_TEXTURE_ID = "STR_BRAKE_TEXTURE";
    static constexpr const char* PROTOTYPE_NAME = "GradientGUIElement";
    static constexpr const char* PROTOTYPE_DEFAULT_CHILD_GROUP = "default";

    static constexpr double OUTER_RADIUS = 306;
    static constexpr double INNER_RADIUS = 50;
    static constexpr int SEGMENTS = 50;
    static constexpr int TEXTURE_WIDTH = 128;
    static constexpr int TEXTURE_HEIGHT = 2;
    /// The ring's texture puts the middle of the green straight up; the skin turns it to point right at 0.
    static constexpr double SKIN_ROTATION_OFFSET = 90;

    static void describe(ClassBuilder<GradientGUIElement>& c);

    /// The colour of a column of the gradient: `t` is twice the angle, in degrees, from the middle of the green.
    static std::uint32_t colorAt(double t, int green, int orange, int red);

    /// Keeps the widths, in degrees, turns back to 0 and builds a new ring in place of any old one.
    void init(int green, int orange, int red);
    double rotation() const { return _rotation; }
    void setRotation(double degrees);
    /// Drops the ring; the element stays, empty, and can be initialised again.
    void clear();
    void dispose() override;

    Ref<core::IImageData> getImageData() const;
    /// The ring's skin, or null before `init` and after `clear`.
    const Ref<zentile::GUIShapeSkin>& shapeSkin() const { return _shapeSkin; }

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

private:
    Ref<zentile::GUIShapeSkin> generateShapeSkin();
    void disposeShapeSkin();

    Ref<zentile::GUIShapeSkin> _shapeSkin;
    double _rotation = 0;
    int _greenAreaAngle = 0;
    int _orangeAreaAngle = 0;
    int _redAreaAngle = 0;
};

} // namespace duzeva::game
