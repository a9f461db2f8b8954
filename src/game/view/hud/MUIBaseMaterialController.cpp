/*
 * Keeps the HUD's material buttons and their warning and maximum indicators in step with the
 * materials model. Material and station events, init() and updateState() all lead to
 * updateMaterials(), which leaves the work to the next frame; there the amounts are written first
 * and the indicators set after them. Gold and the caps belong to the owner of the current station,
 * while gems, passengers and mail show the player's amounts. The buttons come from a host view
 * that may lack some of them, so each is tested before use.
 */
#include "game/view/hud/MUIBaseMaterialController.h"

#include "core/time/TimeUtils.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationFlagSummaryDTO.h"
#include "game/model/station/StationSummaryDTO.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/NotificationButton.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

using core::NumberFormatUtil::toInteger;

// A control the view does not have counts as hidden, so callers need no null test of their own.
bool isShown(const ui::IBaseControl* control) {
    return control && control->visible();
}

void show(ui::IBaseControl* control, bool visible) {
    if (control) {
        control->setVisible(visible);
    }
}

/// The tooltip of a control, when it is a text.
Ref<ui::IHaveText> tooltipText(const ui::IBaseControl* control) {
    return control ? as<ui::IHaveText>(control->tooltip()) : nullptr;
}

} // namespace

// No view is named here: created() takes the controls from the host view. All of them are
// optional, because host views differ in what they hold.
void MUIBaseMaterialController::describe(ClassBuilder<MUIBaseMaterialController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIBaseMaterialController::stationModel)
        .inject(&MUIBaseMaterialController::materialsModel)
        .inject(&MUIBaseMaterialController::contractorModel)
        .component(&MUIBaseMaterialController::btnGold, "btnGold")
        .component(&MUIBaseMaterialController::btnGems, "btnGems")
        .component(&MUIBaseMaterialController::btnPassengers, "btnPassengers")
        .component(&MUIBaseMaterialController::btnMail, "btnMail")
        .component(&MUIBaseMaterialController::btnGoldWarning, "btnGoldWarning")
        .component(&MUIBaseMaterialController::btnGoldMax, "btnGoldMax")
        .component(&MUIBaseMaterialController::btnMaterialsWarning, "btnMaterialsWarning")
        .component(&MUIBaseMaterialController::btnMaterialsMax, "btnMaterialsMax")
        .component(&MUIBaseMaterialController::btnMaterials, "btnMaterials")
        .extension(OptionalControls{{"btnGold", "btnGems", "btnPassengers", "btnMail", "btnGoldWarning", "btnGoldMax",
                                     "btnMaterialsWarning", "btnMaterialsMax", "btnMaterials"}});
}

MUIBaseMaterialController::MUIBaseMaterialController(ui::View* hostView) : _hostView(hostView) {}

void MUIBaseMaterialController::created() {
    BaseViewController::created();
    // Ties the host view's components to this controller's fields, so it comes before the first
    // use of a button below.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    // This tooltip is fixed text and is set once; the passengers' tooltip holds figures and is
    // written again in setBaseMaterials().
    if (const auto hint = tooltipText(btnGems)) {
        const auto texts = StaticContext::getLocalization();
        hint->setText(texts->getString("GGB09") + "\n" + texts->getString("GGB10"));
    }
    addContextListener(MaterialsModelEvent::MATERIALS_UPDATED,
                       bound(this, &MUIBaseMaterialController::onMaterialsUpdated));
    addContextListener(StationModelEvent::STATION_CHANGED,
                       bound(this, &MUIBaseMaterialController::onCurrentStationChanged));
}

void MUIBaseMaterialController::init() {
    BaseViewController::init();
    updateMaterials();
}

void MUIBaseMaterialController::onCurrentStationChanged(core::DispatcherEvent* event) {
    updateMaterials();
}

void MUIBaseMaterialController::onMaterialsUpdated(core::DispatcherEvent* event) {
    updateMaterials();
}

void MUIBaseMaterialController::updateState() {
    updateMaterials();
}

// Nothing has changed on screen when this returns. The amounts are read in the next frame, so they
// include what the rest of this frame still changes.
void MUIBaseMaterialController::updateMaterials() {
    core::TimeUtils::onNextFrame(bound(this, &MUIBaseMaterialController::updateMaterialsDelayed));
}

// Without a current station the owner is the player, as it is for each station type other than a
// contractor's.
std::string MUIBaseMaterialController::currentOwner() const {
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    if (station && station->stationType() == StationType::CONTRACTOR) {
        return station->contractorId();
    }
    return ObjectType::PLAYER;
}

void MUIBaseMaterialController::updateMaterialsDelayed() {
    const std::string uid = stationModel->currentStationUid();
    // The station is looked up again in the delayed call, since it may have changed since the
    // request. Without one, the buttons keep their last texts and indicators.
    if (uid.empty() || !stationModel->getStation(uid)) {
        return;
    }
    const std::string owner = currentOwner();
    // At a contractor's station the gold shown is the contractor's, while the gems beside it are
    // still the player's.
    setBaseMaterials(materialsModel->getMaterialAmount(owner, MaterialId::GOLD),
                     materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::GEM),
                     materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE),
                     materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::POST));
    updateMaximumCap();
}

void MUIBaseMaterialController::setBaseMaterials(double gold, double gems, double people, double post) {
    if (btnGold) {
        btnGold->setText(toInteger(gold));
    }
    if (btnGems) {
        btnGems->setText(toInteger(gems));
    }
    // A hidden button is not filled. It keeps its old text until an update runs after it is shown,
    // which updateState() can ask for.
    if (isShown(btnPassengers)) {
        btnPassengers->setText(toInteger(people));
        // The summary goes through all the stations, so it is built only when there is a tooltip
        // to hold it.
        if (const auto tooltip = tooltipText(btnPassengers)) {
            tooltip->setText(passengerSummary(stationModel, contractorModel));
        }
    }
    if (isShown(btnMail)) {
        btnMail->setText(toInteger(post));
    }
}

// Works only from the models it is given and reads no field of the controller. A null
// contractorModel leaves just the player's own stations in the sums.
std::string MUIBaseMaterialController::passengerSummary(const IStationModel* stationModel,
                                                        const IContractorsModel* contractorModel) {
    const auto& playerStations = stationModel->getPlayerStations();
    // A copy, because contractor stations are added to it while the flags below are counted from
    // the player's stations alone.
    std::vector<Ref<StationVO>> stations = playerStations;
    // The stations of finished contractors count too, but not those of a season, which go.
    if (contractorModel) {
        for (const auto& contractor : contractorModel->getContractors()) {
            if (!contractor->isFinished() || contractor->isSeasonal()) {
                continue;
            }
            const auto uid = stationModel->getContractorStationUid(contractor->contractorId());
            // A finished contractor whose station is not found adds nothing to the sums.
            if (const auto station = stationModel->getStation(uid)) {
                stations.push_back(station);
            }
        }
    }
    // The flags come from the player's stations, but their bonuses go into the rows of all the
    // stations summed below, contractors' included.
    const auto flags = StationFlagSummaryDTO::fromStations(playerStations);
    double limit = 0;
    double income = 0;
    for (const auto& row :
         StationSummaryDTO::fromStations(stations, flags->flagLimitBonus(), flags->flagIncomeBonus())) {
        limit += row->passengerLimit();
        // Income is added up unrounded and rounded once for the text: two stations with 10.4 each
        // give 20.8, shown as 21, where rounding each first would give 20.
        income += row->passengerIncome();
    }
    const auto texts = StaticContext::getLocalization();
    return texts->getString("PPB09", {toInteger(limit)}) + "\n" +
           texts->getString("PPB10", {toInteger(roundHalfUp(income))}) + "\n\n" +
           texts->getString("PPB26", {std::to_string(flags->flagsCount()), std::to_string(flags->flagsLimit())}) +
           "\n" + texts->getString("PPB27", {toInteger(flags->flagLimitBonusPercent())}) + "\n" +
           texts->getString("PPB28", {toInteger(flags->flagIncomeBonusPercent())}) + "\n\n" + texts->getString("PPB25");
}

// Sets the shared indicators from all four materials first, then those of gold, and on the phone
// lets gold light the shared ones too. That last step must come after the others, or they would
// overwrite it.
void MUIBaseMaterialController::updateMaximumCap() {
    const std::string owner = currentOwner();
    // In the configured order of materials: a warning counts only when it comes before the first material at its cap.
    bool warning = false;
    bool maximum = false;
    const auto levels = materialsModel->getAllMaterialsMaximumCapLevel(
        owner, {MaterialId::GOLD, MaterialId::GEM, MaterialId::PEOPLE, MaterialId::POST});
    // With the levels warning, maximum, warning, the first sets the warning, the second sets the
    // maximum, and the third is not looked at: both indicators light. With maximum first and a
    // warning after it, only the maximum lights.
    for (const auto& [id, level] : levels) {
        if (maximum) {
            break;
        }
        warning = warning || level.isWarning();
        maximum = level.isMaximum();
    }
    show(btnMaterialsWarning, warning);
    show(btnMaterialsMax, maximum);
    const bool materialsShown = isShown(btnMaterials);
    // The shared indicators go with the materials button: when it is missing or hidden they are
    // put out, whatever the levels say.
    if (!materialsShown) {
        show(btnMaterialsWarning, false);
        show(btnMaterialsMax, false);
    }
    // Gold is asked for on its own, so its indicators do not depend on where it stands in the
    // order above.
    const auto gold = materialsModel->getMaterialMaximumCapLevel(owner, MaterialId::GOLD);
    show(btnGoldWarning, gold.isWarning());
    show(btnGoldMax, gold.isMaximum());
    // The phone's HUD has no gold indicators of its own: gold lights those of the materials.
    if (ui::ViewFactory::isMobile() && materialsShown) {
        if (gold.isMaximum()) {
            show(btnMaterialsMax, true);
        } else if (gold.isWarning() && !isShown(btnMaterialsWarning)) {
            show(btnMaterialsWarning, true);
        }
    }
}

} // namespace duzeva::game
