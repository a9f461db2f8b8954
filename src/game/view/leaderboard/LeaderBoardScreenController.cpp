/*
 * Shows a leaderboard one filter at a time, taking pages from the model's cache or asking the
 * server for them. Opening the screen picks the first board and a tab, and selecting a tab either
 * draws the cached page or shows a loading text until the answer comes. One awaited key ties the
 * latest selection to its answer, so a page that arrives late is cached without replacing what is
 * on screen. Tab and entry rows hold the screen weakly as their delegate and ask it for the
 * current filter, the avatars and a change of tab.
 */
#include "game/view/leaderboard/LeaderBoardScreenController.h"

#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

std::string localized(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    // Without a localization the key itself is shown, and the values are dropped.
    return localization ? localization->getString(key, values) : key;
}

std::string textOf(const Value& value) {
    // A missing field becomes an empty text, which callers use as "no id" or "no name".
    return value.isNull() ? std::string() : value.toText();
}

/// The ids of someone on a board who is neither the player nor a friend.
class EntryAvatar final : public IAvatarData {
public:
    explicit EntryAvatar(const Value& entry)
        : _quillId(textOf(entry["quill_id"])), _facebookId(textOf(entry["facebook_id"])) {}

    std::string facebookId() const override { return _facebookId; }
    std::string quillId() const override { return _quillId; }

private:
    std::string _quillId;
    std::string _facebookId;
};

} // namespace

void LeaderBoardScreenController::describe(ClassBuilder<LeaderBoardScreenController>& c) {
    using Self = LeaderBoardScreenController;
    c.base<BaseViewController>()
        .view(&Self::_view, "leaderboards")
        .inject(&Self::leaderBoardModel)
        .inject(&Self::connectionService)
        .inject(&Self::timeService)
        .inject(&Self::friendModel)
        .inject(&Self::playerModel)
        .component(&Self::btnClose, "btnClose")
        .component(&Self::btnAchievements, "btnAchievements")
        .component(&Self::listFilters, "listFilters")
        .component(&Self::listEntries, "listEntries")
        .component(&Self::lblStatus, "lblStatus")
        .component(&Self::lblSeason, "lblSeason")
        .component(&Self::grpColumns, "grpColumns");
}

std::string LeaderBoardScreenController::pageKey(const std::string& boardId, const std::string& filterId) {
    // Requests, the cache and the awaited answer must all build their key here, or a page would
    // not be found again. Board "b1" with filter "week" gives "b1/week".
    return boardId + "/" + filterId;
}

void LeaderBoardScreenController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &LeaderBoardScreenController::onClose));
    cast<ui::IHaveInteraction>(btnAchievements)
        ->onTriggered()
        .add(bound(this, &LeaderBoardScreenController::onAchievements));
    // Both lists get their renderer class, this screen as context and an empty provider once;
    // later openings only replace the provider.
    listFilters->setControlClass(&classOf<LeaderBoardTabRenderer>());
    listFilters->setRendererContext(Value(static_cast<const Object*>(this)));
    listFilters->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listEntries->setControlClass(&classOf<LeaderBoardEntryRenderer>());
    listEntries->setRendererContext(Value(static_cast<const Object*>(this)));
    listEntries->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
}

void LeaderBoardScreenController::init() {
    BaseViewController::init();
    btnAchievements->setSelected(false);
    showSeason();
    const Value& structure = leaderBoardModel->getStructure();
    const Value boards = structure["boards"];
    const Value filters = structure["filters"];
    std::vector<Value> tabs = filters.isList() ? filters.items() : std::vector<Value>{};
    // With no board or no filter there is nothing to ask for, so both ids are emptied and a status
    // text takes the place of the entries.
    if (!boards.isList() || boards.size() == 0 || tabs.empty()) {
        _boardId.clear();
        _filterId.clear();
        listFilters->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
        showStatus("LDB_NO_BOARDS");
        return;
    }
    _boardId = textOf(boards.at(0)["id"]);
    // _filterId still holds the tab of the previous opening. If that was "week" and the tabs are
    // "all" and "week", "week" is chosen again; if "week" is no longer among them, the first tab
    // "all" is.
    const bool known = std::ranges::any_of(tabs, [&](const Value& tab) { return textOf(tab["id"]) == _filterId; });
    const std::string filterId = known ? _filterId : textOf(tabs.front()["id"]);
    // Moves the tabs away, so the id of the first one has to be read before this.
    listFilters->setDataProvider(ui::ListProvider::createFrom(std::move(tabs)));
    // Cleared so that selectFilter treats the remembered tab as a new selection; filterId is a
    // copy and survives this.
    _filterId.clear();
    selectFilter(filterId);
}

void LeaderBoardScreenController::deinit() {
    // An answer that comes after closing matches no key: its page is still cached for the next
    // opening, but nothing is drawn.
    _awaitedKey.clear();
    BaseViewController::deinit();
}

void LeaderBoardScreenController::selectFilter(const std::string& filterId) {
    // A second tap on a tab whose page is on its way sends no second request. Once the key is
    // cleared, by a shown page or a failure, the same tab goes through again, which is how a
    // failed page is retried.
    if (filterId == _filterId && !_awaitedKey.empty()) {
        return;
    }
    // Set before the tabs are updated, because each tab compares its own id with the delegate's
    // current filter when it draws.
    _filterId = filterId;
    listFilters->updateData(true);
    const std::string key = pageKey(_boardId, _filterId);
    if (const Value page = leaderBoardModel->getCachedPage(key); !page.isNull()) {
        // Drops the wait for another tab's page, which would otherwise replace this one when it
        // arrived.
        _awaitedKey.clear();
        showPage(page);
        return;
    }
    // Replaces any earlier key, so after quick taps on "all" and "week" only the page for "week"
    // is drawn on arrival, in whichever order the two answers come.
    _awaitedKey = key;
    showStatus("LDB_LOADING");
    connectionService->sendRequestMessage(make<LeaderBoardPageMessage>(_boardId, _filterId))
        ->onResponse()
        .addOnce(bound(this, &LeaderBoardScreenController::onPage));
}

void LeaderBoardScreenController::onPage(RequestMessageResponder* responder) {
    Value page;
    if (const Ref<ResponseResults> results = responder->results()) {
        for (const ResultData* result : results->resultData()) {
            // An answer can carry several results, so the module, the success flag and the type of
            // the page are all checked; if more than one fits, the last one is kept.
            if (result->module == ModuleName::LEADERBOARD && result->success &&
                result->data[LeaderBoardPageMessage::RESULT_KEY].isMap()) {
                page = result->data[LeaderBoardPageMessage::RESULT_KEY];
            }
        }
    }
    if (page.isNull()) {
        core::Logger::getLogger(getClass())->error("No leaderboard page in the answer for {0}", {_awaitedKey});
        // With no key awaited, because the screen closed or a cached page is showing, the failure
        // is only logged and the display stays as it is.
        if (!_awaitedKey.empty()) {
            _awaitedKey.clear();
            showStatus("LDB_FAILED");
        }
        return;
    }
    // The key is built from the ids inside the page, not from the awaited key, so a late page is
    // filed under its own board and filter.
    const std::string key = pageKey(textOf(page["board_id"]), textOf(page["filter_id"]));
    leaderBoardModel->cachePage(key, page);
    if (key == _awaitedKey) {
        _awaitedKey.clear();
        showPage(page);
    }
}

void LeaderBoardScreenController::showPage(const Value& page) {
    const Value entries = page["entries"];
    std::vector<Value> rows = entries.isList() ? entries.items() : std::vector<Value>{};
    // The index and the found flag are both worked out before the rows are moved into the
    // provider, which leaves the iterator unusable. When no row is the player's, the index equals
    // the number of rows and means nothing without the flag.
    const auto playerRow = std::ranges::find_if(rows, [](const Value& row) { return row["is_player"] == Value(true); });
    const auto playerIndex = static_cast<int>(playerRow - rows.begin());
    const bool hasPlayer = playerRow != rows.end();
    lblStatus->setVisible(false);
    grpColumns->setVisible(true);
    listEntries->setVisible(true);
    listEntries->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    // A player ranked below the first page would not see their own row without looking for it.
    if (hasPlayer && playerIndex >= listEntries->itemsPerPage()) {
        listEntries->scrollToItem(playerIndex, 0, ui::ListControl::CENTER);
    } else {
        listEntries->scrollToItem(0);
    }
}

// The counterpart of showPage: the status text and the entries with their column heads are never
// meant to be seen together, so each method switches all three.
void LeaderBoardScreenController::showStatus(const char* textKey) {
    lblStatus->setText(localized(textKey));
    lblStatus->setVisible(true);
    grpColumns->setVisible(false);
    listEntries->setVisible(false);
}

void LeaderBoardScreenController::showSeason() {
    const auto season = leaderBoardModel->getSeasonalConfigData(SeasonalConfigEn::CURRENT);
    // A missing season gives NaN, and the negated comparison below is true for NaN as well as for
    // zero and negative times, so one test hides the label in all these cases. Writing it as
    // leftMs <= 0 would let NaN through.
    const double leftMs = season ? season->endTimeMs - timeService->currentServerTime() : std::nan("");
    if (!(leftMs > 0)) {
        lblSeason->setVisible(false);
        return;
    }
    lblSeason->setVisible(true);
    // Milliseconds are cut down to whole seconds, so 90500 ms are formatted as 90 seconds.
    lblSeason->setText(localized("LDB_SEASON_ENDS",
                                 {TimeFormatUtil::formatFlagLifeTime(static_cast<int>(std::floor(leftMs / 1000)))}));
}

// The player's own entry is tested first, then the friends, so the models' own objects are
// preferred; the ids in the entry serve only for everyone else.
Ref<IAvatarData> LeaderBoardScreenController::avatarOf(const Value& entry) const {
    if (entry["is_player"] == Value(true)) {
        return playerModel->player();
    }
    if (const auto friendVO = friendModel->getFriend(textOf(entry["player_id"]))) {
        return friendVO;
    }
    return make<EntryAvatar>(entry);
}

void LeaderBoardScreenController::onClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void LeaderBoardScreenController::onAchievements() {
    // Closing may drop the last reference to this screen, so one is held here until the event has
    // been dispatched.
    const Ref<LeaderBoardScreenController> self(this);
    onClose();
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS));
}

void LeaderBoardTabRenderer::describe(ClassBuilder<LeaderBoardTabRenderer>& c) {
    c.base<ui::BaseListController>().component(&LeaderBoardTabRenderer::btnTab, "btnTab");
}

void LeaderBoardTabRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    _delegate = as<ILeaderBoardDelegate>(context.asObject());
    // Context and data each trigger a draw, so they may come in either order; draw does nothing
    // until there is a button and a filter id.
    draw();
}

void LeaderBoardTabRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    cast<ui::IHaveInteraction>(btnTab)->onTriggered().add(bound(this, &LeaderBoardTabRenderer::onTab));
}

void LeaderBoardTabRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    _filterId = textOf(data["id"]);
    _nameKey = textOf(data["name_loca_key"]);
    draw();
}

void LeaderBoardTabRenderer::draw() {
    const Ref<ILeaderBoardDelegate> delegate = _delegate.lock();
    if (!btnTab || _filterId.empty()) {
        return;
    }
    // A filter without a name key shows its id. Without a delegate the tab is still labelled but
    // stays unselected.
    cast<ui::IHaveText>(btnTab)->setText(_nameKey.empty() ? _filterId : localized(_nameKey));
    btnTab->setSelected(delegate && delegate->currentFilterId() == _filterId);
}

void LeaderBoardTabRenderer::onTab() {
    // The screen is locked for the whole call, so it cannot go away while it changes the filter.
    if (const Ref<ILeaderBoardDelegate> delegate = _delegate.lock()) {
        delegate->selectFilter(_filterId);
    }
    // A toggle would let go of its tab at a second tap.
    draw();
}

void LeaderBoardEntryRenderer::describe(ClassBuilder<LeaderBoardEntryRenderer>& c) {
    using Self = LeaderBoardEntryRenderer;
    c.base<ui::BaseListController>()
        .component(&Self::lblRank, "lblRank")
        .component(&Self::imgAvatar, "imgAvatar")
        .component(&Self::lblName, "lblName")
        .component(&Self::lblLevel, "lblLevel")
        .component(&Self::lblScore, "lblScore");
}

void LeaderBoardEntryRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = as<ILeaderBoardDelegate>(context.asObject());
    _delegate = delegate;
    if (delegate) {
        // Lets go of the avatar as soon as the screen closes, without waiting for the row to be
        // destroyed.
        delegate->onDeinitedSignal().add(bound(this, &LeaderBoardEntryRenderer::releaseAvatar));
    }
    draw();
}

void LeaderBoardEntryRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void LeaderBoardEntryRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    _entry = data;
    draw();
}

void LeaderBoardEntryRenderer::draw() {
    const Ref<ILeaderBoardDelegate> delegate = _delegate.lock();
    // Unlike a tab, an entry cannot be drawn without the delegate, which supplies the avatar.
    if (!_entry.isMap() || !lblName || !delegate) {
        return;
    }
    using core::NumberFormatUtil::toInteger;
    const bool isPlayer = _entry["is_player"] == Value(true);
    lblRank->setText(textOf(_entry["rank"]));
    lblName->setText(textOf(_entry["first_name"]) + " " + textOf(_entry["last_name"]));
    lblLevel->setText(textOf(_entry["level"]));
    // A score that is missing or not a number counts as 0.
    lblScore->setText(toInteger(_entry["score"].isNumber() ? _entry["score"].asDouble() : 0));
    if (const auto view = this->view()) {
        // The default state is set explicitly, so a row that showed the player before does not
        // keep that look for its next entry.
        view->setCurrentState(isPlayer ? STATE_PLAYER : "default");
    }
    if (const auto context = contentResources()) {
        context->loadAvatarSkin(imgAvatar, delegate->avatarOf(_entry), static_cast<int>(imgAvatar->width()),
                                static_cast<int>(imgAvatar->height()));
    }
}

void LeaderBoardEntryRenderer::releaseAvatar() {
    // Runs on closing and again on destroy, and possibly before a view was mapped, hence the check
    // on imgAvatar.
    if (const auto context = contentResources(); context && imgAvatar) {
        context->releaseSkin(imgAvatar);
    }
}

void LeaderBoardEntryRenderer::destroy() {
    releaseAvatar();
    BaseListController::destroy();
}

} // namespace duzeva::game
