#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IMuseumTrainsListItemRendererDelegate;
class SetAndMultiSlotBadgeController;
class Train2DModelRenderer;
class TrainPartDefinition;

/// One row of the museum's locomotive list: the locomotive drawn in colour once collected and in grey before, its
/// name, power and era, whether it is collected, its marks (new, in storage, in a train) and badges, and a buy button
/// while it can be bought and is not yet collected. Its buttons report to the list screen.
class MuseumTrainsListItemRendererControllerZentile final : public ui::BaseListController {
public:
    static constexpr const char* ACTION_TRAIN_DETAIL = "train_detail";
    static constexpr const char* ACTION_BUY = "buy";
    static constexpr const char* STATE_NOT_COLLECTED = "NOT_COLLECTED";

    static void describe(ClassBuilder<MuseumTrainsListItemRendererControllerZentile>& c);

    void setView(ui::IView* view) override;
    /// Makes the row's drawing and badges once, and draws an item that came before.
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<TrainPartDefinition>& item() const { return _item; }
    const Ref<Train2DModelRenderer>& trainRenderer() const { return _trainRenderer; }

    // The controls, by the names that the row's view gives them
    Ref<ui::IHaveSkin> grpBackground;
    Ref<ui::IHaveInteraction> btnTrainDetail;
    Ref<ui::IHaveInteraction> btnBuy;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblPower;
    Ref<ui::IHaveText> lblStatus;
    Ref<ui::IHaveText> lblEra;
    Ref<ui::ICanHaveChildren> scTrainPreview;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;
    Ref<ui::IBaseControl> imgNew;
    Ref<ui::IBaseControl> imgTrain;
    Ref<ui::IBaseControl> imgStorage;

private:
    void show();
    void report(const char* action);
    void onBtnTrainDetailTriggered();
    void onBtnBuyTriggered();

    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    Ref<Train2DModelRenderer> _trainRenderer;
    Weak<IMuseumTrainsListItemRendererDelegate> _listContext;
    Ref<TrainPartDefinition> _item;
};

} // namespace duzeva::game
