/*
 * Handles three kinds of result that the server sends along: a friend's visit summary, the news
 * state and analytics data. The registration at the end ties a module and a key to a command, and
 * the command gets the result injected as its response. The summary has a result type of its own,
 * which parses the data on construction, so its command works with a ready collection; the other
 * two read the raw data. Each command then hands its result on, to a model, to the popup service
 * or to the context as an event.
 */
#include "game/controller/social/SocialResults.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/VisitFriendSummaryCollection.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/MessagesData.h"
#include "game/model/tracking/GoogleAnalyticsTrackingEvent.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The base class is built first and takes over the data, so the initialisers read it back through
// this->data(). The parameter of the same name has been moved from by then and must not be read.
VisitFriendSummaryResponseResult::VisitFriendSummaryResponseResult(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)),
      friendId(ReflectUtil::getTextField(this->data(), "friend_id")),
      npcsCollection(parseCollection(ReflectUtil::getObjectField(this->data(), "train_npc"))) {
    std::vector<std::string> locomotiveIds;
    for (const Value& id : ReflectUtil::getArrayField(this->data(), "train_npc_locomotive_ids").items()) {
        locomotiveIds.push_back(id.toText());
    }
    // The locomotives are set on the collection that the initialiser has already parsed; they come
    // from a separate field beside the materials.
    npcsCollection->setNpcLocoDefIds(std::move(locomotiveIds));
}

Ref<VisitFriendSummaryCollection> VisitFriendSummaryResponseResult::parseCollection(const Value& data) {
    const auto collection = make<VisitFriendSummaryCollection>();
    // Experience is kept here as an ordinary entry; it is the command that separates it from the
    // materials.
    for (const std::string& materialId : ReflectUtil::getFields(data)) {
        collection->setMaterial(materialId, ReflectUtil::getFloatField(data, materialId));
    }
    return collection;
}

namespace {

/// Shows what a friend's station offers the visiting player.
class VisitFriendSummaryResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<VisitFriendSummaryResponseCommand>& c) {
        c.inject(&VisitFriendSummaryResponseCommand::_response)
            .inject(&VisitFriendSummaryResponseCommand::_friendModel);
    }

    void execute() override {
        // The visitors' experience comes among their materials, and is the load's own.
        const auto materials = make<MaterialsCollection>();
        const VisitFriendSummaryCollection& summary = *_response->npcsCollection;
        for (const std::string& id : summary.getMaterialIds()) {
            if (id != MaterialId::_XP) {
                materials->setMaterial(id, summary.getMaterialAmount(id));
            }
        }
        // Read from the summary, since the loop above left it out of the materials.
        const double xp = summary.getMaterialAmount(MaterialId::_XP);
        // Nothing to offer is stored as null rather than as an empty load. No materials and 0
        // experience give null, while no materials and 5 experience still give a load.
        const bool empty = materials->isEmpty() && xp <= 0;
        _friendModel->setFriendSpawns(_response->friendId, empty ? nullptr : make<MaterialsAndXpLoad>(materials, xp));
    }

private:
    Ref<VisitFriendSummaryResponseResult> _response;
    Ref<FriendModel> _friendModel;
};

/// Takes in the state of the news, and shows them at once when the server insists.
class ResponseNewsSystemCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseNewsSystemCommand>& c) {
        c.inject(&ResponseNewsSystemCommand::_response)
            .inject(&ResponseNewsSystemCommand::_guiService)
            .inject(&ResponseNewsSystemCommand::_playerModel);
    }

    void execute() override {
        _playerModel->setMessages(make<MessagesData>(_response->data()));
        // Read back from the model, so the checks below work on the state that was just stored.
        const auto messages = _playerModel->messages();
        // The news are stored in either case; a player marked for removal is merely spared the
        // popup.
        if (messages->isForced() && !_playerModel->isMarkedForRemoval()) {
            _guiService->showPopupWindow(PopupId::NEWS_SYSTEM, make<NewsSystemViewData>(messages->webUrl()));
        }
    }

private:
    Ref<ResponseData> _response;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
};

/// Passes the server's analytics data on as an event.
class GoogleAnalyticsTrackingCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<GoogleAnalyticsTrackingCommand>& c) {
        c.inject(&GoogleAnalyticsTrackingCommand::_response).inject(&GoogleAnalyticsTrackingCommand::_context);
    }

    void execute() override {
        _context->dispatch(make<GoogleAnalyticsTrackingEvent>(GoogleAnalyticsTrackingEvent::TRACK, _response->data()));
    }

private:
    Ref<ResponseData> _response;
    Ref<core::IApplicationContext> _context;
};

} // namespace

void registerSocialResults(ResultRoutes& routes) {
    // The first route names its own result type because its command needs the parsed fields. The
    // other two name none, and their commands take the plain ResponseData.
    routes
        .add<VisitFriendSummaryResponseCommand, VisitFriendSummaryResponseResult>(
            ModuleName::FRIEND, VisitFriendSummaryResponseResult::DATA_KEY)
        .add<GoogleAnalyticsTrackingCommand>(ModuleName::GOOGLE_ANALYTICS, "tracking")
        .add<ResponseNewsSystemCommand>(ModuleName::NEWS_SYSTEM, "news_messages");
}

} // namespace duzeva::game
