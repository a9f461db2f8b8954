/*
 * Draws a skeleton in the middle of the rectangle it is given, and passes its own scales instead
 * of stretching the skeleton to fit. Clones share the skeleton and refer to the first skin as
 * their origin.
 */
#include "game/view/gui/GameGUISpineSkin.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/spine/GSpine.h"

namespace duzeva::game {

namespace {

// Used for both making and binding the prototype, so the two always name the same one.
constexpr const char* PROTOTYPE_NAME = "GameGUISpineSkin";

} // namespace

void GameGUISpineSkin::describe(ClassBuilder<GameGUISpineSkin>& c) {
    c.base<zentile::GUISpineSkin>()
        .property("scaleX", &GameGUISpineSkin::scaleX)
        .property("scaleY", &GameGUISpineSkin::scaleY)
        .property("minWidth", &GameGUISpineSkin::minWidth)
        .property("minHeight", &GameGUISpineSkin::minHeight);
}

GameGUISpineSkin::GameGUISpineSkin(const std::string& id, zentile::GSpine* spine, GameGUISpineSkin* origin,
                                   double scaleX, double scaleY, double minWidth, double minHeight)
    : zentile::GUISpineSkin(id, spine, origin),
      scaleX(scaleX),
      scaleY(scaleY),
      minWidth(minWidth),
      minHeight(minHeight) {}

bool GameGUISpineSkin::render(double left, double top, double right, double bottom, double, double, double,
                              double inAlpha) {
    if (spine) {
        // With left 10 and right 110 the skeleton is placed at x = 10 + 100 / 2 = 60.
        spine->render(left + (right - left) / 2, top + (bottom - top) / 2, scaleX, scaleY, inAlpha);
    }
    return true;
}

Ref<zentile::GUISkin> GameGUISpineSkin::clone() {
    // A clone of a clone also gets the first origin, not the skin that it was copied from. The
    // constructor takes no colour, so that is copied separately afterwards.
    const auto copy =
        make<GameGUISpineSkin>("", spine, as<GameGUISpineSkin>(originOrSelf()), scaleX, scaleY, minWidth, minHeight);
    copyColorTo(*copy);
    return copy;
}

Ref<zentile::GPrototype> GameGUISpineSkin::getPrototype(zentile::GPrototype* prototype) {
    return GUISpineSkin::getPrototype(zentile::GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

void GameGUISpineSkin::bindPrototype(zentile::GPrototype* prototype) {
    GUISpineSkin::bindPrototype(prototype);
    zentile::GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::game
