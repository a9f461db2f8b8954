#pragma once

#include "core/time/ITickable.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/trains/ITrainViewRendererDelegate.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class IDestinationManager;
class IExtensionsModel;
class IGUIService;
class IMaterialsModel;
class IStationModel;
class ITrainsModel;
class ListControlArrows;
class MaterialsAndXpLoad;
class Train2DModelRenderer;
class TrainMenuController;
class TrainStateView;

/// One train of the train management screen in full: drawn large, its parts (the locomotive, then each kind of wagon
/// with its count), what it carries or can carry, its state with the buttons that fit it, and its menu, always open.
/// It closes itself after the actions that take the train off its list, and before those that open another screen.
class TrainDetailScreenController final : public BaseViewController,
                                          public ITrainViewRendererDelegate,
                                          public core::ITickable {
public:
    static void describe(ClassBuilder<TrainDetailScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    void tick(double deltaTime) override;

    Ref<IMaterialsModel> getMaterialsModel() const override { return materialsModel; }
    Ref<IExtensionsModel> getExtensionsModel() const override { return extensionsModel; }
    Ref<IDestinationManager> getDestinationManager() const override { return destinationManager; }
    void onTrainDetailTriggered(TrainSlotDTO* /*currentDTO*/) override {}
    void onTrainMenuControllerAction(const std::string& action, const std::string& trainUId) override;
    /// The menu is always unfolded here.
    bool isTrainMenuOpen(const std::string& /*uuid*/) const override { return true; }
    void openTrainMenu(const std::string& /*uuid*/, bool /*open*/) override {}

    const Ref<TrainStateView>& stateView() const { return _trainStateView; }
    const Ref<TrainMenuController>& menu() const { return _trainMenuController; }

    // The controls, by the names that the view gives them.
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ICanHaveChildren> scTrainPreview;
    Ref<ui::ListControl> listTrainDetailItems;
    Ref<ui::ICanHaveChildren> lgMaterials;
    Ref<ui::IHaveText> lblWagonCount;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;

private:
    void showMaterials();
    void showLoadedMaterialsList(const MaterialsAndXpLoad& load);
    void addMaterialRow(const std::string& materialId, const std::string& value);
    void showParts();
    void onBtnCloseTriggered();
    void close();

    Ref<ITrainsModel> trainsModel;
    Ref<IStationModel> stationModel;
    Ref<IGUIService> guiService;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IMaterialsModel> materialsModel;
    Ref<IDestinationManager> destinationManager;

    Ref<Train2DModelRenderer> _trainRenderer;
    Ref<TrainSlotDTO> _trainSlotDTO;
    Ref<AttributeRendererFactory> _materialsFactory;
    Ref<TrainMenuController> _trainMenuController;
    Ref<TrainStateView> _trainStateView;
    Ref<ListControlArrows> _arrows;
};

} // namespace duzeva::game
