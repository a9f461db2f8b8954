/*
 * Fades a control out by tweening its alpha. Both play() and cancel() first abort a running
 * sequence, and cancel() shares onComplete() with a finished tween, so either way the stamp ends
 * hidden and the tween is dropped.
 */
#include "game/view/widgets/StampFade.h"

#include "ui/base/ControlInterfaces.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/tween/GTweenSequence.h"
#include "zentile2d/tween/GTweenStep.h"

namespace duzeva::game {

StampFade::StampFade(ui::IBaseControl* stamp) : _stamp(stamp) {}

void StampFade::play() {
    if (!_stamp) {
        return;
    }
    // Without the abort, the old fade's completion would hide the stamp in the middle of the new
    // one.
    if (_tween && _tween->z2d_sequence) {
        _tween->z2d_sequence->abort();
    }
    _stamp->setVisible(true);
    _stamp->setAlpha(1);
    _tween = zentile::GTween::create(_stamp.get())
                 ->propF("alpha", 0, FADE_S, false)
                 ->onComplete(bound(this, &StampFade::onComplete));
}

void StampFade::cancel() {
    if (_tween && _tween->z2d_sequence) {
        _tween->z2d_sequence->abort();
    }
    onComplete();
}

bool StampFade::isShown() const {
    return _stamp && _stamp->visible();
}

void StampFade::onComplete() {
    if (_stamp) {
        _stamp->setVisible(false);
        _stamp->setAlpha(0);
    }
    _tween = nullptr;
}

} // namespace duzeva::game
