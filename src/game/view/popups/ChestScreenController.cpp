/*
 * Turns the rewards of an opened chest into list rows and draws each of them. The popup wraps
 * every reward in a row object and hands itself to the rows as their context; a row then picks its
 * icon and caption by the reward's type. Pictures are held per row and given back when the row
 * gets another reward, when the popup signals its deinit, or when the row is destroyed.
 */
#include "game/view/popups/ChestScreenController.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/station/StationViewData.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListRows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {
/// The names of the rewards that have no definition.
constexpr const char* EXPERIENCE_NAME_KEY = "LEB09";
// Looked up as the caption of a whistle reward, in place of a definition's name key.
constexpr const char* WHISTLE_NAME_KEY = "MAN021";
// Passed to the icon loader for experience, whose own definition id is not used.
constexpr const char* XP_ICON_ID = "xp";
} // namespace

void ChestScreenController::describe(ClassBuilder<ChestScreenController>& c) {
    c.base<BaseViewController>()
        .view(&ChestScreenController::_view, "chestView")
        .component(&ChestScreenController::btnClose, "btnClose")
        .component(&ChestScreenController::btnCollect, "btnCollect")
        .component(&ChestScreenController::listChestItems, "listChestItems");
}

void ChestScreenController::created() {
    BaseViewController::created();
    // Read here, before init has centred a row for the first time. Read later, it could be the
    // moved position, and each showing would start from the place where the last one ended.
    _rowLeft = listChestItems->x();
    listChestItems->setControlClass(&classOf<ChestListRenderer>());
    // The rows get the popup itself as context; they use it to load their icons and to hear when
    // it closes.
    listChestItems->setRendererContext(Value(static_cast<const Object*>(this)));
    btnClose->onTriggered().add(bound(this, &ChestScreenController::onClose));
    btnCollect->onTriggered().add(bound(this, &ChestScreenController::onClose));
}

void ChestScreenController::init() {
    BaseViewController::init();
    const auto screenData = as<ChestScreenData>(data());
    // Without a chest the list is left as it stands, and no rows are built.
    if (!screenData || !screenData->chestVO) {
        return;
    }
    _chestVO = screenData->chestVO;
    std::vector<Value> rows;
    for (const ChestSpawnRewardDTO& reward : _chestVO->rewards()) {
        // The row object holds its own copy of the reward, so the row does not depend on the
        // chest's list.
        rows.emplace_back(static_cast<const Object*>(make<ChestListRendererDTO>(reward).get()));
    }
    listChestItems->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    // Always starts from the saved left edge, so repeated showings do not add up their shifts.
    centreShortRow(listChestItems, _rowLeft);
}

void ChestScreenController::onClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void ChestListRenderer::describe(ClassBuilder<ChestListRenderer>& c) {
    c.base<ui::BaseListController>()
        .component(&ChestListRenderer::lblCaption, "lblCaption")
        .component(&ChestListRenderer::lblAmount, "lblAmount")
        .component(&ChestListRenderer::imgItem, "imgItem");
}

void ChestListRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto popup = as<IViewControllerDelegate>(context.asObject());
    // Held weakly, so a row does not keep the popup alive; setData takes a strong reference for as
    // long as it works.
    _contextList = popup;
    if (popup) {
        // The list's rows are not told by themselves that the popup stops showing, so each one
        // listens for it and lets its picture go.
        popup->onDeinitedSignal().add(bound(this, &ChestListRenderer::deinit));
    }
}

void ChestListRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void ChestListRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto row = as<ChestListRendererDTO>(data.asObject());
    // A row without reward data, or with one of its three controls unmapped, keeps what it showed
    // before.
    if (!row || !lblCaption || !lblAmount || !imgItem) {
        return;
    }
    _dataDTO = row;
    // Comes before the branches because some of them load nothing: a reward whose definition is
    // not found would otherwise keep the picture of the row's last reward.
    releaseSkinOf(imgItem);
    const ChestSpawnRewardDTO& reward = row->chestSpawnRewardDTO;
    const Ref<IViewControllerDelegate> popup = _contextList.get();
    const auto content = StaticContext::getContentResourceService();
    const auto loadIcon = [&](const std::string& iconId) { loadRewardIcon(imgItem, popup.get(), iconId); };
    std::string captionKey;
    if (reward.objectDefType == ObjectType::MATERIAL) {
        // The icon is loaded by the id alone, so a material without a definition still gets its
        // icon request, only with an empty caption.
        loadIcon(reward.objectDefId);
        if (const auto def = StaticContext::getDefinitions()->getDefinition(ObjectType::MATERIAL, reward.objectDefId)) {
            captionKey = def->nameLocaKey();
        }
    } else if (reward.objectDefType == ObjectType::XP) {
        loadIcon(XP_ICON_ID);
        captionKey = EXPERIENCE_NAME_KEY;
    } else if (reward.objectDefType == ObjectType::WHISTLE) {
        loadIcon(MaterialId::_WHISTLE);
        captionKey = WHISTLE_NAME_KEY;
    } else if (const auto def =
                   StaticContext::getDefinitions()->getDefinition(reward.objectDefType, reward.objectDefId)) {
        // Only the picture depends on the content service; the caption is set without it too.
        if (content) {
            content->resourcesContext()->loadSkinThumb(imgItem, def);
        }
        captionKey = def->nameLocaKey();
    }
    // An empty key means that no name was found, and it is not passed to the localization.
    lblCaption->setText(captionKey.empty() ? std::string() : StaticContext::getLocalization()->getString(captionKey));
    lblAmount->setText(std::to_string(reward.amount));
    // Only the two known badges have a state of their own. "RARE" gives "RARE" and "CUSTOM" gives
    // "CUSTOM", while any other badge falls back to "default", so the view is never asked for a
    // state by an unknown name.
    const std::string state = reward.badge == STATE_RARE     ? STATE_RARE
                              : reward.badge == STATE_CUSTOM ? STATE_CUSTOM
                                                             : STATE_DEFAULT;
    if (const auto view = this->view()) {
        view->setCurrentState(state);
    }
}

void ChestListRenderer::deinit() {
    releaseSkinOf(imgItem);
}

void ChestListRenderer::destroy() {
    // Repeats the release of deinit for a row that is destroyed while its popup is still showing,
    // and does so before the base class tears the row down.
    releaseSkinOf(imgItem);
    BaseListController::destroy();
}

} // namespace duzeva::game
