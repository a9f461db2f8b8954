/*
 * Lets a UI element show a train by passing the element's rectangle to the `ZentileTrain` whenever
 * the skin is rendered. A clone shares the train object instead of copying it, so a change to that
 * train shows through both skins.
 */
#include "game/view/train/TrainGUISkin.h"

#include "game/view/station/train/ZentileTrain.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::game {

using namespace zentile;

namespace {

// Getting and binding a prototype both pass this name, so the two have to stay the same.
constexpr const char* PROTOTYPE_NAME = "TrainGUISkin";

} // namespace

void TrainGUISkin::describe(ClassBuilder<TrainGUISkin>& c) {
    c.base<GUISkin>();
}

TrainGUISkin::TrainGUISkin(ZentileTrain* zentileTrain, GUISkin* origin)
    : GUISkin({}, origin), _zentileTrain(zentileTrain) {}

bool TrainGUISkin::render(double left, double top, double right, double bottom, double, double, double, double) {
    // The constructor allows a skin without a train; it draws nothing and leaves the waiting batch
    // unflushed.
    if (!_zentileTrain) {
        return false;
    }
    // The train draws at once, so whatever waits to be drawn before it goes first.
    flushBatch();
    _zentileTrain->renderSkin(left, top, right, bottom);
    return true;
}

Ref<GUISkin> TrainGUISkin::clone() {
    return make<TrainGUISkin>(_zentileTrain, originOrSelf());
}

Ref<GPrototype> TrainGUISkin::getPrototype(GPrototype* prototype) {
    return GUISkin::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

void TrainGUISkin::bindPrototype(GPrototype* prototype) {
    GUISkin::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::game
