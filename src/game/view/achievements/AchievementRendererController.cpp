/*
 * Draws one row of the achievements list from either of two kinds of data: an
 * AchievementDefinition stands for a level already claimed, an AchievementGroupModel for a group
 * still in progress or waiting to be collected. Data that arrives before the list's context is
 * kept in _pending and drawn by setContext. draw resets the row, fills the controls and picks the
 * view state; the buttons afterwards change only that state or call the delegate. Rows with a time
 * limit or a leaderboard also join the one-second ticker, which they must leave when they show
 * something else or go away.
 */
#include "game/view/achievements/AchievementRendererController.h"

#include "core/time/Ticker.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/Config.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementsModel.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/achievements/IAchievementsDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

// Falls back to the key itself when there is no localization.
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

// Materials and whistles are shown as an icon with an amount, other rewards as a picture of the
// object. The answer picks the view state and decides whether the item count may appear.
bool isAmountReward(const AchievementDefinition& def) {
    const std::string& type = def.rewardDefinitionObjectType();
    return type == ObjectType::MATERIAL || type == ObjectType::WHISTLE;
}

} // namespace

// scrAchievements is declared optional, which is why showAchievement tests it before use while the
// other controls are used directly.
void AchievementRendererController::describe(ClassBuilder<AchievementRendererController>& c) {
    using T = AchievementRendererController;
    c.base<ui::BaseListController>()
        .component(&T::lblCaption, "lblCaption")
        .component(&T::lblText, "lblText")
        .component(&T::pbarAchievementProgress, "pbarAchievementProgress")
        .component(&T::lblAchievementProgressNumbers, "lblAchievementProgressNumbers")
        .component(&T::btnSeeMore, "btnSeeMore")
        .component(&T::btnGoBack, "btnGoBack")
        .component(&T::btnThumb, "btnThumb")
        .component(&T::lblRewardXpPoints, "lblRewardXpPoints")
        .component(&T::scrAchievements, "scrAchievements")
        .component(&T::lblDescriptionText, "lblDescriptionText")
        .component(&T::imgAchievementImage, "imgAchievementImage")
        .component(&T::imgObjectiveImage, "imgObjectiveImage")
        .component(&T::imgRewardItem, "imgRewardItem")
        .component(&T::imgRewardItemAtlas, "imgRewardItemAtlas")
        .component(&T::lblRewardAmount, "lblRewardAmount")
        .component(&T::scRewardItemCount, "scRewardItemCount")
        .component(&T::lblRewardItemCount, "lblRewardItemCount")
        .component(&T::imgSpecialIcon, "imgSpecialIcon")
        .component(&T::imgFinished, "imgFinished")
        .component(&T::btnCollect, "btnCollect")
        .component(&T::scCountdown, "scCountdown")
        .component(&T::lblCountdown, "lblCountdown")
        .extension(OptionalControls{{"scrAchievements"}});
}

void AchievementRendererController::setContext(const Value& value) {
    BaseListController::setContext(value);
    const auto delegate = cast<IAchievementsDelegate>(value.asObject());
    // Kept weakly, so the row does not hold the delegate alive; later uses fetch it again and must
    // expect null.
    _listContext = delegate;
    delegate->onInitedSignal().add(bound(this, &AchievementRendererController::init));
    delegate->onDeinitedSignal().add(bound(this, &AchievementRendererController::deinit));
    // A row that the list makes after the screen's start never hears it start.
    init();
    if (!_pending.isNull()) {
        // The exchange empties _pending before drawing, so a later context does not draw the same
        // data a second time.
        draw(std::exchange(_pending, Value()));
    }
}

void AchievementRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // The mapping fills the button fields, so it has to run before the handlers are attached to
    // them.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    using T = AchievementRendererController;
    btnSeeMore->onTriggered().add(bound(this, &T::onMoreInfoTrigger));
    btnGoBack->onTriggered().add(bound(this, &T::onHideMoreInfoTrigger));
    btnCollect->onTriggered().add(bound(this, &T::onBtnCollect));
    btnThumb->onTriggered().add(bound(this, &T::onThumbTrigger));
}

// Only loads the picture of the mark; draw decides whether it is visible.
void AchievementRendererController::init() {
    if (const auto images = contentResources()) {
        images->loadSkinWatermark(imgSpecialIcon, NEW_MARK);
    }
}

// Runs at the delegate's signal as well as from destroy. The row stays subscribed, so a later init
// loads the mark again, while the other pictures return only with the next draw.
void AchievementRendererController::deinit() {
    releasePictures();
    leaveTicker();
}

void AchievementRendererController::destroy() {
    // Comes before the base class is torn down, while the controls whose pictures it releases are
    // still there.
    deinit();
    _achievementDef = nullptr;
    _pending = Value();
    // The delegate may be gone before its rows, and then there is nothing to unsubscribe from.
    if (const auto delegate = _listContext.get()) {
        delegate->onInitedSignal().remove(bound(this, &AchievementRendererController::init));
        delegate->onDeinitedSignal().remove(bound(this, &AchievementRendererController::deinit));
    }
    BaseListController::destroy();
}

void AchievementRendererController::releasePictures() {
    const auto images = contentResources();
    if (!images) {
        return;
    }
    // These are the five controls into which this class loads pictures through the content
    // resources; a control that gains such a picture belongs in this list too.
    for (ui::IHaveSkin* picture : {imgAchievementImage.get(), imgObjectiveImage.get(), imgRewardItem.get(),
                                   imgRewardItemAtlas.get(), imgSpecialIcon.get()}) {
        images->releaseSkin(picture);
    }
}

// Also called for rows that never joined the ticker, as draw does for each row without a
// countdown.
void AchievementRendererController::leaveTicker() {
    Timers::instance()->everySecond()->removeTicker(this);
}

void AchievementRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    if (!_listContext.get()) {
        _pending = data;
        return;
    }
    draw(data);
}

void AchievementRendererController::draw(const Value& data) {
    if (data.isNull()) {
        return;
    }
    // A row is reused for other items, so both fields are cleared first. A group left over from
    // the previous item would make onThumbTrigger report that group instead of a claimed
    // definition.
    _achievementDef = nullptr;
    _achievementGroupModel = nullptr;
    imgSpecialIcon->setVisible(false);
    imgFinished->setVisible(false);
    btnCollect->setVisible(false);
    // Must be reset before updateViewState runs, or a row left in its detail view would show the
    // next item there too.
    _inDetail = false;

    const auto object = data.isObject() ? data.asObject() : nullptr;
    if (const auto claimed = as<AchievementDefinition>(object)) {
        _achievementDef = claimed;
        _isFinished = true;
        showAchievement(*claimed);
        updateViewState(true, claimed.get());
        const auto group = claimed->achievementGroup();
        // The level text counts against all levels of the group: level 3 of a group with 5 reads
        // "3 / 5". A definition without a group reads "3 / 0".
        const std::size_t levels = group ? group->achievements().size() : 0;
        showProgressInfo(std::to_string(claimed->achievementLevel()) + " / " + std::to_string(levels));
        pbarAchievementProgress->setValue(0);
        lblAchievementProgressNumbers->setVisible(false);
        // The row may have shown a countdown for its previous item.
        leaveTicker();
        return;
    }
    const auto group = as<AchievementGroupModel>(object);
    if (!group) {
        return;
    }
    _achievementGroupModel = group;
    const bool unclaimed = group->hasUnconfirmedLevel();
    // A level waiting to be collected comes before the one in progress, so its reward stays on the
    // row until it is claimed.
    _achievementDef = unclaimed ? group->getLevelToConfirm() : group->currentLevelDef();
    // Finished means claimed here. A level that is reached but not collected keeps the in-progress
    // states and is told apart by imgFinished and the collect button.
    _isFinished = false;
    if (!_achievementDef) {
        return;
    }
    const AchievementDefinition& def = *_achievementDef;
    showAchievement(def);
    updateViewState(false, &def);
    showProgressInfo(std::to_string(def.achievementLevel()) + " / " + std::to_string(group->maxLevel()));

    lblAchievementProgressNumbers->setVisible(true);
    // An unclaimed level is shown as full whatever the group's own progress says: with a finish
    // amount of 50 and a group progress of 12 the row reads 50 of 50.
    const double progress = unclaimed ? def.finishAmount() : group->progress();
    pbarAchievementProgress->setValue(progress);
    view()->updateLocalizedProperty(lblAchievementProgressNumbers.object(), "text",
                                    {Value(core::NumberFormatUtil::toInteger(progress)),
                                     Value(core::NumberFormatUtil::toInteger(def.finishAmount()))});

    imgFinished->setVisible(unclaimed);
    btnCollect->setVisible(unclaimed);
    // The new mark is considered only for rows with nothing to collect, so it never stands beside
    // the collect button.
    if (!unclaimed) {
        const auto delegate = _listContext.get();
        imgSpecialIcon->setVisible(delegate && delegate->isNewAchievement(group));
    }

    lblCountdown->setText("");
    if (def.isTimeLimited() || def.isLeaderBoard()) {
        Timers::instance()->everySecond()->addTicker(this);
        // Fills the countdown at once; otherwise the label, just emptied, would stay blank until
        // the ticker's next second.
        tick(0);
    } else {
        leaveTicker();
    }
}

void AchievementRendererController::showProgressInfo(const std::string& message) {
    lblText->setVisible(true);
    lblText->setText(message);
}

// Fills what claimed and unclaimed rows have in common. The caller must have set
// _achievementGroupModel already, because the caption reads it, and must set the bar's value
// afterwards, since only the range is set here.
void AchievementRendererController::showAchievement(const AchievementDefinition& achievementDef) {
    std::string caption = text(achievementDef.nameLocaKey());
    // With ids shown, an achievement named Miner with id 12, confirmed level 2, level 3 and an
    // uncompleted group reads "Miner (12)2|3|F". A claimed row has no group model and ends after
    // the id.
    if (Config::SHOW_IDS) {
        caption += " (" + achievementDef.id() + ")";
        if (const auto& group = _achievementGroupModel) {
            caption += std::to_string(group->confirmedLevel()) + "|" + std::to_string(group->level()) +
                       (group->isCompleted() ? "|T" : "|F");
        }
    }
    lblCaption->setText(caption);

    pbarAchievementProgress->setMin(0);
    pbarAchievementProgress->setMax(achievementDef.finishAmount());

    lblRewardXpPoints->setText(core::NumberFormatUtil::toInteger(achievementDef.finishedXp()));
    const std::string amount = core::NumberFormatUtil::toInteger(achievementDef.rewardAmount());
    // The same amount goes into two labels; updateViewState decides by the kind of reward which
    // presentation is shown.
    lblRewardAmount->setText(amount);
    showRewardPicture(achievementDef);
    view()->updateLocalizedProperty(lblRewardItemCount.object(), "text", {Value(amount)});
    lblDescriptionText->setText(AchievementsHelper::getAchievementDescription(achievementDef));
    if (scrAchievements) {
        // A reused row may still be scrolled down in the previous item's text.
        scrAchievements->setScrollPosition(0);
    }
    if (const auto images = contentResources()) {
        images->loadSkinAchievementThumb(imgAchievementImage, &achievementDef);
    }
    showObjectiveImage(achievementDef);
}

void AchievementRendererController::showObjectiveImage(const AchievementDefinition& achievementDef) {
    // Hidden first, so that each early return below leaves no picture from an earlier item in
    // sight.
    imgObjectiveImage->setVisible(false);
    if (!achievementDef.objectivesHint()) {
        return;
    }
    // A level whose object to collect is missing shows no picture of it; the rest of the row is drawn.
    const auto collect = AchievementsHelper::collectItem(achievementDef);
    if (!collect) {
        return;
    }
    if (const auto images = contentResources()) {
        images->loadSkinThumb(imgObjectiveImage, collect);
    }
    imgObjectiveImage->setVisible(true);
}

void AchievementRendererController::showRewardPicture(const AchievementDefinition& achievementDef) {
    const auto images = contentResources();
    if (images) {
        // Both controls are released because the new reward may use the other one of the two, and
        // the old picture would otherwise remain loaded.
        images->releaseSkin(imgRewardItem);
        images->releaseSkin(imgRewardItemAtlas);
    }
    const std::string& type = achievementDef.rewardDefinitionObjectType();
    const auto delegate = _listContext.get();
    if (type == ObjectType::WHISTLE || type == ObjectType::MATERIAL) {
        // A whistle has a fixed material id, while a material reward names its own in the object
        // id.
        const std::string material =
            type == ObjectType::WHISTLE ? MaterialId::_WHISTLE : achievementDef.rewardDefinitionObjectId();
        if (images && delegate) {
            images->loadMaterialIcon(imgRewardItemAtlas, delegate->uiFactory(), material, false);
        }
        imgRewardItemAtlas->setVisible(true);
        imgRewardItem->setVisible(false);
        return;
    }
    imgRewardItemAtlas->setVisible(false);
    // A reward that the definitions lack (a gift, say) shows no picture; the rest of the row is drawn.
    const auto reward = AchievementsHelper::rewardItem(achievementDef);
    if (!reward) {
        imgRewardItem->setVisible(false);
        return;
    }
    if (images) {
        images->loadSkinThumb(imgRewardItem, reward);
    }
    imgRewardItem->setVisible(true);
}

// Chooses the view state from three facts: detail or front, claimed or not, amount or object. It
// needs _inDetail to be up to date and is called again by both info buttons. Those can be pressed
// on a row without an achievement, hence the null test.
void AchievementRendererController::updateViewState(bool isFinished, const AchievementDefinition* achievementDef) {
    if (!achievementDef) {
        return;
    }
    const bool amount = isAmountReward(*achievementDef);
    if (_inDetail) {
        view()->setCurrentState(isFinished ? STATE_MORE_INFO_COMPLETED : STATE_MORE_INFO_IN_PROGRESS);
        scCountdown->setVisible(false);
        return;
    }
    if (isFinished) {
        view()->setCurrentState(amount ? STATE_COMPLETED_REWARD_AMOUNT : STATE_COMPLETED_REWARD);
    } else {
        view()->setCurrentState(amount ? STATE_IN_PROGRESS_REWARD_AMOUNT : STATE_IN_PROGRESS_REWARD);
    }
    // A claimed level has no countdown even if it was limited in time.
    scCountdown->setVisible((achievementDef->isTimeLimited() || achievementDef->isLeaderBoard()) && !isFinished);
    // A single object needs no number: a reward of 1 hides the count and a reward of 3 shows it.
    // Materials and whistles show theirs in the amount label instead.
    scRewardItemCount->setVisible(!amount && achievementDef->rewardAmount() > 1);
}

void AchievementRendererController::tick(double /*deltaTime*/) {
    const auto delegate = _listContext.get();
    // In detail the countdown is hidden, so the label is left alone until the row is turned back.
    if (!_achievementDef || _inDetail || !delegate) {
        return;
    }
    // The fraction is cut off, not rounded: 59.9 seconds remaining count as 59.
    const double seconds = std::trunc(delegate->getRemainingTime(*_achievementDef));
    lblCountdown->setText(TimeFormatUtil::formattedEndsInTime(static_cast<int>(seconds)));
}

void AchievementRendererController::onBtnCollect() {
    const auto delegate = _listContext.get();
    // A claimed row holds only a definition and no group, so there is nothing to collect from it.
    if (!delegate || !_achievementGroupModel) {
        return;
    }
    delegate->claimAchievementReward(_achievementGroupModel);
    // The claim may have given this row another item, or none; it draws what it holds now.
    if (_achievementGroupModel) {
        draw(Value(_achievementGroupModel));
    }
}

void AchievementRendererController::onThumbTrigger() {
    const auto delegate = _listContext.get();
    if (!delegate) {
        return;
    }
    // A group row has both fields set, so the group is tested first; the delegate gets either the
    // group or the definition, never both.
    if (_achievementGroupModel) {
        delegate->onAchievementInfoTriggered(_achievementGroupModel, nullptr, _inDetail);
    } else if (_achievementDef) {
        delegate->onAchievementInfoTriggered(nullptr, _achievementDef, _inDetail);
    }
}

void AchievementRendererController::onMoreInfoTrigger() {
    _inDetail = true;
    // Only the state changes, not the data, so no redraw is needed; _isFinished was remembered by
    // draw for this.
    updateViewState(_isFinished, _achievementDef.get());
}

void AchievementRendererController::onHideMoreInfoTrigger() {
    _inDetail = false;
    // Going back also works out anew whether the countdown and the item count are visible, as the
    // detail branch had hidden the countdown.
    updateViewState(_isFinished, _achievementDef.get());
}

} // namespace duzeva::game
