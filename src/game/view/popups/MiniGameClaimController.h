#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::core {
class ILogger;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::skeleton {
struct Event;
} // namespace duzeva::skeleton

namespace duzeva::ui {
class ICanHaveChildren;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GTweenStep;
} // namespace duzeva::zentile

namespace duzeva::game {

class IMiniGameModel;
class MiniGameClaimControllerDTO;
class SpineGUIElement;
struct SpineData;

/// Plays the daily mini-game's reward animation and, at each of its event keys, floats a bubble up with the won
/// material and its amount. The player can close it only once the animation has ended, or failed to load.
class MiniGameClaimController final : public BaseViewController {
public:
    static constexpr const char* ANIMATION = "animation";
    static constexpr const char* SCALE_CONFIG_ENTRY = "anim_scale";
    /// The bubble rises from the start marker to the stop marker's height over this time, and fades in faster.
    static constexpr double BUBBLE_RISE_SECONDS = 1;
    static constexpr double BUBBLE_FADE_IN_SECONDS = 0.5;

    static void describe(ClassBuilder<MiniGameClaimController>& c);

    /// Only the close button ends the animation's showing.
    bool cancelable() const override { return false; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// The scale of the view description's "anim_scale" entry, or 1 without one.
    double getAnimationScale() const;
    const Ref<SpineGUIElement>& animationElement() const { return _animElement; }

private:
    static Ref<core::ILogger> logger();

    void onSpineComplete(core::ResourceHandle* handle);
    /// Builds the element and starts it; what went wrong, or nothing.
    std::string buildAnimation(core::ResourceHandle* handle);
    void playAnimation();
    void onAnimationEnds();
    void onAnimationEvent(SpineGUIElement* element, const skeleton::Event& event);
    void onCloseTriggered();
    void showProfitTooltip(const std::string& materialId, int amount);
    void releaseResources();
    void abortTooltipTween();

    Ref<IMiniGameModel> miniGameModel;

    Ref<ui::ICanHaveChildren> grpTrain;
    Ref<ui::IBaseControl> grpStart;
    Ref<ui::IBaseControl> grpStop;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IBaseControl> grpProfitBubble;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblAmount;

    Ref<MiniGameClaimControllerDTO> _miniGameData;
    Ref<core::ResourceHandle> _spineResourceHandle;
    Ref<SpineData> _spineData;
    Ref<SpineGUIElement> _animElement;
    Ref<zentile::GTweenStep> _tooltipTween;
};

} // namespace duzeva::game
