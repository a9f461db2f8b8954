#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/materials/IMaterialsListDelegate.h"

#include <vector>

namespace duzeva::core {
class ILogger;
} // namespace duzeva::core

namespace duzeva::ui {
class Button;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveText;
class ListControl;
class Scroller;
class Slider;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class EventMaterialView;
class IDefinitionsDatabase;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class IStaticDataDatabase;
class MaterialDTO;
class MaterialsModelEvent;
class MaterialsViewConfig;

/// The materials of the player, or of the contractor whose station is shown: each with its amount, its cap marks and
/// a way to sell it, in the order that the client configuration gives, and above them the events' materials.
class MaterialsScreenController final : public BaseViewController, public IMaterialsListDelegate {
public:
    static void describe(ClassBuilder<MaterialsScreenController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal1<std::string>& updateMaterialSignal() override { return _updateMaterialSignal; }
    void sellMaterialTriggered(const std::string& materialId, const std::string& ownerId,
                               MaterialDefinition* def) override;
    void warningIconTriggered(const std::string& materialId, const std::string& ownerId) override;
    void maxIconTriggered(const std::string& materialId, const std::string& ownerId) override;

    /// The rows, in the order shown.
    std::vector<Ref<MaterialDTO>> materials() const;
    const std::vector<Ref<EventMaterialView>>& eventMaterialViews() const { return _eventMaterialViews; }

    // The controls, by the names that the view gives them.
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listMaterials;
    Ref<ui::Button> btnGems;
    Ref<ui::IHaveText> btnGold;
    Ref<ui::IHaveInteraction> btnGoldWarning;
    Ref<ui::IHaveInteraction> btnGoldMax;
    Ref<ui::ICanHaveChildren> grpEventMaterials;
    Ref<ui::Scroller> scrMaterials;
    Ref<ui::Slider> sldMaterials;

private:
    void onScrollPositionChanged();
    void onMaxScrollPositionChanged();
    void onValueChanged();
    void updateGoldButtons();
    void onGemsTrigger();
    void onMaterialsUpdated(MaterialsModelEvent* event);
    void updateMaterials();
    void onTick(double delta);
    void updateEventMaterials();
    Ref<MaterialDTO> createMaterialDTO(const std::string& materialId) const;
    void onBtnCloseTriggered();
    void onGoldMax();
    void onGoldWarn();
    void openSellMaterial(const std::string& ownerId, const std::string& materialId, MaterialDefinition* def);
    void stopListening();

    Ref<MaterialsViewConfig> _config;
    core::Signal1<std::string> _updateMaterialSignal;
    std::vector<Ref<EventMaterialView>> _eventMaterialViews;
    Ref<core::ILogger> _logger;

    Ref<IPlayerModel> playerModel;
    Ref<IMaterialsModel> materialsModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IGUIService> guiService;
    Ref<IStaticDataDatabase> staticDataDatabase;
};

/// Maps the materials screen and the event materials' dialog.
void registerMaterialViews(ControllerTables& tables);

} // namespace duzeva::game
