/*
 * Fills a screen with a row for each listed station and the sums over those rows, and leads the
 * player to a station when its row asks for it. The screen's created prepares the list with its
 * row class and with the screen itself as context; init then gathers stations from the models,
 * turns them into row data and hands them over. A row gets at the models, the textures and the
 * navigation through that context alone, so it knows the screen only by its delegate interface. A
 * press on a row's button goes back to the screen, which closes itself first and then dispatches
 * the event that changes the station.
 */
#include "game/view/summary/StationSummaryScreenController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationFlagSummaryDTO.h"
#include "game/model/station/StationSummaryDTO.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

using core::NumberFormatUtil::toInteger;

// Without a localization the key itself is returned, so a label shows the raw key instead of
// staying blank.
std::string localized(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace

void StationSummaryScreenController::describe(ClassBuilder<StationSummaryScreenController>& c) {
    using Self = StationSummaryScreenController;
    c.base<BaseViewController>()
        .view(&Self::_view, "stationSummaryView_xml")
        .inject(&Self::stationModel)
        .inject(&Self::contractorModel)
        .inject(&Self::playerModel)
        .component(&Self::btnClose, "btnClose")
        .component(&Self::listStations, "listStations")
        .component(&Self::lblPassengerLimitTotalNumber, "lblPassengerLimitTotalNumber")
        .component(&Self::lblPassengerIncomeTotalNumber, "lblPassengerIncomeTotalNumber")
        .component(&Self::lblGridTotalNumber, "lblGridTotalNumber")
        .component(&Self::lblDecorationTotalNumber, "lblDecorationTotalNumber")
        .component(&Self::lblFlags, "lblFlags")
        .component(&Self::lblPassengerLimit, "lblPassengerLimit")
        .component(&Self::lblPassengerIncome, "lblPassengerIncome");
}

void StationSummaryScreenController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &StationSummaryScreenController::onCloseTrigger));
    // The list begins with no rows; init replaces this provider with the real one.
    listStations->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listStations->setControlClass(&classOf<StationSummaryRendererController>());
    // The rows receive the screen as a plain object and cast it back to IStationSummaryDelegate in
    // their setContext.
    listStations->setRendererContext(Value(static_cast<const Object*>(this)));
}

void StationSummaryScreenController::init() {
    BaseViewController::init();
    auto stations = stationModel->getPlayerStations();
    // The flags are summed before any contractor's station is looked up, so the bonuses come from
    // the player's own stations alone.
    const auto flags = StationFlagSummaryDTO::fromStations(stations);
    // Stations with the same index keep the order in which the model gave them. The contractors'
    // stations are appended after this sort, so they come below the player's, in the order of the
    // contractors model.
    stableSort(stations,
               [](const Ref<StationVO>& a, const Ref<StationVO>& b) { return a->stationIndex() < b->stationIndex(); });
    std::vector<Ref<StationVO>> rowStations = stations;
    for (const auto& contractor : contractorModel->getContractors()) {
        // A seasonal contractor gets no row, whether finished or not.
        if (!contractor->isFinished() || contractor->isSeasonal()) {
            continue;
        }
        // A finished contractor whose station the game does not know yet has no row.
        if (const auto station =
                stationModel->getStation(stationModel->getContractorStationUid(contractor->contractorId()))) {
            rowStations.push_back(station);
        }
    }
    // The row data takes the bonuses as amounts, while updateFlags below shows the same flags'
    // bonuses as percentages.
    const auto rows = StationSummaryDTO::fromStations(rowStations, flags->flagLimitBonus(), flags->flagIncomeBonus());
    // The totals are added up from the very objects that the rows show, so they include the
    // contractors' stations. They stay numbers until updateTotals turns them into text.
    double limit = 0;
    double income = 0;
    double grids = 0;
    double decorations = 0;
    std::vector<Value> items;
    for (const auto& row : rows) {
        limit += row->passengerLimit();
        income += row->passengerIncome();
        grids += row->unusedGridCount();
        decorations += row->decorationCount();
        items.emplace_back(row);
    }
    listStations->setDataProvider(ui::ListProvider::createFrom(std::move(items)));
    updateTotals(limit, income, grids, decorations);
    updateFlags(flags->flagsCount(), flags->flagLimitBonusPercent(), flags->flagIncomeBonusPercent());
}

// Static, so that the rows write their income just as the total does: "250" becomes "+250/h". The
// plus is added without a look at the text, which should therefore carry no sign of its own.
std::string StationSummaryScreenController::convertPerHour(const std::string& text) {
    return "+" + text + "/h";
}

void StationSummaryScreenController::updateTotals(double passengerLimit, double passengerIncome, double unusedGrids,
                                                  double decoCount) {
    lblPassengerLimitTotalNumber->setText(toInteger(passengerLimit));
    lblPassengerIncomeTotalNumber->setText(convertPerHour(toInteger(passengerIncome)));
    lblGridTotalNumber->setText(toInteger(unusedGrids));
    lblDecorationTotalNumber->setText(toInteger(decoCount));
}

// The bonuses arrive as percentages already and are not multiplied here: 15 is shown as "+ 15%".
void StationSummaryScreenController::updateFlags(int flagsCount, double flagsPassengerLimit,
                                                 double flagsPassengerIncome) {
    lblFlags->setText(toInteger(flagsCount));
    lblPassengerIncome->setText("+ " + toInteger(flagsPassengerIncome) + "%");
    lblPassengerLimit->setText("+ " + toInteger(flagsPassengerLimit) + "%");
}

void StationSummaryScreenController::onCloseTrigger() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void StationSummaryScreenController::visitStation(const std::string& stationUniqueId) {
    // Closing may let go of the last reference to this controller from outside. This one keeps it
    // alive until the dispatch below is done.
    const Ref<StationSummaryScreenController> self(this);
    onCloseTrigger();
    dispatch(make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, stationUniqueId));
}

// Works as visitStation does, with the same hold on the controller, but names its target by the
// contractor's id and not by a station's.
void StationSummaryScreenController::visitContractorStation(const std::string& contractorId) {
    const Ref<StationSummaryScreenController> self(this);
    onCloseTrigger();
    dispatch(make<ContractorEvent>(ContractorEvent::VISIT, contractorId));
}

void StationSummaryRendererController::describe(ClassBuilder<StationSummaryRendererController>& c) {
    using Self = StationSummaryRendererController;
    c.base<ui::BaseListController>()
        .component(&Self::imgPicture, "imgPicture")
        .component(&Self::lblName, "lblName")
        .component(&Self::lblPassengerLimitNumber, "lblPassengerLimitNumber")
        .component(&Self::lblPassengerIncomeNumber, "lblPassengerIncomeNumber")
        .component(&Self::lblGridNumber, "lblGridNumber")
        .component(&Self::lblDecorationNumber, "lblDecorationNumber")
        .component(&Self::btnVisit, "btnVisit");
}

void StationSummaryRendererController::setContext(const Value& context) {
    BaseListController::setContext(context);
    _contextDelegate = cast<IStationSummaryDelegate>(context.asObject());
    // The row also listens for the end of its screen, so that its picture is released then and
    // need not wait for the row's own destroy.
    _contextDelegate->onDeinitedSignal().add(bound(this, &StationSummaryRendererController::deinit));
}

void StationSummaryRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the fields named in describe from the view's components. Until this has run they are
    // null, which is why setData tests lblName.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void StationSummaryRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    _dto = as<StationSummaryDTO>(data);
    // With no usable data, or no view yet, the row keeps no station at all, and onBtnVisit then
    // does nothing.
    if (!_dto || !lblName) {
        _dto = nullptr;
        return;
    }
    const auto context = contentResources();
    const std::string& type = _dto->stationType();
    // The type decides where the picture and the name come from: a contractor's are taken from its
    // definition, the player's from the avatar and the table of station names.
    if (type == StationType::CONTRACTOR) {
        const auto contractor =
            _contextDelegate ? _contextDelegate->contractors()->getContractor(_dto->contractorId()) : nullptr;
        if (contractor && contractor->definition()) {
            if (context && imgPicture) {
                context->loadSkinContractorAvatar(imgPicture, contractor->definition()->resourceId());
            }
            lblName->setText(localized(contractor->definition()->locaName()));
        }
    } else if (type == StationType::PLAYER) {
        if (context && imgPicture && _contextDelegate) {
            // The avatar is requested at the size the image has now, cut to whole units.
            context->loadAvatarSkin(imgPicture, _contextDelegate->player()->player(),
                                    static_cast<int>(imgPicture->width()), static_cast<int>(imgPicture->height()));
        }
        const int index = _dto->stationIndex();
        // The index counts from 1 and the table from 0, so index 1 reads the first key and index 6
        // the last. An index outside the table, such as 0 or 7, is shown as the bare number.
        lblName->setText(index >= 1 && index <= static_cast<int>(std::size(STATION_LOCA_KEYS))
                             ? localized(STATION_LOCA_KEYS[index - 1])
                             : std::to_string(index));
    } else if (imgPicture && _contextDelegate) {
        // A station of neither type gets a general picture, and its name label is left alone.
        imgPicture->setSkin(_contextDelegate->uiFactory()->getTexture("john-doe-icon"));
    }
    lblPassengerLimitNumber->setText(toInteger(_dto->passengerLimit()));
    lblPassengerIncomeNumber->setText(
        StationSummaryScreenController::convertPerHour(toInteger(_dto->passengerIncome())));
    lblGridNumber->setText(toInteger(_dto->unusedGridCount()));
    // Count and limit share one label: 3 decorations of 10 allowed read "3/10".
    lblDecorationNumber->setText(toInteger(_dto->decorationCount()) + "/" + toInteger(_dto->decorationLimit()));
    if (btnVisit) {
        btnVisit->onTriggered().add(bound(this, &StationSummaryRendererController::onBtnVisit));
    }
}

void StationSummaryRendererController::onBtnVisit() {
    if (!_dto || !_contextDelegate) {
        return;
    }
    // The player's stations are told apart by their unique id. For a contractor the model is asked
    // again at the moment of the press, and nothing happens if it or its definition cannot be
    // found.
    if (_dto->stationType() == StationType::PLAYER) {
        _contextDelegate->visitStation(_dto->stationUniqueId());
    } else if (_dto->stationType() == StationType::CONTRACTOR) {
        const auto contractor = _contextDelegate->contractors()->getContractor(_dto->contractorId());
        if (contractor && contractor->definition()) {
            _contextDelegate->visitContractorStation(contractor->definition()->id());
        }
    }
}

// Called by the screen's signal and by destroy, so it can run twice for the same row.
void StationSummaryRendererController::deinit() {
    if (const auto context = contentResources(); context && imgPicture) {
        context->releaseSkin(imgPicture);
    }
}

void StationSummaryRendererController::destroy() {
    // The picture is released while the row still holds its image, before the base class's destroy
    // runs.
    deinit();
    BaseListController::destroy();
}

// Lets the screen be opened by its name; the rows need no entry, because created gives their class
// to the list directly.
void registerStationSummaryViews(ControllerTables& tables) {
    tables.screens->mapClass<StationSummaryScreenController>(ScreenName::STATION_SUMMARY);
}

} // namespace duzeva::game
