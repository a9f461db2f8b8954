#pragma once

#include "game/definitions/structure/ParallelAnimGroup.h"

#include <array>
#include <functional>
#include <map>
#include <string_view>

namespace duzeva::game {

/// Sorts the animated nodes of a train part into groups. A node joins each group whose name is part of its own, and the
/// looping default group when there is none.
struct DuzevaAnimationParser {
    struct GroupKind {
        const char* name;
        bool loop;
    };
    using Groups = std::map<std::string, Ref<ParallelAnimGroup>, std::less<>>;

    static constexpr std::array<GroupKind, 6> ANIM_GROUPS = {{
        {"wheel", true},
        {"troley", false},
        {"mat_empty", false},
        {"mat_full", false},
        {"lightFull", false},
        {"lightEmpty", false},
    }};

    static Groups parse(Structure* structure);
};

/// Plays the animation groups of one structure, by the clock or frame by frame. Unknown names are ignored.
class AnimationController final : public virtual Object {
public:
    static constexpr const char* DEFAULT = "default";

    explicit AnimationController(Structure* structure);

    /// Starts a group, unless it is running.
    void setAnimation(std::string_view name, double startTimeMs);
    /// Poses a group, which need not be running.
    void setFrame(std::string_view name, int frame);
    /// The group of that name, or null. A part that poses a group in every frame keeps it, rather than look it up
    /// by its name each time.
    Ref<ParallelAnimGroup> group(std::string_view name) const;
    /// Advances the running groups. One that does not loop stops in its last pose.
    void update(double timeMs);
    /// Whether a group is running, which only `setAnimation` starts.
    bool isAnimating() const { return !_runningAnims.empty(); }

private:
    struct Running {
        Ref<ParallelAnimGroup> group;
        double startTimeMs;
    };

    DuzevaAnimationParser::Groups _animations;
    std::vector<Running> _runningAnims;
};

} // namespace duzeva::game
