#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class CountdownController;
class ITimeService;
class StorageAttributesController;
class TimedRewardModel;

/// Shows the held timed reward: its name, picture and attributes, and a countdown until it can be collected, then the
/// completed look with the collect button.
class TimedRewardController final : public BaseViewController {
public:
    static constexpr const char* STATE_COMPLETED = "COMPLETED";

    static void describe(ClassBuilder<TimedRewardController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void onCloseButtonTriggered();
    void onCollectButtonTriggered();
    void updateTime(double delta);
    void showReward();
    void releaseSkins();
    void stopCounting();

    Ref<ITimeService> timeService;
    Ref<TimedRewardModel> timedRewardModel;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::ToggleButton> btnCheck;
    Ref<ui::IHaveText> lblLocomotiveName;
    Ref<ui::IHaveSkin> imgLocomotive;
    Ref<ui::ICanHaveChildren> grpAttributes;
    Ref<ui::IHaveSkin> imgRibbon;

    Ref<CountdownController> _countdownController;
    Ref<StorageAttributesController> _attributesController;
    double _attributesWidth = 0;
};

} // namespace duzeva::game
