#include "Walk.h"

#include "Screen.h"
#include "host/overlay/Overlay.h"

#include <fmt/format.h>

#include <vector>

namespace duzeva::play {

namespace {

/// Out of a hundred steps: taps on controls, taps anywhere, drags, and the rest back keys.
constexpr int ON_CONTROL = 60;
constexpr int ANYWHERE = 15;
constexpr int DRAGS = 15;

} // namespace

Walker::Walker(std::uint64_t seed, std::uint64_t rolled) : _random{.generator = std::mt19937_64(seed)} {
    _random.generator.discard(rolled);
    _random.rolled = rolled;
}

float Walker::anywhere(int side) {
    return std::uniform_real_distribution<float>(0, static_cast<float>(side))(_random);
}

WalkStep Walker::next(const Screen& screen, int width, int height) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(_random);
    const host::Alert& alert = host::overlay().alert();
    if (roll < ON_CONTROL && alert.isVisible() && !alert.buttons().empty()) {
        // The overlay's alert, such as the store's purchase sheet, stands over the whole game and takes every touch:
        // a player answers it first. Its buttons are where the frame that ended the last step drew them.
        const std::size_t index = std::uniform_int_distribution<std::size_t>(0, alert.buttons().size() - 1)(_random);
        const host::Rect bounds = alert.buttonBounds(index);
        return {.kind = WalkStep::Kind::Tap,
                .x = bounds.x + bounds.width / 2,
                .y = bounds.y + bounds.height / 2,
                .aim = fmt::format("the alert's \"{}\"", alert.buttons()[index].label)};
    }
    if (roll < ON_CONTROL) {
        std::vector<const ShownControl*> reachable;
        for (const ShownControl& shown : screen.controls()) {
            try {
                screen.checkTappable(shown);
                reachable.push_back(&shown);
            } catch (const std::exception&) {
                // Covered or disabled: a tap would miss it.
            }
        }
        if (!reachable.empty()) {
            const ShownControl& pick =
                *reachable[std::uniform_int_distribution<std::size_t>(0, reachable.size() - 1)(_random)];
            return {.kind = WalkStep::Kind::Tap,
                    .x = static_cast<float>(pick.centerX()),
                    .y = static_cast<float>(pick.centerY()),
                    .aim = pick.describe()};
        }
    }
    if (roll < ON_CONTROL + ANYWHERE) {
        return {.kind = WalkStep::Kind::Tap, .x = anywhere(width), .y = anywhere(height)};
    }
    if (roll < ON_CONTROL + ANYWHERE + DRAGS) {
        return {.kind = WalkStep::Kind::Drag,
                .x = anywhere(width),
                .y = anywhere(height),
                .toX = anywhere(width),
                .toY = anywhere(height)};
    }
    return {.kind = WalkStep::Kind::Back};
}

} // namespace duzeva::play
