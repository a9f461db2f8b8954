#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
class IView;
class IHaveSkin;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class IContractorsModel;
class IPlayerModel;
class IStationModel;
class StationSummaryDTO;

/// What a row of the station summary asks of its screen.
class IStationSummaryDelegate : public virtual IViewControllerDelegate {
public:
    virtual void visitStation(const std::string& stationUniqueId) = 0;
    virtual void visitContractorStation(const std::string& contractorId) = 0;
    virtual Ref<IContractorsModel> contractors() const = 0;
    virtual Ref<IPlayerModel> player() const = 0;
};

/// The player's stations and those of the finished contractors, one row each with its passengers, free cells and
/// decorations, the totals of all rows and the flags' bonuses. A row's button takes the player to its station.
class StationSummaryScreenController final : public BaseViewController, public IStationSummaryDelegate {
public:
    static void describe(ClassBuilder<StationSummaryScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;

    void visitStation(const std::string& stationUniqueId) override;
    void visitContractorStation(const std::string& contractorId) override;
    Ref<IContractorsModel> contractors() const override { return contractorModel; }
    Ref<IPlayerModel> player() const override { return playerModel; }

    /// "+" text "/h".
    static std::string convertPerHour(const std::string& text);

private:
    void onCloseTrigger();
    void updateTotals(double passengerLimit, double passengerIncome, double unusedGrids, double decoCount);
    void updateFlags(int flagsCount, double flagsPassengerLimit, double flagsPassengerIncome);

    Ref<IStationModel> stationModel;
    Ref<IContractorsModel> contractorModel;
    Ref<IPlayerModel> playerModel;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listStations;
    Ref<ui::IHaveText> lblPassengerLimitTotalNumber;
    Ref<ui::IHaveText> lblPassengerIncomeTotalNumber;
    Ref<ui::IHaveText> lblGridTotalNumber;
    Ref<ui::IHaveText> lblDecorationTotalNumber;
    Ref<ui::IHaveText> lblFlags;
    Ref<ui::IHaveText> lblPassengerLimit;
    Ref<ui::IHaveText> lblPassengerIncome;
};

/// One row of the station summary.
class StationSummaryRendererController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<StationSummaryRendererController>& c);

    /// The names of the player's stations, by station index from 1.
    static constexpr const char* STATION_LOCA_KEYS[] = {"PS07", "EXN151", "EXN193", "EXN406", "EXN407", "EXN738"};

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

private:
    void onBtnVisit();
    void deinit();

    Ref<ui::IHaveSkin> imgPicture;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblPassengerLimitNumber;
    Ref<ui::IHaveText> lblPassengerIncomeNumber;
    Ref<ui::IHaveText> lblGridNumber;
    Ref<ui::IHaveText> lblDecorationNumber;
    Ref<ui::IHaveInteraction> btnVisit;
    Ref<IStationSummaryDelegate> _contextDelegate;
    Ref<StationSummaryDTO> _dto;
};

void registerStationSummaryViews(ControllerTables& tables);

} // namespace duzeva::game
