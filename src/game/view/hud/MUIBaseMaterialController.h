#pragma once

#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::ui {
class Button;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class IContractorsModel;
class IMaterialsModel;
class IStationModel;
class NotificationButton;

/// Keeps the counters of gold, gems, passengers and mail, and the warnings of materials near their caps, in step
/// with the materials model. It works on the view of its host, whose controls it binds by id; each is optional.
/// At a contractor's station gold and the caps are the contractor's, and the rest stays the player's.
class MUIBaseMaterialController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIBaseMaterialController>& c);

    explicit MUIBaseMaterialController(ui::View* hostView);

    void created() override;
    void init() override;

    /// Reads the models again on the next frame, as every trigger does.
    void updateState();
    void updateMaterials();
    void updateMaterialsDelayed();
    void updateMaximumCap();
    void setBaseMaterials(double gold, double gems, double people, double post);

    /// The text of the passengers' tooltip: the limit and income of all the player's stations, those of finished
    /// contractors and the flags. Edit mode's counter shows the same.
    static std::string passengerSummary(const IStationModel* stationModel, const IContractorsModel* contractorModel);

private:
    void onCurrentStationChanged(core::DispatcherEvent* event);
    void onMaterialsUpdated(core::DispatcherEvent* event);
    /// The owner of the materials shown: the contractor at a contractor's station, else the player.
    std::string currentOwner() const;

    Ref<IStationModel> stationModel;
    Ref<IMaterialsModel> materialsModel;
    Ref<IContractorsModel> contractorModel;
    Ref<ui::Button> btnGold;
    Ref<NotificationButton> btnGems;
    Ref<ui::Button> btnPassengers;
    Ref<ui::Button> btnMail;
    Ref<ui::IHaveInteraction> btnGoldWarning;
    Ref<ui::IHaveInteraction> btnGoldMax;
    Ref<ui::IHaveInteraction> btnMaterialsWarning;
    Ref<ui::IHaveInteraction> btnMaterialsMax;
    Ref<ui::IHaveInteraction> btnMaterials;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
