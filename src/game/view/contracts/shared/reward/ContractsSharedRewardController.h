#pragma once

#include "core/signals/Signal.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class ICanBeSelected;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class IView;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class ContractsSharedRewardDTO;
class CountdownController;
class IContractorsModel;
class IPlayerModel;
class ITimeService;
class WagonItemDTO;

/// What a contractor's current quest pays, on a view that its owner hands in: a material with its amount, or an object
/// with its thumbnail, amount and attribute rows; with the contract's progress, the collect and play-again buttons and,
/// while the next quest has not begun, a countdown to it. The owner injects the services right after construction.
class ContractsSharedRewardController final : public virtual Object {
public:
    static void describe(ClassBuilder<ContractsSharedRewardController>& c);

    const std::string STATE_ATT_WHITE = "WHITE";
    const std::string STATE_ATT_DEFAULT = "default";

    /// In the phone's detail the attribute rows are white.
    ContractsSharedRewardController(ui::IView* view, ui::UIFactory* uiFactory, bool isUsedInDetail);
    ~ContractsSharedRewardController() override;

    void onCollectTrigger();
    void onPlayAgainTriggered();
    /// Lets the pictures and rows go, and leaves the every-second ticker.
    void onDeinit();
    /// Null only empties the pictures and rows.
    void update(const Ref<ContractsSharedRewardDTO>& data);
    void showWagonAttributes(const WagonItemDTO& wagonDTO);
    void setVisible(bool visible);
    /// The ticker is heard exactly while the state is "NEXT_CONTRACT".
    void updateState(bool forceSet = false);
    void onEverySecond(double deltaTime);

    /// With whether the publish box is ticked.
    core::Signal1<bool>& onCollect() { return _onCollect; }
    core::Signal0& onConfirmPlayAgain() { return _onConfirmPlayAgain; }

    const std::string& stateForAttributes() const { return _stateForAtt; }

private:
    Ref<IContractorsModel> _contractorsModel;
    Ref<ITimeService> _timeService;
    Ref<IPlayerModel> _playerModel;

    Ref<ui::IHaveSkin> imgRewardMaterial;
    Ref<ui::IHaveText> lblRewardMaterialCount;
    Ref<ui::IHaveSkin> imgRewardItem;
    Ref<ui::ICanHaveChildren> grpAttributes;
    Ref<ui::IHaveText> lblRewardItemCount;
    Ref<ui::IBaseControl> grpRewardItemCount;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::ICanBeSelected> btnCheck;
    Ref<ui::IHaveText> lblContractProgress;
    Ref<ui::IHaveInteraction> btnPlayAgain;
    Ref<ui::IHaveText> lblContractCompleted;
    Ref<ui::IHaveText> lblText;
    Ref<ui::IHaveText> lblTextHeader;

    ui::IView* _view;
    Ref<ui::UIFactory> _uiFactory;
    Ref<AttributeRendererFactory> _attributesFactory;
    Ref<CountdownController> _countdownController;
    Ref<ContractsSharedRewardDTO> _sharedRewardDTO;
    std::string _stateForAtt;
    core::Signal1<bool> _onCollect;
    core::Signal0 _onConfirmPlayAgain;
};

} // namespace duzeva::game
