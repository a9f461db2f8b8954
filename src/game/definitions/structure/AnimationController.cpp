/*
 * Sorts a structure's animated nodes into named groups once, at construction, then plays them by
 * the clock or poses them one frame at a time. Starting a group puts it on the running list with
 * its start time. Each update turns the time since then into a frame, poses the group, and drops
 * one that does not loop once it reaches its end.
 */
#include "game/definitions/structure/AnimationController.h"

#include "game/definitions/structure/Structure.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr double FRAME_MS = 30;

} // namespace

DuzevaAnimationParser::Groups DuzevaAnimationParser::parse(Structure* structure) {
    Groups groups;
    const auto join = [&](SNode* node, const GroupKind& kind) {
        Ref<ParallelAnimGroup>& group = groups[kind.name];
        if (!group) {
            group = make<ParallelAnimGroup>(structure, kind.loop);
        }
        group->addNode(node);
    };

    for (const auto& node : structure->nodes()) {
        if (node->animationKey == SNode::NONE) {
            continue;
        }
        bool matched = false;
        for (const GroupKind& kind : ANIM_GROUPS) {
            if (node->name.find(kind.name) != std::string::npos) {
                join(node, kind);
                // The search goes on after a match, so a name such as "wheel_mat_full" joins two
                // groups.
                matched = true;
            }
        }
        if (!matched) {
            join(node, {AnimationController::DEFAULT, true});
        }
    }
    return groups;
}

AnimationController::AnimationController(Structure* structure) : _animations(DuzevaAnimationParser::parse(structure)) {}

void AnimationController::setAnimation(std::string_view name, double startTimeMs) {
    const auto found = _animations.find(name);
    if (found == _animations.end()) {
        return;
    }
    const Ref<ParallelAnimGroup>& group = found->second;
    // Asking again for a running group keeps its first start time, so repeated calls do not
    // restart it.
    if (std::ranges::none_of(_runningAnims, [&](const Running& running) { return running.group == group; })) {
        _runningAnims.push_back({group, startTimeMs});
    }
}

void AnimationController::setFrame(std::string_view name, int frame) {
    if (const Ref<ParallelAnimGroup> found = group(name)) {
        found->setFrame(frame);
    }
}

Ref<ParallelAnimGroup> AnimationController::group(std::string_view name) const {
    const auto found = _animations.find(name);
    if (found == _animations.end()) {
        return nullptr;
    }
    return found->second;
}

void AnimationController::update(double timeMs) {
    // Runs backwards, so that erasing an entry shifts only those already posed.
    for (auto index = std::ssize(_runningAnims) - 1; index >= 0; --index) {
        const auto& [group, startTimeMs] = _runningAnims[index];
        // Rounds up: 45 ms after the start gives 1.5 and so frame 2.
        group->setFrame(ceilToInt((timeMs - startTimeMs) / FRAME_MS));
        // The group clamps its frame to the duration, so a late update still meets this equality.
        if (!group->loop() && group->currentFrame() == group->duration()) {
            _runningAnims.erase(_runningAnims.begin() + index);
        }
    }
}

} // namespace duzeva::game
