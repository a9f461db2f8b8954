#pragma once

#include "ui/zentile/SpineBoneBinding.h"
#include "ui/zentile/ZentileUIControl.h"

namespace duzeva::ui {

class UIFactory;
class ZentileSpine;

/// Plays one of the package's skeletons. It reads the skeleton on its first frame, when the view description has set
/// its properties, and on its second notes where the bound controls rest.
class ZentileSpineUIControl final : public ZentileUIControl {
public:
    explicit ZentileSpineUIControl(UIFactory* factory);

    static void describe(ClassBuilder<ZentileSpineUIControl>& c);

    /// Plays it once. Throws `UIError` when the skeleton has no such animation.
    void play(const std::string& name);
    /// Each press of the button plays `animation`.
    void setTriggerButton(IHaveInteraction* button);
    UISignal1<ZentileSpineUIControl*>& onAnimationFinished() { return _onAnimationFinished; }

    void dispose() override;

    /// The skeleton's id in the package.
    std::string json;
    std::string animation;
    bool playOnStart = false;
    std::vector<Ref<SpineBoneBinding>> bindings;

private:
    void init();
    void bindPositions();
    void onTriggerButtonTriggered() { play(animation); }
    void onAnimationFinishedInternal() { _onAnimationFinished.dispatch(this); }

    Ref<UIFactory> _factory;
    Ref<ZentileSpine> _gspine;
    Ref<zentile::GUISkin> _originSkin;
    UISignal1<ZentileSpineUIControl*> _onAnimationFinished;
};

} // namespace duzeva::ui
