#pragma once

#include "core/context/ICommand.h"
#include "core/net/IRequestMessage.h"
#include "core/tasks/ITask.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class ActionResponder;
class FacebookFriendEvent;
class FriendCustomGroupEvent;
class FriendEvent;
class FriendModel;
class FriendVO;
class IChestsModel;
class IConnectionService;
class IDefinitionsDatabase;
class IGameSettingsDefinitions;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class ISocialService;
class IStationModel;
class IStorageModel;
class ITrainsModel;
class MuseumModel;
class RequestMessageResponder;

/// Asks for a friend's station, its visitors and its museum: a "friend" result "visit" comes back.
class VisitFriendMessage final : public core::IRequestMessage {
public:
    static constexpr const char* DATA = "friend/visit";
    static constexpr const char* RESULT_KEY = "visit";

    explicit VisitFriendMessage(std::string friendId) : _friendId(std::move(friendId)) {}

    Value variables() const override { return Value::map({{"data", DATA}, {"friend_id", _friendId}}); }
    std::string action() const override { return "api/data"; }
    std::string toString() const override { return "[VisitFriendMessage friendId:" + _friendId + "]"; }

private:
    std::string _friendId;
};

/// Asks what the visitors at a friend's station bring; the "friend" result "visit_summary" comes back.
class FriendSpawnSummaryMessage final : public core::IRequestMessage {
public:
    static constexpr const char* DATA = "friend/visit_summary";
    static constexpr const char* RESULT_KEY = "visit_summary";

    explicit FriendSpawnSummaryMessage(std::string friendId) : _friendId(std::move(friendId)) {}

    Value variables() const override { return Value::map({{"data", DATA}, {"friend_id", _friendId}}); }
    std::string action() const override { return "api/data"; }
    std::string toString() const override { return "[FriendSpawnSummaryMessage friendId:" + _friendId + "]"; }

private:
    std::string _friendId;
};

/// A task of the module "friend" that names one friend, and maybe a value more.
class FriendTask final : public core::ITask {
public:
    static constexpr const char* SET_TO_CUSTOM_LIST = "set_to_custom_list";
    static constexpr const char* COLLECT_SPAWN = "collect_spawn";
    static constexpr const char* REMOVE = "remove";

    FriendTask(std::string action, std::string friendId, Value extra = Value::map());

    std::string module() const override;
    std::string action() const override { return _action; }
    Value params() const override;

private:
    std::string _action;
    std::string _friendId;
    Value _extra;
};

/// Puts a friend into one of the player's groups or takes them out, and tells the server the friend's new mask.
class FriendCustomGroupCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<FriendCustomGroupCommand>& c);
    void execute() override;

private:
    Ref<FriendCustomGroupEvent> event;
    Ref<FriendModel> _friendModel;
    Ref<IConnectionService> _connectionService;
};

/// Takes the player to a friend's station: fetches it, with its visitors and its museum, and shows it. The first visit
/// of a new friend brings a reward.
class VisitFriendCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<VisitFriendCommand>& c);
    void execute() override;

private:
    void onResponse(RequestMessageResponder* responder);
    /// False when the answer holds no station of the friend's.
    bool processVisit(const Value& visit);
    void processMuseum(const Value& visit);
    void showNewFriendPopUp(const FriendVO& friendVO);
    void closeProgress();

    Ref<FriendEvent> event;
    Ref<core::IApplicationContext> _context;
    Ref<FriendModel> _friendModel;
    Ref<IStationModel> _stationModel;
    Ref<ITrainsModel> _trainsModel;
    Ref<MuseumModel> _museumModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IGameSettingsDefinitions> _gameSettings;
    Ref<IDefinitionsDatabase> _definitions;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
    Ref<ActionResponder> _progressModal;
};

/// Asks what a friend's visitors bring, and then shows it in the collect dialog.
class GetFriendSpawnSummaryCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<GetFriendSpawnSummaryCommand>& c);
    void execute() override;

private:
    void onResponse(RequestMessageResponder* responder);

    Ref<FriendEvent> event;
    Ref<core::IApplicationContext> _context;
    Ref<FriendModel> _friendModel;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
    Ref<ActionResponder> _progressModal;
};

/// Collects from afar what waits at a friend's station, or at every friend's for an empty id: the chests, and the load
/// of the visitors.
class CollectFriendRewardsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<CollectFriendRewardsCommand>& c);
    void execute() override;

private:
    void collectAt(const FriendVO& friendVO);
    void collectChests(const std::string& friendId);
    void collectSpawn(const FriendVO& friendVO);

    Ref<FriendEvent> event;
    Ref<core::IApplicationContext> _context;
    Ref<FriendModel> _friendModel;
    Ref<IChestsModel> _chestsModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IStorageModel> _storageModel;
    Ref<IPlayerModel> _playerModel;
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connectionService;
};

/// Opens the social network's invitation.
class InviteFriendsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<InviteFriendsCommand>& c);
    void execute() override;

private:
    Ref<ISocialService> _socialService;
};

/// Asks the player whether to drop a friend from the social network, and does so on a yes.
class RemoveFacebookFriendCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<RemoveFacebookFriendCommand>& c);
    void execute() override;

private:
    void onDialogResponse(ActionResponder* responder, const std::string& action);

    Ref<FacebookFriendEvent> event;
    Ref<core::IApplicationContext> _context;
    Ref<FriendModel> _friendModel;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
};

/// Maps the friends' commands: groups, visits, collecting, inviting and removing.
void registerFriends(core::IApplicationContext& context);

} // namespace duzeva::game
