#pragma once

#include "ui/base/IBaseControl.h"
#include "zentile2d/ui/skin/GUISkin.h"

#include <map>

namespace duzeva::skeleton {
class AnimationState;
class IAttachmentLoader;
class Skeleton;
} // namespace duzeva::skeleton

namespace duzeva::ui {

class UIPackage;

/// Plays skeletons whose pictures are a package's textures, and moves controls along with their bones. It draws only
/// while an animation runs.
class ZentileSpine final : public virtual Object {
public:
    explicit ZentileSpine(UIPackage* package);

    void addSkeleton(const std::string& id, std::string_view json);
    /// These two throw `UIError` for an unknown name.
    void setActiveSkeleton(const std::string& id);
    void setAnimation(int trackIndex, const std::string& name, bool loop);

    /// One control to a bone.
    void addBinding(const std::string& bone, IBaseControl* control);
    /// Records where the bound controls rest. Bones move them from there, and they return when the animation ends.
    void setBindingPositions();
    void restoreBindingPositions();

    void update(double deltaTimeMs);
    void render(double x, double y, double scaleX, double scaleY);
    void dispose();

    /// The bound controls are still where the last frame put them.
    UISignal0 onFinished;

private:
    struct Figure {
        Ref<skeleton::Skeleton> skeleton;
        Ref<skeleton::AnimationState> state;
    };

    struct Placement {
        double x, y, scaleX, scaleY;
    };

    struct Binding {
        Ref<IBaseControl> control;
        std::optional<Placement> resting;
    };

    void updateBindings();
    void onAnimationCompleted();

    Ref<skeleton::IAttachmentLoader> _attachmentLoader;
    std::map<std::string, Figure> _figures;
    Figure _active;
    std::map<std::string, Binding> _bindings;
    bool _isAnimating = false;
    /// Of the last `render`.
    double _scaleX = 1;
    double _scaleY = 1;
};

/// Draws a `ZentileSpine` in the middle of its element. The origin advances it on every engine update.
class ZentileSpineSkin final : public zentile::GUISkin {
public:
    explicit ZentileSpineSkin(ZentileSpine* spine, GUISkin* origin = nullptr);

    /// Its animation moves from frame to frame.
    bool keepsItsDraws() const override { return false; }
    bool render(double left, double top, double right, double bottom, double, double, double, double) override;
    Ref<GUISkin> clone() override;
    void dispose() override;

private:
    void update_handler(double deltaTimeMs) { _spine->update(deltaTimeMs); }

    Ref<ZentileSpine> _spine;
};

} // namespace duzeva::ui
