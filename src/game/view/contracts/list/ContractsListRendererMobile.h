#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractsListRendererDTO;
class ContractsSharedInfoController;
class ContractsSharedObjectivePreviewController;
class ContractsSharedRewardController;
class CountdownController;
class IContractsListDelegate;
class QuestVO;

/// The rich row of the phone's contract list: the contractor's artwork on a background that tells a fulfilled
/// contract from a running one, its head block, its objectives or its reward, and the countdown to its next contract.
/// It may get its item before its list; it then shows it once the list is there.
class ContractsListRendererMobile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<ContractsListRendererMobile>& c);

    ~ContractsListRendererMobile() override;

    void setView(ui::IView* view) override;
    /// The list must be an `IContractsListDelegate`.
    void setContext(const Value& value) override;
    void setData(const Value& data) override;
    void destroy() override;

    /// The list is closed: the panels let their pictures go, and the row leaves the every-second ticker.
    void deinit();
    void onOpenTriggered();
    /// One of the two backgrounds, and the other let go.
    void showBackgrounds(const QuestVO* currentQuest);
    /// The ticker is heard for the countdown exactly while the state is "NEXT_CONTRACT".
    void updateState(bool forceSet = false);
    void onEverySecond(double deltaTime);
    void onTrainUpdate(double = 0);

    const Ref<ContractsSharedRewardController>& rewardController() const { return _rewardController; }
    const Ref<ContractsSharedObjectivePreviewController>& objectiveController() const { return _objectiveController; }

private:
    void show();
    void releasePictures();
    void leaveTicker();

    Ref<ui::IHaveSkin> imgContractor;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IHaveSkin> imgBackgroundFinished;
    Ref<ui::IHaveInteraction> btnOpen;
    Ref<ui::IView> nestedContractorInfo;
    Ref<ui::IView> nestedObjectivesInfo;

    Weak<IContractsListDelegate> _listContext;
    Ref<ContractsListRendererDTO> _rendererDTO;
    Ref<ContractsSharedObjectivePreviewController> _objectiveController;
    Ref<ContractsSharedRewardController> _rewardController;
    Ref<ContractsSharedInfoController> _infoController;
    Ref<CountdownController> _countdownController;
};

} // namespace duzeva::game
