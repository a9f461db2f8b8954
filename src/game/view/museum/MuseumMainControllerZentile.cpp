/*
 * Fills the museum's entry screen and keeps its level part in step with claims. The created step
 * hooks up the buttons and builds the reward controller, which init then uses without a null test.
 * At each init the counts and the level are read from the museum model again. A claim runs
 * showMuseumLevelData once more, while the era tiles and the number on btnVisit stay as init set
 * them. Two numbers steer the level part: the distance between the confirmed and the current level
 * decides which level, reward and progress appear.
 */
#include "game/view/museum/MuseumMainControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainsListViewData.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "game/view/museum/MuseumCategoryItem.h"
#include "game/view/museum/MuseumCategoryRendererControllerZentile.h"
#include "game/view/museum/MuseumLevelRewardControllerZentile.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/NotificationButton.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// The property that updateLocalizedProperty fills with arguments; one name for the three labels
// that take numbers.
constexpr const char* TEXT = "text";

} // namespace

// The code below uses these controls without null tests, so a control renamed in museumView has to
// be renamed here too.
void MuseumMainControllerZentile::describe(ClassBuilder<MuseumMainControllerZentile>& c) {
    using T = MuseumMainControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::museumModel)
        .inject(&T::trackingService)
        .inject(&T::guiService)
        .inject(&T::storageModel)
        .inject(&T::definitionsDatabase)
        .view(&T::_view, "museumView")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnStatistics, "btnStatistics")
        .component(&T::lblLevel, "lblLevel")
        .component(&T::lblLevelName, "lblLevelName")
        .component(&T::lblLocomotivesNextLevel, "lblLocomotivesNextLevel")
        .component(&T::lblMuseumProgressNumbers, "lblMuseumProgressNumbers")
        .component(&T::listItems, "listItems")
        .component(&T::pbarMuseum, "pbarMuseum")
        .component(&T::imgLevel, "imgLevel")
        .component(&T::btnVisit, "btnVisit")
        .component(&T::btnLevelUp, "btnLevelUp");
}

// Runs before init: the row class and the context must be in place before showEraTiles hands over
// data, and _museumLevelReward must exist before showMuseumLevelData calls it.
void MuseumMainControllerZentile::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &MuseumMainControllerZentile::onBtnCloseTriggered));
    btnStatistics->onTriggered().add(bound(this, &MuseumMainControllerZentile::onBtnStatisticsTriggered));
    btnVisit->onTriggered().add(bound(this, &MuseumMainControllerZentile::onBtnVisitTriggered));
    btnLevelUp->onTriggered().add(bound(this, &MuseumMainControllerZentile::onBtnLevelUpTriggered));
    // Hands this controller to the tiles as a plain Object.
    listItems->setRendererContext(Value(static_cast<const Object*>(this)));
    listItems->setControlClass(&classOf<MuseumCategoryRendererControllerZentile>());
    _museumLevelReward = make<MuseumLevelRewardControllerZentile>(_view, uiFactory());
}

void MuseumMainControllerZentile::init() {
    BaseViewController::init();
    showEraTiles();
    // The empty era id asks for the new locomotives of the whole museum, not those of one era.
    btnVisit->setNotificationMessageInt(static_cast<int>(museumModel->getLocomotives({}, MuseumModel::NEW).size()));
    showMuseumLevelData();
    trackingService->trackEvent(MuseumTrackingAction::MUSEUM_OPEN, Value::map({{"type", "home"}}));
}

// Builds one tile for each entry of ERAS, in that order. An era without locomotives still gets its
// tile, with zeros, and the provider is replaced as a whole.
void MuseumMainControllerZentile::showEraTiles() {
    std::vector<Ref<MuseumCategoryItem>> tiles;
    for (const std::string& era : MuseumCategoryRendererControllerZentile::ERAS) {
        tiles.push_back(make<MuseumCategoryItem>(
            era, static_cast<int>(museumModel->getLocomotives(era, MuseumModel::COLLECTED).size()),
            static_cast<int>(museumModel->getLocomotives(era, MuseumModel::NEW).size())));
    }
    listItems->setDataProvider(ui::ListProvider::createFrom(std::move(tiles)));
}

// Chooses the level to show and then takes one of three ways: no level, a level with nothing left
// to claim, or a level with its reward and progress. Each way sets both the reward and the
// progress, so nothing stays over from the call before.
void MuseumMainControllerZentile::showMuseumLevelData() {
    // With confirmed 2 and current 5, 2 < 4 holds, so level 3 is shown with the level-up button.
    // With confirmed 4 and current 5 the test fails, and level 5 is shown without the button.
    const int confirmed = museumModel->confirmedMuseumLevel();
    const int current = museumModel->currentMuseumLevel();
    // Without any level there is nothing to show.
    const auto shown = museumModel->getMuseumLevel(confirmed < current - 1 ? confirmed + 1 : current);
    btnLevelUp->setVisible(confirmed < current - 1);
    if (!shown) {
        lblLevel->setText("");
        lblLevelName->setText("");
        // No new picture is loaded on this path, so the one from an earlier call has to be let go
        // here.
        releaseLevelPicture();
        _museumLevelReward->update(nullptr);
        showRemainingLocos(0, 0, false);
        return;
    }
    showMuseumLevel(*shown);
    // The reward of the current level is confirmed already, so the name and picture stay but the
    // reward and the bar go.
    if (confirmed >= current) {
        _museumLevelReward->update(nullptr);
        showRemainingLocos(0, 0, false);
        return;
    }
    _museumLevelReward->update(shown);
    // The highest level has no next one to count towards, so its reward is shown without a bar.
    if (const auto next = museumModel->getNextMuseumLevel(shown)) {
        showRemainingLocos(shown->countFrom(), next->countFrom());
    } else {
        showRemainingLocos(0, 0, false);
    }
}

void MuseumMainControllerZentile::showMuseumLevel(const MuseumLevelDefinition& level) {
    _view->updateLocalizedProperty(lblLevel.object(), TEXT, {Value(std::to_string(level.level()))});
    const auto localization = StaticContext::getLocalization();
    // Without a localization the key itself is shown.
    lblLevelName->setText(localization ? localization->getString(level.nameLocaKey()) : level.nameLocaKey());
    // The texts above do not depend on the content resources; without these, just the picture is
    // left as it is.
    if (const auto images = contentResources()) {
        images->loadSkinMuseumLevel(imgLevel, &level);
    }
}

// Both counts are totals of collected locomotives at which a level starts; the bar shows the part
// between them. From 10 to 15 with 12 collected, span is 5, have is 2, the bar stands at 2 of 5
// and 3 are missing.
void MuseumMainControllerZentile::showRemainingLocos(int previousLevelCount, int newLevelCount, bool visible) {
    pbarMuseum->setVisible(visible);
    lblMuseumProgressNumbers->setVisible(visible);
    lblLocomotivesNextLevel->setVisible(visible);
    if (!visible) {
        return;
    }
    const int collected = static_cast<int>(museumModel->getLocomotives({}, MuseumModel::COLLECTED).size());
    const int span = newLevelCount - previousLevelCount;
    const int have = collected - previousLevelCount;
    // The collection may be past the next level while older rewards wait: with 18 collected in the
    // example, have is 8 and the bar stops at 5.
    const int value = std::min(span, have);
    pbarMuseum->setMax(span);
    pbarMuseum->setValue(value);
    _view->updateLocalizedProperty(lblMuseumProgressNumbers.object(), TEXT,
                                   {Value(std::to_string(value)), Value(std::to_string(span))});
    const int missing = span - have;
    // Overrides the visibility set above, so it must come after it. A full bar has nothing
    // missing, and the label goes away instead of showing zero or a negative number.
    lblLocomotivesNextLevel->setVisible(missing >= 1);
    if (missing >= 1) {
        _view->updateLocalizedProperty(lblLocomotivesNextLevel.object(), TEXT, {Value(std::to_string(missing))});
    }
}

std::string MuseumMainControllerZentile::displayTypeFor(const std::string& eraId) const {
    return museumModel->getLocomotives(eraId, MuseumModel::NEW).empty() ? MuseumModel::ALL : MuseumModel::NEW;
}

// Tests the level after the confirmed one, which is the level on show while the button is visible.
// The test comes before the claim, so without room the model is left alone and the button stays
// for another try. When no such level is found, the test is skipped and the claim is still made.
void MuseumMainControllerZentile::onBtnLevelUpTriggered() {
    // A reward is stored as won, so it needs room; the level keeps it until there is some.
    const auto level = museumModel->getMuseumLevel(museumModel->confirmedMuseumLevel() + 1);
    if (level && !StorageHelper::rewardFits(*storageModel, *definitionsDatabase, level->rewardType(),
                                            level->rewardDefId(), level->rewardAmount())) {
        StorageHelper::showNoRoom(*guiService);
        return;
    }
    museumModel->claimMuseumLevelReward();
    // Reads both levels again, so the next waiting reward appears at once, or the button goes when
    // none is left.
    showMuseumLevelData();
}

// The display type is worked out at the moment of the click, so the list opens on the new
// locomotives as long as there are some.
void MuseumMainControllerZentile::onBtnVisitTriggered() {
    guiService->showViewScreen(ScreenName::MUSEUM_LIST, make<MuseumTrainsListViewData>("", displayTypeFor({})));
}

void MuseumMainControllerZentile::onEraSelected(const std::string& eraId) {
    guiService->showViewScreen(ScreenName::MUSEUM_LIST, make<MuseumTrainsListViewData>(eraId, displayTypeFor(eraId)));
}

void MuseumMainControllerZentile::onBtnStatisticsTriggered() {
    guiService->showViewScreen(ScreenName::MUSEUM_STATISTICS);
}

void MuseumMainControllerZentile::onBtnCloseTriggered() {
    dispatch(make<CloseMuseumEvent>(CloseMuseumEvent::CLOSE));
}

void MuseumMainControllerZentile::releaseLevelPicture() {
    if (const auto images = contentResources()) {
        images->releaseSkin(imgLevel);
    }
}

void MuseumMainControllerZentile::deinit() {
    releaseLevelPicture();
    _museumLevelReward->clear();
    BaseViewController::deinit();
}

// Does the work of deinit again for the case that destroy comes without it. The reward controller
// is tested here because it does not exist before created has run.
void MuseumMainControllerZentile::destroy() {
    releaseLevelPicture();
    if (_museumLevelReward) {
        _museumLevelReward->clear();
    }
    BaseViewController::destroy();
}

} // namespace duzeva::game
