#pragma once

#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class Group;
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class ITrainViewRendererDelegate;
class MaterialsAndXpLoad;
class Train2DModelRenderer;
class TrainMenuController;
class TrainSlotDTO;
class TrainStateView;

/// One row of the trains list: a train with what it carries or can carry, its wagons, its tier and set marks and the
/// search hits, or a free slot with its add button. The state area and the fold-out menu are drawn by the two parts
/// that the row hosts over its view; their actions and the detail button go to the list as they came. Rows are
/// pooled, so each item is drawn from scratch.
class TrainViewRendererController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<TrainViewRendererController>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    /// The train shown, or null for a free slot.
    const Ref<TrainSlotDTO>& item() const { return _currentDTO; }
    const Ref<TrainStateView>& stateView() const { return _trainStateView; }
    const Ref<TrainMenuController>& menu() const { return _trainMenuController; }

    // The controls, by the names that the row's view gives them.
    Ref<ui::IBaseControl> scWagonCount;
    Ref<ui::IHaveText> lblWagonCount;
    Ref<ui::IBaseControl> imgVerticalLine;
    Ref<ui::ICanHaveChildren> scTrainPreview;
    Ref<ui::IHaveInteraction> btnAddTrain;
    Ref<ui::IHaveInteraction> btnSendIt;
    Ref<ui::IHaveInteraction> btnSpeedUp;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IHaveInteraction> btnBonus;
    Ref<ui::IHaveInteraction> btnSeeTrain;
    Ref<ui::IHaveText> lblRemainingTime;
    Ref<ui::IBaseControl> imgChecked;
    Ref<ui::IBaseControl> lblEmptySlot;
    Ref<ui::IBaseControl> imgSet;
    Ref<ui::Group> lgMaterials;
    Ref<ui::IHaveInteraction> btnEditSend;
    Ref<ui::IHaveText> lblIdle;
    Ref<ui::IHaveInteraction> btnTrainDetail;
    Ref<ui::IBaseControl> grpNotification;
    Ref<ui::IHaveText> lblNotification;
    Ref<ui::IBaseControl> grpSlots;
    Ref<ui::IHaveText> lblSlots;
    Ref<ui::IHaveSkin> grpBackground;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;
    Ref<ui::Group> grpTrainInfo;

private:
    void init();
    void deinit();
    void onTrainMenuControllerAction(std::string action, std::string trainUId);
    void onTrainDetailTriggered();
    void show();
    void showTrain();
    void showEmptySlot();
    void showLoadedMaterialsList(const MaterialsAndXpLoad& sumMaterials);
    void onUpdateTimerTrigger(double deltaTime);

    Ref<TrainSlotDTO> _currentDTO;
    Ref<AttributeRendererFactory> _materialsFactory;
    Ref<TrainStateView> _trainStateView;
    Ref<TrainMenuController> _trainMenuController;
    Weak<ITrainViewRendererDelegate> _listContext;
    Ref<Train2DModelRenderer> _trainRenderer;
    bool _hasData = false;
};

} // namespace duzeva::game
