#pragma once

#include "core/net/IRequestMessage.h"
#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class ICanBeSelected;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendModel;
class IAvatarData;
class IConnectionService;
class ILeaderBoardModel;
class IPlayerModel;
class ITimeService;
class RequestMessageResponder;

/// Asks for one page of a leaderboard under one filter: a "leaderboard" result "get_page" with its "entries" comes
/// back.
class LeaderBoardPageMessage final : public core::IRequestMessage {
public:
    static constexpr const char* DATA = "leaderboard/get_page";
    static constexpr const char* RESULT_KEY = "get_page";

    LeaderBoardPageMessage(std::string boardId, std::string filterId)
        : _boardId(std::move(boardId)), _filterId(std::move(filterId)) {}

    Value variables() const override {
        return Value::map({{"data", DATA}, {"board_id", _boardId}, {"filter_id", _filterId}});
    }
    std::string action() const override { return "api/data"; }
    std::string toString() const override { return "[LeaderBoardPageMessage " + _boardId + "/" + _filterId + "]"; }

private:
    std::string _boardId;
    std::string _filterId;
};

/// What the rows of the leaderboard ask of their screen.
class ILeaderBoardDelegate : public virtual IViewControllerDelegate {
public:
    virtual const std::string& currentFilterId() const = 0;
    virtual void selectFilter(const std::string& filterId) = 0;
    /// Whose face a row shows: the player's own, a friend's, or the one that the entry's ids lead to.
    virtual Ref<IAvatarData> avatarOf(const Value& entry) const = 0;
};

/// The ranking of the player among the friends, and among the players of the country: one tab for each filter of the
/// leaderboards' structure, the ranked rows of the first board with the player's own marked, the time left in the
/// season, and a tab that leads to the achievements. Pages are kept by the model for a while, so that opening the
/// screen again soon asks the server nothing.
class LeaderBoardScreenController final : public BaseViewController, public ILeaderBoardDelegate {
public:
    static void describe(ClassBuilder<LeaderBoardScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;

    const std::string& currentFilterId() const override { return _filterId; }
    void selectFilter(const std::string& filterId) override;
    Ref<IAvatarData> avatarOf(const Value& entry) const override;

    /// The key under which the model keeps a page.
    static std::string pageKey(const std::string& boardId, const std::string& filterId);

private:
    void showPage(const Value& page);
    void showStatus(const char* textKey);
    void showSeason();
    void onPage(RequestMessageResponder* responder);
    void onClose();
    void onAchievements();

    Ref<ILeaderBoardModel> leaderBoardModel;
    Ref<IConnectionService> connectionService;
    Ref<ITimeService> timeService;
    Ref<FriendModel> friendModel;
    Ref<IPlayerModel> playerModel;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ICanBeSelected> btnAchievements;
    Ref<ui::ListControl> listFilters;
    Ref<ui::ListControl> listEntries;
    Ref<ui::IHaveText> lblStatus;
    Ref<ui::IHaveText> lblSeason;
    Ref<ui::IBaseControl> grpColumns;
    std::string _boardId;
    std::string _filterId;
    /// The page that was asked for last; an answer to an older request is kept, but not shown.
    std::string _awaitedKey;
};

/// One filter's tab.
class LeaderBoardTabRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<LeaderBoardTabRenderer>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;

private:
    void onTab();
    void draw();

    Ref<ui::ICanBeSelected> btnTab;
    Weak<ILeaderBoardDelegate> _delegate;
    std::string _filterId;
    std::string _nameKey;
};

/// One player of the ranking: the place, the face, the name, the level and the score.
class LeaderBoardEntryRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<LeaderBoardEntryRenderer>& c);

    static constexpr const char* STATE_PLAYER = "PLAYER";

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

private:
    void draw();
    void releaseAvatar();

    Ref<ui::IHaveText> lblRank;
    Ref<ui::IHaveSkin> imgAvatar;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblLevel;
    Ref<ui::IHaveText> lblScore;
    Weak<ILeaderBoardDelegate> _delegate;
    Value _entry;
};

} // namespace duzeva::game
