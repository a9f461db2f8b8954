/*
 * Walks the player through the rewards of an opened depot as a small state machine driven by two
 * buttons. init() shows the closed box, or the reward itself when there is just one; the open
 * button and then the collect button lead through showCurrentReward(), which slides items in and
 * out. _currentRewardIndex and the view's state decide what a press on collect does: next reward,
 * review list or close. A single tween step is held at a time, and its completion callbacks carry
 * the sequence on, so it has to be cancelled before the dialog goes away.
 */
#include "game/view/dialogs/mysterydepot/MysteryDepotRewardsDialog.h"

#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/view/dialogs/mysterydepot/PreviewMysteryDepotDialog.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributesController.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/tween/GTween.h"

#include <ranges>

namespace duzeva::game {

namespace {
// The collect button carries the first caption while a box of several rewards is being walked
// through, and the second for a single reward and on the review list.
constexpr const char* CAPTION_NEXT_KEY = "GBM30";
constexpr const char* CAPTION_DONE_KEY = "GBM75";

std::string text(const std::string& key) {
    return StaticContext::getLocalization()->getString(key);
}

// Gives null when the item's custom data is of another kind, which callers use as the test for
// having a rarity to show. The plain pointer holds no reference, so it is meant for use while the
// reward is alive.
const MysteryDepotContentDefinition* contentOf(const BaseItemDTO& reward) {
    return as<MysteryDepotContentDefinition>(reward.customData().asObject());
}
} // namespace

// Controls named in OptionalControls may be missing from a layout, so their fields can be null
// after mapping. A name added to that list needs a null test wherever its field is used.
void MysteryDepotRewardsDialog::describe(ClassBuilder<MysteryDepotRewardsDialog>& c) {
    c.base<BaseViewController>()
        .inject(&MysteryDepotRewardsDialog::socialService)
        .inject(&MysteryDepotRewardsDialog::definitionsDatabase)
        .view(&MysteryDepotRewardsDialog::_view, "mysteryDepotRewardsViewNEW")
        .component(&MysteryDepotRewardsDialog::imgMysteryDepot, "imgMysteryDepot")
        .component(&MysteryDepotRewardsDialog::lblCaption, "lblCaption")
        .component(&MysteryDepotRewardsDialog::grpItem, "grpItem")
        .component(&MysteryDepotRewardsDialog::imgItem, "imgItem")
        .component(&MysteryDepotRewardsDialog::lblChance, "lblChance")
        .component(&MysteryDepotRewardsDialog::imgRibbon, "imgRibbon")
        .component(&MysteryDepotRewardsDialog::lblAmount, "lblAmount")
        .component(&MysteryDepotRewardsDialog::btnPublish, "btnPublish")
        .component(&MysteryDepotRewardsDialog::lblPublish, "lblPublish")
        .component(&MysteryDepotRewardsDialog::btnCollect, "btnCollect")
        .component(&MysteryDepotRewardsDialog::btnOpen, "btnOpen")
        .component(&MysteryDepotRewardsDialog::grpReward, "grpReward")
        .component(&MysteryDepotRewardsDialog::lblNotification, "lblNotification")
        .component(&MysteryDepotRewardsDialog::grpNotification, "grpNotification")
        .component(&MysteryDepotRewardsDialog::lgAttributes, "lgAttributes")
        .component(&MysteryDepotRewardsDialog::lstRewards, "lstRewards")
        .component(&MysteryDepotRewardsDialog::btnNext, "btnNext")
        .component(&MysteryDepotRewardsDialog::btnPrev, "btnPrev")
        .component(&MysteryDepotRewardsDialog::btnBegin, "btnBegin")
        .component(&MysteryDepotRewardsDialog::btnEnd, "btnEnd")
        .extension(OptionalControls{{"btnPublish", "lblPublish", "btnNext", "btnPrev", "btnBegin", "btnEnd"}});
}

void MysteryDepotRewardsDialog::created() {
    BaseViewController::created();
    btnCollect->onTriggered().add(bound(this, &MysteryDepotRewardsDialog::onCollectTriggered));
    btnOpen->onTriggered().add(bound(this, &MysteryDepotRewardsDialog::onOpenTriggered));
    // The renderer class and its context are set here, before showReviewScreen() gives the list
    // its rows, because the renderer builds its attribute rows with this dialog's factory.
    lstRewards->setControlClass(&classOf<PreviewMysteryDepotRenderer>());
    lstRewards->setRendererContext(Value(static_cast<const Object*>(this)));
    // Paging needs all four buttons; a layout that lacks one gets no arrows object, and later code
    // tests for that.
    if (btnNext && btnPrev && btnEnd && btnBegin) {
        _lstRewardsArrowsControll = make<ListControlArrows>(lstRewards, btnNext, btnPrev, btnEnd, btnBegin);
    }
    _itemAttributesController = make<AttributesController>(
        _uiFactory, make<AttributeRendererFactory>(make<ZentileUIFactory>(_uiFactory, lgAttributes)));
    // Measured once, before any reward's rows are fitted, so every later fit uses the width that
    // the layout gave and not one left by earlier rows.
    _attributesWidth = lgAttributes ? lgAttributes->width() : 0;
}

// With data of another kind or an empty reward list the view is left as it is. Everything from
// showOpenBoxScreen() onward relies on _rewardsData being set and holding at least one reward.
void MysteryDepotRewardsDialog::init() {
    BaseViewController::init();
    _rewardsData = as<MysteryDepotRewardDTO>(data());
    if (!_rewardsData || _rewardsData->rewards.empty()) {
        return;
    }
    showOpenBoxScreen();
}

void MysteryDepotRewardsDialog::showOpenBoxScreen() {
    // Leaving the COLLECT state matters beyond looks: showReviewScreen() reads that state as "the
    // list is already showing" and would close at once.
    _view->setCurrentState(ui::View::DEFAULT_STATE_NAME);
    _currentRewardIndex = 0;
    const auto depot = definitionsDatabase->getDefinition(ObjectType::MYSTERY_DEPOT, _rewardsData->mysteryDepotDefId);
    if (const auto content = StaticContext::getContentResourceService(); content && depot) {
        content->resourcesContext()->loadSkinThumb(imgMysteryDepot, depot);
    }
    // A lone reward skips the closed box, so the open button goes and the slide-in starts right
    // away.
    if (hasSingleReward()) {
        btnOpen->setVisible(false);
        showCurrentReward(false);
        return;
    }
    if (btnPublish) {
        btnPublish->setVisible(false);
    }
    if (lblPublish) {
        lblPublish->setVisible(false);
    }
    grpReward->setVisible(false);
    btnOpen->setVisible(true);
    btnCollect->setVisible(false);
    // On the closed box the badge counts all rewards; once they are being shown it counts those
    // still to come.
    lblNotification->setText(std::to_string(_rewardsData->rewards.size()));
    grpNotification->setVisible(true);
}

void MysteryDepotRewardsDialog::onOpenTriggered() {
    btnOpen->setVisible(false);
    showCurrentReward(false);
}

// Runs twice for each reward after the first: with true it only slides the old item out, and that
// slide's end calls it again with false to fill the controls and slide the new one in. The collect
// button stays disabled from the first run until the slide-in ends, so a quick second press cannot
// skip a reward.
void MysteryDepotRewardsDialog::showCurrentReward(bool doAnimateOut) {
    btnCollect->setVisible(true);
    btnCollect->setEnabled(false);
    grpReward->setVisible(true);
    // The last of several rewards still gets the "next" caption, because pressing it leads to the
    // review list and does not close the dialog.
    btnCollect->setText(text(hasSingleReward() ? CAPTION_DONE_KEY : CAPTION_NEXT_KEY));
    _itemAttributesController->clear();
    if (doAnimateOut) {
        animateOut();
        return;
    }
    // Sharing is offered for a single reward only. Clearing the toggle each time keeps an earlier
    // choice from carrying over to this reward.
    if (btnPublish) {
        btnPublish->setVisible(hasSingleReward());
        if (lblPublish) {
            lblPublish->setVisible(hasSingleReward());
        }
        btnPublish->setSelected(false);
    }
    const BaseItemDTO& reward = *_rewardsData->rewards.at(_currentRewardIndex);
    // With three rewards and index 0 this is 3 - 0 - 1 = 2; at index 2 it is 0 and the badge is
    // hidden.
    const int toCome = static_cast<int>(_rewardsData->rewards.size()) - _currentRewardIndex - 1;
    grpNotification->setVisible(toCome > 0);
    if (toCome > 0) {
        lblNotification->setText(std::to_string(toCome));
    }
    const auto definition = reward.definition();
    _view->updateLocalizedProperty(lblCaption, "text", {Value(definition ? text(definition->nameLocaKey()) : "")});
    // An item without an amount gets a blank label, so the text of the reward shown before it does
    // not stay.
    if (!reward.amount().empty()) {
        _view->updateLocalizedProperty(lblAmount, "text", {Value(reward.amount())});
    } else {
        lblAmount->setText("");
    }
    if (const auto content = StaticContext::getContentResourceService(); content && definition) {
        content->resourcesContext()->loadSkinThumb(imgItem, definition);
    }
    // A reward without depot content data leaves the rarity text and ribbon as they were.
    if (const auto rarity = contentOf(reward)) {
        lblChance->setText(text(rarity->rarityLocaKey()));
        imgRibbon->setSkin(_uiFactory->getTexture(rarity->rarityIconName()));
    }
    _itemAttributesController->update(&reward);
    // A reward's rows come in the widths of their kinds; in one column they read best all as wide.
    ZentileUIFactory::fitRows(lgAttributes, _attributesWidth);
    animateIn();
}

// The item jumps to x = -1500 and slides to half its parent's width: in a parent 800 wide it stops
// at 400. Only the end of this slide enables the collect button.
void MysteryDepotRewardsDialog::animateIn() {
    cancelAnimation();
    grpItem->setX(-ANIMATION_OFFSET);
    const double centre = grpItem->parent() ? grpItem->parent()->width() / 2 : 0;
    _tweenStep = zentile::GTween::create(grpItem.get())
                     ->propF("x", centre, ANIMATION_DURATION_SECONDS, false)
                     ->onComplete(bound(this, [this] {
                         _tweenStep = nullptr;
                         btnCollect->setEnabled(true);
                     }));
}

// Moves the item from where it stands to 1500 past the centre, so to 1900 in a parent 800 wide.
// The index has already advanced by then, so the callback fills in the next reward while the item
// is off to the right.
void MysteryDepotRewardsDialog::animateOut() {
    cancelAnimation();
    const double centre = grpItem->parent() ? grpItem->parent()->width() / 2 : 0;
    _tweenStep = zentile::GTween::create(grpItem.get())
                     ->propF("x", centre + ANIMATION_OFFSET, ANIMATION_DURATION_SECONDS, false)
                     ->onComplete(bound(this, [this] {
                         _tweenStep = nullptr;
                         showCurrentReward(false);
                     }));
}

// The field is emptied before the abort, so no finished or aborted step stays behind, and calling
// this with nothing running does nothing.
void MysteryDepotRewardsDialog::cancelAnimation() {
    if (const auto step = std::exchange(_tweenStep, nullptr); step && step->z2d_sequence) {
        step->z2d_sequence->abort();
    }
}

// The index moves before the slide out, though the old reward is still on screen; the controls are
// not refilled until that slide ends. Call it only when hasNextReward() holds, as the index is not
// checked here.
void MysteryDepotRewardsDialog::showNextReward() {
    ++_currentRewardIndex;
    showCurrentReward(true);
}

bool MysteryDepotRewardsDialog::hasSingleReward() const {
    return _rewardsData->rewards.size() < 2;
}

bool MysteryDepotRewardsDialog::hasNextReward() const {
    return static_cast<std::size_t>(_currentRewardIndex) + 1 < _rewardsData->rewards.size();
}

// Sharing comes first because share() reads the reward at the current index, which
// showNextReward() moves on. With three rewards the first two presses advance to index 1 and 2,
// the third opens the review list and the fourth closes the dialog.
void MysteryDepotRewardsDialog::onCollectTriggered() {
    if (!_rewardsData) {
        return;
    }
    if (btnPublish && btnPublish->selected()) {
        share();
    }
    if (hasNextReward()) {
        showNextReward();
    } else {
        showReviewScreen();
    }
}

void MysteryDepotRewardsDialog::share() {
    const BaseItemDTO& reward = *_rewardsData->rewards.at(_currentRewardIndex);
    Value shared = Value::map();
    shared.set("prizedefID", _rewardsData->mysteryDepotDefId);
    shared.set("prizeObjTypeID", reward.objectTypeId());
    // A reward without a definition is shared with an empty name.
    shared.set("name", reward.definition() ? text(reward.definition()->nameLocaKey()) : "");
    shared.set("defID", reward.objectDefinitionId());
    socialService->share(make<ShareData>(GetWallpostDataMessage::MYSTERY_DEPOT, shared), nullptr,
                         _rewardsData->timestamp);
}

void MysteryDepotRewardsDialog::showReviewScreen() {
    // Reached again from the collect button while the list is showing, since the index still
    // stands at the last reward; the state check turns that second call into closing. A single
    // reward has nothing to review and closes directly.
    if (hasSingleReward() || _view->currentState() == STATE_COLLECT) {
        closeScreen();
        return;
    }
    _view->setCurrentState(STATE_COLLECT);
    std::vector<Value> rows;
    // Reversed, so the reward shown last heads the list.
    for (const auto& reward : _rewardsData->rewards | std::views::reverse) {
        rows.emplace_back(static_cast<const Object*>(reward.get()));
    }
    grpReward->setVisible(false);
    if (btnPublish) {
        btnPublish->setVisible(false);
    }
    if (lblPublish) {
        lblPublish->setVisible(false);
    }
    lstRewards->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    lstRewards->setScrollPosition(0);
    btnCollect->setText(text(CAPTION_DONE_KEY));
    // Paging only when the rewards do not fit on one page: four on a tablet, three on a phone.
    if (_lstRewardsArrowsControll) {
        // The comparison is strict: four rewards on a page of four keep the arrows hidden, and a
        // fifth brings them up.
        const int perPage = lstRewards->itemsPerPage();
        _lstRewardsArrowsControll->setVisible(static_cast<int>(_rewardsData->rewards.size()) > perPage);
    }
}

void MysteryDepotRewardsDialog::closeScreen() {
    answer(ActionResponder::ACTION_CLOSE);
}

// Pairs with the loadSkinThumb() calls for the depot picture and the reward picture. The ribbon is
// set straight from a texture and is not released here.
void MysteryDepotRewardsDialog::releaseSkins() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgMysteryDepot);
        content->resourcesContext()->releaseSkin(imgItem);
    }
}

void MysteryDepotRewardsDialog::deinit() {
    // A slide that would end after the dialog has gone must not show or enable anything.
    cancelAnimation();
    releaseSkins();
    _itemAttributesController->clear();
    BaseViewController::deinit();
}

// Repeats the clean-up of deinit() with null tests, so it also copes with a dialog whose attribute
// controller was not made. The arrows are disposed of before the base class tears down.
void MysteryDepotRewardsDialog::destroy() {
    cancelAnimation();
    releaseSkins();
    if (_itemAttributesController) {
        _itemAttributesController->clear();
    }
    if (_lstRewardsArrowsControll) {
        _lstRewardsArrowsControll->dispose();
        _lstRewardsArrowsControll = nullptr;
    }
    _rewardsData = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
