/*
 * Shows a LevelUpResponseResult as a level number, a header picture and a list with one row per
 * reward. created wires the buttons and tells the list which row class to build and which popup to
 * hand it as context; init then supplies the data for a showing. Rows draw themselves in setData
 * and listen for the popup's deinited signal, which is their cue to let go of their pictures. Both
 * buttons end in close, and collecting may share the level-up first.
 */
#include "game/view/popups/LevelUpPopupController.h"

#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "game/controller/levelup/LevelUpResponseResult.h"
#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/LoggerKeys.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/model/sound/FxType.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageVO.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListRows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {
/// The whistles' name, which have no definition.
constexpr const char* WHISTLE_NAME_KEY = "MAN021";
} // namespace

void LevelUpPopupController::describe(ClassBuilder<LevelUpPopupController>& c) {
    c.base<BaseViewController>()
        .inject(&LevelUpPopupController::soundService)
        .inject(&LevelUpPopupController::socialService)
        .inject(&LevelUpPopupController::storageModel)
        .view(&LevelUpPopupController::_view, "levelUpView_xml")
        .component(&LevelUpPopupController::btnClose, "btnClose")
        .component(&LevelUpPopupController::imgHeader, "imgHeader")
        .component(&LevelUpPopupController::lblCongratulations, "lblCongratulations")
        .component(&LevelUpPopupController::lblLevelNumber, "lblLevelNumber")
        .component(&LevelUpPopupController::listLevelUpItems, "listLevelUpItems")
        .component(&LevelUpPopupController::btnPublish, "btnPublish")
        .component(&LevelUpPopupController::btnCollect, "btnCollect")
        .component(&LevelUpPopupController::lblStorageFull, "lblStorageFull");
}

// The logger is fetched on the first call and kept in a function static, so later calls reuse it.
Ref<core::ILogger> LevelUpPopupController::logger() {
    static const Ref<core::ILogger> views =
        core::Logger::getLogger(classOf<LevelUpPopupController>(), LoggerKeys::VIEWS_LOG);
    return views;
}

// The handlers are added here and not in init, so showing the popup again does not add them a
// second time.
void LevelUpPopupController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &LevelUpPopupController::onCloseTriggered));
    btnCollect->onTriggered().add(bound(this, &LevelUpPopupController::onCollectTriggered));
    // Read before init has centred a short row, since centring may move the list away from the
    // place the view gave it.
    _rowLeft = listLevelUpItems->x();
    // The list starts empty; init swaps in the real rows.
    listLevelUpItems->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listLevelUpItems->setControlClass(&classOf<RewardRendererViewController>());
    // The popup passes itself as the context, which reaches
    // RewardRendererViewController::setContext as an IViewControllerDelegate.
    listLevelUpItems->setRendererContext(Value(static_cast<const Object*>(this)));
}

void LevelUpPopupController::init() {
    BaseViewController::init();
    const auto result = as<LevelUpResponseResult>(data());
    // With other data the popup logs the error and fills in nothing, but its buttons still work
    // because created has wired them.
    if (!result) {
        logger()->error("ResultData is not LevelUpResponseResult object! {0}", {Value(data())});
        return;
    }
    const Value level(std::to_string(result->level));
    // Both labels take the level as the parameter of their localized text, so level 12 passes "12"
    // to each.
    _view->updateLocalizedProperty(lblLevelNumber, "text", {level});
    _view->updateLocalizedProperty(lblCongratulations, "text", {level});
    std::vector<Value> rewards;
    for (const auto& reward : result->getRewards()) {
        // Rewards travel as plain object values; the row's setData casts them back to
        // LevelUpReward.
        rewards.emplace_back(static_cast<const Object*>(reward.get()));
    }
    listLevelUpItems->setDataProvider(ui::ListProvider::createFrom(std::move(rewards)));
    // Centring follows the new data provider because it depends on the rows now in the list. It
    // starts from the stored left edge, so repeated showings do not add up their shifts.
    centreShortRow(listLevelUpItems, _rowLeft);
    // The server grants a level's items whatever room is left, so the storage may now hold more than it has room
    // for: nothing else goes in until the player makes room, and the player is told here.
    const auto storage = storageModel->getStorage(ObjectType::PLAYER);
    // The test is strict: 100 used of 100 hides the label, 101 shows it. Setting it either way
    // also clears what an earlier showing left.
    lblStorageFull->setVisible(storage->capacityUsed() > storage->capacity());
    soundService->playFx(FxType::FANFARE2);
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinGui(imgHeader, PictureDataOfferId::LEVEL_UP_HEADER);
    }
}

void LevelUpPopupController::onCollectTriggered() {
    const auto result = as<LevelUpResponseResult>(data());
    // The result is cast anew from data(), as init may have returned early without one; in that
    // case the share is skipped and the popup still closes.
    if (btnPublish && btnPublish->selected() && result) {
        const auto share = make<ShareData>(GetWallpostDataMessage::LEVEL_UP, Value::map({{"level", result->level}}));
        socialService->share(share, nullptr, result->timestamp);
    }
    close();
}

void LevelUpPopupController::onCloseTriggered() {
    close();
}

// Without a responder there is nothing to tell, and the call does nothing.
void LevelUpPopupController::close() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Called from both deinit and destroy, so the header picture is let go on either path.
void LevelUpPopupController::releaseHeader() {
    releaseSkinOf(imgHeader);
}

void LevelUpPopupController::deinit() {
    releaseHeader();
    BaseViewController::deinit();
}

void LevelUpPopupController::destroy() {
    releaseHeader();
    BaseViewController::destroy();
}

void RewardRendererViewController::describe(ClassBuilder<RewardRendererViewController>& c) {
    c.base<ui::BaseListController>()
        .component(&RewardRendererViewController::lblCaption, "lblCaption")
        .component(&RewardRendererViewController::imgItem, "imgItem")
        .component(&RewardRendererViewController::lblAmount, "lblAmount");
}

// The row holds the popup weakly and so does not keep it alive. It hooks its own deinit to the
// popup's signal because the picture should go when the popup closes, which can be before the row
// itself is destroyed.
void RewardRendererViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto popup = as<IViewControllerDelegate>(context.asObject());
    _levelUpPopupContext = popup;
    if (popup) {
        popup->onDeinitedSignal().add(bound(this, &RewardRendererViewController::deinit));
    }
}

// Mapping fills the fields named in describe from the view's components. Until it has run, setData
// finds them null and returns without drawing.
void RewardRendererViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void RewardRendererViewController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto reward = as<LevelUpReward>(data.asObject());
    if (!reward || !lblCaption || !imgItem || !lblAmount) {
        return;
    }
    const auto localization = StaticContext::getLocalization();
    const auto content = StaticContext::getContentResourceService();
    // Whistles have no definition to look up, so their name and icon come from fixed keys; other
    // rewards get both from their definition.
    if (reward->typeId != ObjectType::WHISTLE) {
        const auto definition = StaticContext::getDefinitions()->getDefinition(reward->typeId, reward->definitionId);
        // A reward whose definition is not found gets an empty caption, which keeps the text of an
        // earlier reward from showing; its amount is still written below.
        lblCaption->setText(definition ? localization->getString(definition->nameLocaKey()) : std::string());
        if (definition && content) {
            content->resourcesContext()->loadSkinThumb(imgItem, definition);
        }
    } else {
        lblCaption->setText(localization->getString(WHISTLE_NAME_KEY));
        // The weak reference is turned into a strong one for the length of the load, so the popup
        // cannot go away during the call.
        const Ref<IViewControllerDelegate> popup = _levelUpPopupContext.get();
        loadRewardIcon(imgItem, popup.get(), MaterialId::_WHISTLE);
    }
    lblAmount->setText(core::NumberFormatUtil::toInteger(reward->amount));
}

// Runs from the popup's signal, not from the list, and leaves the row otherwise intact.
void RewardRendererViewController::deinit() {
    releaseSkinOf(imgItem);
}

// Covers a row that is destroyed without the popup's signal having come first.
void RewardRendererViewController::destroy() {
    releaseSkinOf(imgItem);
    BaseListController::destroy();
}

} // namespace duzeva::game
