#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/museum/IMuseumCategoryDelegate.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class IDefinitionsDatabase;
class IGUIService;
class IStorageModel;
class ITrackingService;
class MuseumLevelDefinition;
class MuseumLevelRewardControllerZentile;
class MuseumModel;
class NotificationButton;

/// The entry of the player's own museum: the level that the collection has reached, with its name, picture and
/// reward, the way to the next level, and a tile for each era with the locomotives collected and the new ones.
/// While a reward waits, the level shown is the lowest one whose reward has not been claimed, and the level-up
/// button claims it. The numbers are read anew at every opening and after each claim.
class MuseumMainControllerZentile final : public BaseViewController, public IMuseumCategoryDelegate {
public:
    static void describe(ClassBuilder<MuseumMainControllerZentile>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    void onEraSelected(const std::string& eraId) override;

    // The controls, by the names that the view gives them
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnStatistics;
    Ref<ui::IHaveText> lblLevel;
    Ref<ui::IHaveText> lblLevelName;
    Ref<ui::IHaveText> lblLocomotivesNextLevel;
    Ref<ui::IHaveText> lblMuseumProgressNumbers;
    Ref<ui::ListControl> listItems;
    Ref<ui::IHaveProgress> pbarMuseum;
    Ref<ui::IHaveSkin> imgLevel;
    Ref<NotificationButton> btnVisit;
    Ref<ui::IHaveInteraction> btnLevelUp;

private:
    void showMuseumLevelData();
    void showMuseumLevel(const MuseumLevelDefinition& level);
    /// Hides the progress when `visible` is false.
    void showRemainingLocos(int previousLevelCount, int newLevelCount, bool visible = true);
    void showEraTiles();
    void releaseLevelPicture();
    /// "NEW" when the list of new locomotives holds one of the era, or of any era for the empty id; else "ALL".
    std::string displayTypeFor(const std::string& eraId) const;

    void onBtnLevelUpTriggered();
    void onBtnCloseTriggered();
    void onBtnStatisticsTriggered();
    void onBtnVisitTriggered();

    Ref<MuseumLevelRewardControllerZentile> _museumLevelReward;

    Ref<MuseumModel> museumModel;
    Ref<ITrackingService> trackingService;
    Ref<IGUIService> guiService;
    Ref<IStorageModel> storageModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
};

} // namespace duzeva::game
