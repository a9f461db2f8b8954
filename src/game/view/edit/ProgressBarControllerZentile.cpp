/*
 * Runs a timed bar while a press is held. start places the hidden bar in a container and hooks the
 * frame loop; each frame adds the time passed, and when the time runs out the bar is taken away
 * before the finished signal goes out. The timeout, the caller and destroy all end a run through
 * stop.
 */
#include "game/view/edit/ProgressBarControllerZentile.h"

#include "core/platform/Capabilities.h"
#include "core/time/AppTimer.h"
#include "game/core/UnitsUtil.h"
#include "ui/base/UIFramework.h"
#include "ui/control/ProgressBar.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/geom/GRectangle.h"

#include <algorithm>
#include <utility>

namespace duzeva::game {

namespace {

// Zero when there are no capabilities, and then the top margin is zero too.
double centimetre() {
    const auto capabilities = core::Capabilities::instance();
    return capabilities ? UnitsUtil::cm2px(1, capabilities->screenDPI()) : 0;
}

} // namespace

void ProgressBarControllerZentile::describe(ClassBuilder<ProgressBarControllerZentile>& c) {
    c.base<BaseViewController>()
        .view(&ProgressBarControllerZentile::_view, "editProgress")
        .component(&ProgressBarControllerZentile::pbarEdit, "pbarEdit");
}

void ProgressBarControllerZentile::created() {
    BaseViewController::created();
    _positionOffsetY = -centimetre();
    _minY = centimetre();
}

void ProgressBarControllerZentile::start(ui::ICanHaveChildren* container, const zentile::GRectangle& position,
                                         double progressTime) {
    const auto bar = view();
    if (container->height() != 0) {
        _positionOffsetY = container->height() * 0.14;
    }
    bar->setX(position.x - bar->width() * 0.5);
    // With a container 1000 high the offset is 140, so a bar 20 high for position.y 500 lands at
    // 500 - 20 - 140 = 340. Near the top edge _minY takes over.
    bar->setY(std::max(_minY, position.y - bar->height() - _positionOffsetY));
    bar->setVisible(false);
    _progressTime = _remainingTime = progressTime;
    pbarEdit->setMin(0);
    pbarEdit->setMax(progressTime);
    pbarEdit->setValue(0);
    container->addChild(bar);
    _lastFrameTime = static_cast<double>(core::AppTimer::getTimer());
    _running = true;
    pbarEdit->framework()->addFrameListener(bound(this, &ProgressBarControllerZentile::onFrame));
}

void ProgressBarControllerZentile::onFrame() {
    const auto now = static_cast<double>(core::AppTimer::getTimer());
    // A clock that steps back counts as no time passed, so the value never runs backwards.
    const double elapsed = std::max(now - _lastFrameTime, 0.0);
    _lastFrameTime = now;
    _remainingTime -= elapsed;
    pbarEdit->setValue(_progressTime - _remainingTime);
    if (_progressTime - _remainingTime > SHOW_AFTER_MS) {
        view()->setVisible(true);
    }
    if (_remainingTime < 0) {
        // Ending the run first lets a listener of the signal call start again without its new run
        // being stopped here.
        stop();
        _finished.dispatch();
    }
}

void ProgressBarControllerZentile::stop() {
    // A drag stops the bar at every move; binding the frame listener only to look for it would cost each of them.
    if (std::exchange(_running, false) && pbarEdit) {
        pbarEdit->framework()->removeFrameListener(bound(this, &ProgressBarControllerZentile::onFrame));
    }
    if (const auto bar = view()) {
        if (const auto parent = bar->parent()) {
            parent->removeChild(bar);
        }
    }
}

void ProgressBarControllerZentile::destroy() {
    // stop still needs the view, so it goes before the base class's destroy.
    stop();
    _finished.removeAll();
    BaseViewController::destroy();
}

} // namespace duzeva::game
