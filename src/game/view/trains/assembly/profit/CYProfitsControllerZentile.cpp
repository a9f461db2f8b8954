/*
 * Fills the panel with two columns of profit rows for the train being built, or with a line of
 * text when there is nothing to measure. updateState is the entry: it takes the train from the
 * screen, chooses text or rows by the view's state, and then has updateProfits work out the
 * amounts. Both columns go through showTrainProfit, which keeps the rows of each container in
 * _viewsFor and reuses them from one update to the next. _train is only as fresh as the last
 * updateState, so a change of train shows up only after that call.
 */
#include "game/view/trains/assembly/profit/CYProfitsControllerZentile.h"

#include "game/core/CargoType.h"
#include "game/core/GameSettingValues.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/player/GameComponents.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/layout/UILayout.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <climits>
#include <cmath>

namespace duzeva::game {
namespace {

using State = IConstructionYardScreenControllerZentile;

// The result may be null, so the caller tests it before it loads an icon.
Ref<ui::IHaveSkin> skinOf(const ui::View& row, const std::string& id) {
    return as<ui::IHaveSkin>(row.componentsMap().get(id));
}

} // namespace

void CYProfitsControllerZentile::describe(ClassBuilder<CYProfitsControllerZentile>& c) {
    using T = CYProfitsControllerZentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_profit.CYProfitsControllerZentile")
        .component(&T::scProfits, "scProfits")
        .component(&T::lblInfoText, "lblInfoText")
        .component(&T::lgLeftProfit, "lgLeftProfit")
        .component(&T::lgRightProfit, "lgRightProfit")
        .component(&T::lblIt, "lblIt")
        .component(&T::lblRightProfit, "lblRightProfit");
}

CYProfitsControllerZentile::CYProfitsControllerZentile(IConstructionYardScreenControllerZentile* cyView,
                                                       Ref<ui::View> view)
    : _cyView(cyView), _view(std::move(view)) {
    // Fills the fields named in describe from the view's controls; updateState uses them without a
    // test, so this has to come first.
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
}

// A container not seen before gets an empty list here. The reference survives lists added for
// other containers, but this list itself grows when showTrainProfit needs more rows.
const std::vector<Ref<ui::View>>& CYProfitsControllerZentile::rowsOf(ui::ICanHaveChildren* container) {
    return _viewsFor[container];
}

void CYProfitsControllerZentile::updateState() {
    const auto cyView = _cyView.lock();
    // Once the screen is gone the train becomes null, and updateProfits then stops at its first
    // test.
    _train = cyView ? cyView->getTrain() : nullptr;
    const bool mobile = ui::ViewFactory::isMobile();
    const std::string state = _view->currentState();
    // A state other than the three named here leaves the text and the visibility as they were.
    if (state == State::STATE_ADD_LOCOMOTIVE) {
        lblInfoText->setVisible(true);
        lblInfoText->setText(YardSupport::text(mobile ? "CY72" : "CY38"));
        scProfits->setVisible(false);
    } else if (state == State::STATE_ADD_WAGON || state == State::STATE_FINISH) {
        // The tablet shows the rows in these states even before the first wagon. The phone waits
        // for a wagon and until then shows the locomotive's power, or 0 while there is no
        // locomotive.
        if (!mobile || (_train && _train->numWagons() > 0)) {
            lblInfoText->setVisible(false);
            scProfits->setVisible(true);
        } else {
            const auto locomotive = _train ? _train->getLocoDefinition() : nullptr;
            lblInfoText->setVisible(true);
            lblInfoText->setText(YardSupport::text("CY88", {std::to_string(locomotive ? locomotive->power() : 0)}));
            scProfits->setVisible(false);
        }
    }
    // Runs in every state, so the rows are brought up to date even while scProfits is hidden.
    updateProfits();
}

// Returns without touching the rows when there is no locomotive, as era, cargo and dispatch
// experience all come from it or build on it.
void CYProfitsControllerZentile::updateProfits() {
    const auto locomotive = _train ? _train->getLocoDefinition() : nullptr;
    if (!locomotive) {
        return;
    }
    const double dispatchXp = locomotive->dispatchXp();
    // Without wagons the left column holds just the dispatch experience. On the right, 0
    // experience and no load make zero rows, which hides those of an earlier train.
    if (_train->numWagons() == 0) {
        showTrainProfit(lgLeftProfit, dispatchXp, nullptr);
        showTrainProfit(lgRightProfit, 0, nullptr);
        return;
    }
    const std::string cargoType = CargoType::getTrainCargoType(_train);
    // Rounds up to whole seconds: at a train speed of 7, 600 / 7 = 85.7 becomes 86. The cast to
    // double keeps an integer speed from cutting the quotient to 85 before ceil sees it.
    const int trip =
        static_cast<int>(std::ceil(static_cast<double>(REFERENCE_TRIP_SECONDS) / GameSettingValues::TRAIN_SPEED));
    const auto destinations =
        DestinationsHelper::calculateDestinations(locomotive->eraId(), cargoType, std::nullopt, trip);
    Ref<MaterialsAndXpLoad> load;
    // The list can be empty, and front() on an empty one is undefined; load then stays null.
    if (!destinations.empty()) {
        const auto& destination = destinations.front();
        load = cargoType == CargoType::CARGO
                   ? TrainProfitCalculator::calculateCargoTrainProfitSummary(_train, destination)
                   : TrainProfitCalculator::calculatePassengerTrainProfitSummary(_train, INT_MAX, INT_MAX, destination);
    }
    // Without a destination to measure by, no earlier train's earnings may stand: only the dispatch experience.
    showTrainProfit(lgLeftProfit, dispatchXp, load);

    const auto components = GameComponents::instance;
    // The right column and its two labels depend on the contractors feature being shown. Dispatch
    // experience is passed as 0 here, so it counts only on the left.
    if (components && components->getFeatureState(GameComponents::CONTRACTORS) == GameComponents::STATE_SHOW) {
        lblRightProfit->setVisible(true);
        lblIt->setVisible(true);
        const Ref<MaterialsAndXpLoad> capacity =
            cargoType == CargoType::PEOPLE
                ? ITTrainProfitCalculator::calculateTrainCapacityOptimized(_train, 1)
                : Ref<MaterialsAndXpLoad>(ITTrainProfitCalculator::calculateTrainCapacity(_train, 1).get());
        if (capacity) {
            showTrainProfit(lgRightProfit, 0, capacity);
        }
    } else {
        lblRightProfit->setVisible(false);
        lblIt->setVisible(false);
    }
}

// Lays out one column: experience first if it isn't 0, then one row for each material. With
// dispatchXp 5 and a load of 12 experience and two materials, totalXp is 17, xpRows 1 and rows 3,
// so the materials take rows 1 and 2. With a total of 0 they start at row 0.
void CYProfitsControllerZentile::showTrainProfit(ui::ICanHaveChildren* container, double dispatchXp,
                                                 const MaterialsAndXpLoad* load) {
    const double totalXp = dispatchXp + (load ? load->xp() : 0);
    const int xpRows = totalXp != 0 ? 1 : 0;
    const int rows = (load ? load->numMaterials() : 0) + xpRows;
    auto& views = _viewsFor[container];
    // Rows are added but never removed, and each goes into the list and the container together, so
    // an index in views is also the order of display.
    while (static_cast<int>(views.size()) < rows) {
        const auto row = createRenderer();
        views.push_back(row);
        container->addChild(row->root());
    }
    if (xpRows) {
        views[0]->root()->setVisible(true);
        updateRendererView(*views[0], ObjectType::XP, totalXp);
    }
    if (load) {
        const auto& materials = load->getMaterialIds();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const std::string& material = materials[i];
            const double amount = load->getMaterialAmount(material);
            // Passengers and post are what the train uses up, so they show as negative: an amount
            // of 40 becomes -40, which also switches the row to its RED state.
            const bool spent = material == MaterialId::PEOPLE || material == MaterialId::POST;
            // Stays within views only because numMaterials, from which rows was counted, matches
            // the size of getMaterialIds.
            auto& row = *views[i + static_cast<std::size_t>(xpRows)];
            row.root()->setVisible(true);
            updateRendererView(row, material, spent ? -amount : amount);
        }
    }
    // Hides what a longer earlier column left over: with 5 rows made and 3 needed, rows 3 and 4
    // disappear but are kept for later.
    for (std::size_t i = static_cast<std::size_t>(rows); i < views.size(); ++i) {
        views[i]->root()->setVisible(false);
    }
    // Measured last, once the rows have their contents and visibility; a container may have no
    // layout.
    if (const auto layout = container->layout()) {
        layout->measure();
    }
}

void CYProfitsControllerZentile::updateRendererView(ui::View& row, const std::string& materialId, double value) {
    // Set on every update because rows are reused: one that showed -40 has to return to the
    // default state for a gain. A value of 0 counts as default.
    row.setCurrentState(value < 0 ? RENDERER_NEGATIVE_VALUE_STATE : "default");
    const auto cyView = _cyView.lock();
    if (const auto icon = skinOf(row, "imgItem")) {
        // The icon needs both the resources and the screen's factory; the value below is written
        // even when either is absent.
        if (const auto resources = YardSupport::resources(); resources && cyView) {
            resources->loadMaterialIcon(icon, cyView->uiFactory(), materialId, true);
        }
    }
    if (const auto label = as<ui::IHaveText>(row.componentsMap().get("lblValue"))) {
        label->setText(numberToPlainText(value));
    }
}

Ref<ui::View> CYProfitsControllerZentile::createRenderer() {
    const auto cyView = _cyView.lock();
    return cyView->uiFactory()->generateView(RENDERER_NAME);
}

} // namespace duzeva::game
