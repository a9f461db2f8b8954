/*
 * Runs as a loop of callbacks: start looks up the picture's locations and sets a timer, the timer
 * calls sparkle, which places the star and fades it in, and the tween's stop signal leads through
 * fadeOut to onFadedOut, which sets the timer again. A null _collection means that nothing is
 * running. One tween serves both fades, so sparkle and fadeOut each clear its stop listeners
 * before they add their own.
 */
#include "game/view/purchases/GemStarAnimationController.h"

#include "core/time/TimeUtils.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/definitions/data/AnimationLocationStructure.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/util/UITween.h"
#include "ui/view/UIFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

// Gives null when the static data, the picture id or the locations object is absent, which start
// takes as a picture without sparkles.
Ref<AnimationLocationCollection> collectionOf(const std::optional<std::string>& imageId) {
    const auto statics = StaticContext::getStaticDataDatabase();
    if (!statics || !imageId) {
        return nullptr;
    }
    const auto locations = as<IAnimationLocationStructure>(
        statics->getObject(StaticObjectType::ANIMATION_LOCATION, StaticObjectId::ANIMATION_LOCATION));
    return locations ? locations->getCollectionByImageId(imageId) : nullptr;
}

} // namespace

GemStarAnimationController::GemStarAnimationController(ui::UIFactory* uiFactory, ui::IHaveSkin* star,
                                                       ui::IBaseControl* picture)
    : _uiFactory(uiFactory), _star(star), _picture(picture) {
    _star->setSkin(_uiFactory->getTexture(STAR_TEXTURE));
    _star->setVisible(false);
}

void GemStarAnimationController::start(const std::optional<std::string>& imageId) {
    stop();
    _collection = collectionOf(imageId);
    if (_collection) {
        scheduleNext();
    }
}

void GemStarAnimationController::stop() {
    if (_next) {
        _next->kill();
    }
    if (_tween) {
        // The listeners go first, so that stopping a fade midway cannot lead on to fadeOut or
        // onFadedOut and set a new wait.
        _tween->onStop.removeAll();
        _tween->stop();
    }
    _collection = nullptr;
    _star->setVisible(false);
}

// Needs a _collection, which both callers check first.
void GemStarAnimationController::scheduleNext() {
    const int delayMs = static_cast<int>(std::lround(_collection->getRandomDelay() * 1000));
    const Callback<> sparkle = bound(this, &GemStarAnimationController::sparkle);
    if (_next) {
        _next->restartAsTimeout(sparkle, delayMs);
    } else {
        _next = make<core::IdTimer>(sparkle, delayMs, false);
    }
}

void GemStarAnimationController::sparkle() {
    const auto place = _collection ? _collection->getLocation() : std::nullopt;
    if (!place) {
        return;
    }
    // A scale of 1.5 gives a star of 60; a scale of zero or less counts as 1 and gives 40.
    const double size = STAR_SIZE * (place->scale > 0 ? place->scale : 1);
    _star->setWidth(size);
    _star->setHeight(size);
    // A place is a fraction of the picture and marks the star's centre: with the picture at 100
    // and 200 wide, a place of 0.25 and a size of 40 give 100 + 50 - 20 = 130.
    _star->setX(_picture->x() + std::round(place->x * _picture->width()) - size / 2);
    _star->setY(_picture->y() + std::round(place->y * _picture->height()) - size / 2);
    _star->setAlpha(0);
    _star->setVisible(true);
    // One tween serves every sparkle, as they follow each other for as long as the store stands.
    if (!_tween) {
        _tween = make<ui::UITween>(_uiFactory->framework());
        _tween->target = _star.get();
        _tween->property = "alpha";
    }
    _tween->onStop.removeAll();
    _tween->onStop.add(bound(this, &GemStarAnimationController::fadeOut));
    _tween->start(1, FADE_MS, {});
}

void GemStarAnimationController::fadeOut() {
    _tween->onStop.removeAll();
    if (_star->alpha() > 0) {
        _tween->onStop.add(bound(this, &GemStarAnimationController::onFadedOut));
        _tween->start(0, FADE_MS, {});
    }
}

void GemStarAnimationController::onFadedOut() {
    _star->setVisible(false);
    if (_collection) {
        scheduleNext();
    }
}

} // namespace duzeva::game
