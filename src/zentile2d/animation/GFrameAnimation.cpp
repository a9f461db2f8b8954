/*
 * Turns elapsed milliseconds into a frame index and keeps the texture of that frame ready to draw.
 * `advance` gathers time and hands whole frames to `step`, which wraps or stops at the ends and
 * lets `gotoFrame` pick the texture. The list comes from `setFrameTextures` or, as texture
 * references in one comma-separated property, from a prototype.
 */
#include "zentile2d/animation/GFrameAnimation.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {
namespace {

constexpr const char* PROTOTYPE_NAME = "GFrameAnimation";
constexpr const char* FRAMES_PROPERTY = "frames";

} // namespace

void GFrameAnimation::describe(ClassBuilder<GFrameAnimation>& c) {
    c.path("com.zentile2d.animation.GFrameAnimation")
        .property("reversed", &GFrameAnimation::reversed)
        .property("repeatable", &GFrameAnimation::repeatable)
        .property("timeDilation", &GFrameAnimation::timeDilation);
}

void GFrameAnimation::setFrameTextures(std::vector<Ref<GTexture>> textures) {
    z2d_frameTextures = std::move(textures);
    z2d_hasFrameList = true;
    z2d_currentFrame = 0;
    currentFrameTexture = z2d_frameTextures.empty() ? nullptr : z2d_frameTextures.front();
}

void GFrameAnimation::gotoFrame(int frame) {
    if (!z2d_hasFrameList) {
        return;
    }
    if (z2d_frameTextures.empty()) {
        z2d_currentFrame = frame;
        currentFrameTexture = nullptr;
        return;
    }
    z2d_currentFrame = frame % frameCount();
    currentFrameTexture = z2d_currentFrame < 0 ? nullptr : z2d_frameTextures[z2d_currentFrame];
}

void GFrameAnimation::advance(double deltaTime) {
    // Also keeps `step` from dividing by a count of zero.
    if (!z2d_playing || frameCount() < 2) {
        return;
    }
    z2d_accumulatedTime += deltaTime * timeDilation;
    if (z2d_accumulatedTime >= z2d_speed) {
        // At 100 ms a frame, 250 ms gathered gives two steps, and the remainder of 50 kept below
        // counts towards the next.
        const int frames = toInt(z2d_accumulatedTime / z2d_speed);
        step(reversed ? -frames : frames);
    }
    z2d_accumulatedTime = std::fmod(z2d_accumulatedTime, z2d_speed);
}

void GFrameAnimation::step(int frames) {
    const std::int64_t count = frameCount();
    const std::int64_t frame = std::int64_t{z2d_currentFrame} + frames;
    if (repeatable) {
        // C++ remainders keep the sign, so the count is added: frame -1 of 4 gives 3. `gotoFrame`
        // removes the surplus: frame 5 gives 5 here, then 1.
        gotoFrame(static_cast<int>(frame % count + count));
        return;
    }
    // Playing stops only when a step goes past the end: with 4 frames, frame 3 still plays, while
    // frame 4 stops and shows 3.
    z2d_playing = reversed ? frame >= 0 : frame < count;
    gotoFrame(static_cast<int>(std::clamp<std::int64_t>(frame, 0, count - 1)));
}

Ref<GPrototype> GFrameAnimation::getPrototype(GPrototype* prototype) {
    const auto result = GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
    std::vector<std::string> references;
    for (const auto& texture : z2d_frameTextures) {
        references.push_back(texture->toReference());
    }
    // An empty list writes no property, and binding then leaves the target's frames as they are.
    if (!references.empty()) {
        result->createPrototypeProperty(FRAMES_PROPERTY, "String", GPrototypeExtras::IGNORE_AUTO_BIND,
                                        text::join(references, ","));
    }
    return result;
}

void GFrameAnimation::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    const auto frames = prototype->getProperty(FRAMES_PROPERTY);
    if (!frames) {
        return;
    }
    z2d_frameTextures.clear();
    // An empty value removes the list; a list whose textures are all missing stays, empty.
    z2d_hasFrameList = !frames->value.toText().empty();
    for (const std::string& reference : text::split(frames->value.toText(), ",")) {
        // Empty pieces are caught first, as `substr(1)` throws on an empty string. The character
        // it drops stands before the id.
        if (auto texture = reference.empty() ? nullptr : GTextureManager::getTexture(reference.substr(1))) {
            z2d_frameTextures.push_back(std::move(texture));
        }
    }
    // A single frame never steps, so it has to be shown now.
    if (frameCount() == 1) {
        gotoFrame(0);
    }
}

} // namespace duzeva::zentile
