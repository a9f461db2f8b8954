#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class Button;
class IBaseControl;
class IHaveInteraction;
class IHaveText;
class ListControl;
class ProgressBar;
} // namespace duzeva::ui

namespace duzeva::game {

class IPlayerModel;
class IStationModel;

/// One of the player's stations in the level info dialog's list, by its index from 1.
class LevelInfoDTO final : public virtual Object {
public:
    explicit LevelInfoDTO(int stationIndex) : stationIndex(stationIndex) {}

    int stationIndex;
};

/// What a station button of the level info dialog asks of the dialog.
class ILevelInfoListControlDelegate : public virtual Object {
public:
    /// The index of the station shown; 0 when it is not one of the player's.
    virtual int getCurrentStationIndex() const = 0;
    virtual void changeCurrentStation(int currentStationIndex) = 0;
};

/// The phone's dialog of the player's level: the experience towards the next one, and a numbered button for each
/// of the player's stations, which switches to it.
class LevelInfoDialog final : public BaseViewController, public virtual ILevelInfoListControlDelegate {
public:
    static void describe(ClassBuilder<LevelInfoDialog>& c);

    void created() override;
    void init() override;
    bool cancelable() const override { return true; }

    int getCurrentStationIndex() const override;
    void changeCurrentStation(int currentStationIndex) override;

private:
    void onStationChanged(core::DispatcherEvent* event);
    void initStationButtons();
    void onPlayerExperienceChanged(core::DispatcherEvent* event);
    void onBtnClose();

    Ref<IPlayerModel> playerModel;
    Ref<IStationModel> stationModel;
    Ref<ui::IBaseControl> lblChange;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveText> lblLevel;
    Ref<ui::ListControl> listStations;
    /// Where the view puts the row of station buttons, which a short row leaves to stand centred.
    double _rowLeft = 0;
    Ref<ui::ProgressBar> pbarLevelProgress;
    Ref<ui::IHaveText> lblExperience;
};

/// A station button of the level info dialog. It is disabled for the station shown, and for an empty slot.
class LevelInfoListControl final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<LevelInfoListControl>& c);

    void setContext(const Value& value) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;

private:
    void onButtonTriggered();

    Ref<ui::Button> btnStation;
    Ref<ILevelInfoListControlDelegate> _contextDelegate;
    Ref<LevelInfoDTO> _listData;
};

} // namespace duzeva::game
