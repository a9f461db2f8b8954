#pragma once

#include "skeleton/AnimationState.h"
#include "zentile2d/geom/GMatrix.h"

#include <map>

namespace duzeva::zentile {

class GAtlasAttachmentLoader;
class GTexture;

/// Skeletons that share one atlas, each with its animation state. One of them is active, and is advanced and drawn.
class GSpine final : public virtual Object {
public:
    /// Nothing plays until `setAnimation`, whatever the default animation is.
    GSpine(std::string_view atlas, GTexture* texture, std::string_view defaultAnimation = {});

    /// Replaces any skeleton of that id; one that is active stays so.
    void addSkeleton(const std::string& id, std::string_view json);
    /// Ignores an unknown id.
    void setActiveSkeleton(const std::string& id);
    /// Null until a skeleton is active.
    const Ref<skeleton::AnimationState>& activeAnimationState() const { return _activeState; }

    void setAnimation(int trackIndex, std::string_view animationId, bool loop);
    /// In milliseconds.
    void update(double deltaTime);
    /// Without `updateMatrix`, regions keep the pose and scale of the last drawing that had it.
    void render(double x, double y, double scaleX, double scaleY, double alpha, bool updateMatrix = true);

    /// There is nothing to release: the sub-textures are shared, and end with the atlas's texture.
    void dispose() {}

private:
    Ref<GAtlasAttachmentLoader> _attachmentLoader;
    std::map<std::string, Ref<skeleton::Skeleton>> _skeletons;
    std::map<std::string, Ref<skeleton::AnimationState>> _states;
    Ref<skeleton::Skeleton> _activeSkeleton;
    Ref<skeleton::AnimationState> _activeState;
    /// For each skeleton that has been drawn, a matrix for each slot.
    std::map<Ref<skeleton::Skeleton>, std::vector<GMatrix>> _slotMatrices;
};

} // namespace duzeva::zentile
