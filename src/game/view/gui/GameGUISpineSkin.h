#pragma once

#include "zentile2d/ui/skin/GUISpineSkin.h"

namespace duzeva::game {

/// A skeletal animation as the picture of a UI element: drawn centred in the element at fixed scales, with the alpha
/// that the element passes, and with a minimum size of its own. Whoever makes it sets up the animation; the origin
/// advances it once a frame, however many elements show it.
class GameGUISpineSkin final : public zentile::GUISpineSkin {
public:
    static void describe(ClassBuilder<GameGUISpineSkin>& c);

    /// The ids under which the mini-game and the storage's preview register theirs.
    static constexpr const char* MINI_GAME_ID = "mini_game";
    static constexpr const char* PREVIEW_ID = "PREVIEW_SPINE_SKIN_ID";

    explicit GameGUISpineSkin(const std::string& id = {}, zentile::GSpine* spine = nullptr,
                              GameGUISpineSkin* origin = nullptr, double scaleX = 1, double scaleY = 1,
                              double minWidth = 0, double minHeight = 0);

    double getMinWidth() override { return minWidth; }
    double getMinHeight() override { return minHeight; }
    /// The element's red, green and blue do not tint a skeleton.
    bool render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                double inAlpha) override;
    Ref<zentile::GUISkin> clone() override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

    double scaleX;
    double scaleY;
    double minWidth;
    double minHeight;
};

} // namespace duzeva::game
