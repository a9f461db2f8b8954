/*
 * Holds the player's friends twice, in a list sorted by name for display and in a map by id for
 * lookup, with both pointing to the same objects. Every addition or removal has to touch both. The
 * list of train senders is separate: it is fetched from the server when first asked for, and
 * arrivals are then copied onto the friends they belong to. Changes are announced as
 * FriendModelEvent through the context, and the event carries only the friend's id, so listeners
 * look up the rest here.
 */
#include "game/model/friends/FriendModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// Friends of the same name are ordered by experience, the higher first: an Ann with 50 comes
// before an Ann with 20.
bool byName(const FriendVO* a, const FriendVO* b) {
    if (a->fullName() != b->fullName()) {
        return a->fullName() < b->fullName();
    }
    return a->xp() > b->xp();
}

/// The spawn less the load, each amount at least 0; null when nothing is left.
Ref<MaterialsAndXpLoad> subtract(const MaterialsAndXpLoad* spawn, const MaterialsAndXpLoad* load) {
    const auto left = make<MaterialsCollection>();
    // Only materials of the spawn are looked at. A spawn of 5 wood and 2 coal less a load of 3
    // wood and 4 coal leaves 2 wood; coal would be -2 and is left out.
    for (const std::string& materialId : spawn->getMaterialIds()) {
        const double amount = spawn->getMaterialAmount(materialId) - load->getMaterialAmount(materialId);
        if (amount > 0) {
            left->setMaterial(materialId, amount);
        }
    }
    const double xp = std::max(0.0, spawn->xp() - load->xp());
    // Materials alone decide: experience that remains without any material is discarded with the
    // spawn.
    if (left->isEmpty()) {
        return nullptr;
    }
    return make<MaterialsAndXpLoad>(left, xp);
}

} // namespace

void FriendModel::describe(ClassBuilder<FriendModel>& c) {
    c.inject(&FriendModel::context).inject(&FriendModel::guiService).inject(&FriendModel::connectionService);
}

// Replaces all friends without announcing it.
void FriendModel::initialize(const Value& data) {
    _friends.clear();
    _friendsById.clear();
    for (const std::string& id : core::ReflectUtil::getFields(data)) {
        addFriend(make<FriendVO>(id, data[id]));
    }
}

void FriendModel::addFriend(FriendVO* friendVO) {
    if (_friendsById.contains(friendVO->id())) {
        // The map would simply overwrite the entry, but the list would show the friend twice, so
        // the held one is taken out first.
        std::erase_if(_friends, [&](const FriendVO* held) { return held->id() == friendVO->id(); });
    }
    _friendsById[friendVO->id()] = friendVO;
    _friends.emplace_back(friendVO);
    stableSort(_friends, byName);
}

Ref<FriendVO> FriendModel::getFriend(const std::string& friendId) const {
    const auto found = _friendsById.find(friendId);
    return found == _friendsById.end() ? nullptr : found->second;
}

std::vector<Ref<FriendVO>> FriendModel::getFriendsInCustomList(FriendCustomListEnum list) const {
    std::vector<Ref<FriendVO>> inList;
    std::ranges::copy_if(_friends, std::back_inserter(inList),
                         [list](const FriendVO* friendVO) { return friendVO->isInCustomList(list); });
    return inList;
}

bool FriendModel::setInCustomList(const std::string& friendId, FriendCustomListEnum list, bool value) {
    const Ref<FriendVO> friendVO = getFriend(friendId);
    // Leaving early when the friend is already as wanted keeps listeners from being called for
    // nothing.
    if (!friendVO || friendVO->isInCustomList(list) == value) {
        return false;
    }
    friendVO->setInCustomList(list, value);
    dispatchFriendChange(friendId);
    return true;
}

bool FriendModel::removeFriend(const std::string& friendId) {
    if (!_friendsById.erase(friendId)) {
        return false;
    }
    std::erase_if(_friends, [&](const FriendVO* held) { return held->id() == friendId; });
    // Sent after both containers are updated, so a listener that looks up this id gets null.
    dispatchFriendChange(friendId);
    return true;
}

void FriendModel::markFriendNew(const std::string& friendId, bool value) {
    if (const Ref<FriendVO> friendVO = getFriend(friendId)) {
        friendVO->setNew(value);
    }
}

std::vector<Ref<IFriendData>> FriendModel::getFriendsNearByMe(int count, const IFriendData* player) const {
    // Ranks a copy, because _friends itself must stay in the order of names.
    std::vector<Ref<IFriendData>> ranking(_friends.begin(), _friends.end());
    stableSort(ranking, [](const IFriendData* a, const IFriendData* b) { return a->xp() > b->xp(); });

    // Friends with the same experience as the player are not counted as ahead, so they fall on the
    // lower side.
    const auto ahead =
        std::ranges::count_if(ranking, [&](const IFriendData* other) { return other->xp() > player->xp(); });
    const auto taken = std::clamp<std::ptrdiff_t>(count, 0, std::ssize(ranking));
    // The window starts half of count, rounded up, above the player. With 10 friends, 4 of them
    // ahead, and a count of 5, it starts at 4 - 3 = 1 and takes three above and two below. With
    // none ahead, -3 becomes 0; with all 10 ahead, 7 becomes 5, so that five still fit.
    const auto first = std::clamp<std::ptrdiff_t>(ahead - (count + 1) / 2, 0, std::ssize(ranking) - taken);
    return {ranking.begin() + first, ranking.begin() + first + taken};
}

void FriendModel::setSenderList(const std::map<std::string, int>& senders) {
    // Both loops below run over the argument, so a listener that changes _senderList does not
    // disturb them. For the same reason the held map itself must not be passed in.
    _senderList = senders;
    for (const auto& [senderId, arrival] : senders) {
        if (const Ref<FriendVO> sender = getFriend(senderId)) {
            sender->lastTrainArrival = arrival;
        }
    }
    // A listener may stop listening at the first announcement, so every sender must be known by then.
    for (const auto& [senderId, arrival] : senders) {
        context->dispatch(make<FriendModelEvent>(FriendModelEvent::SENDER_LIST_CHANGED, senderId));
    }
}

const std::optional<std::map<std::string, int>>& FriendModel::getSenderList() {
    // An empty list counts as known and is not asked for again. On the first call the caller
    // usually has to wait for SENDER_LIST_CHANGED.
    if (!_senderList) {
        requestSenderList();
    }
    return _senderList;
}

void FriendModel::requestSenderList() {
    // Repeated calls while an answer is pending would otherwise each send a request.
    if (_senderListRequested) {
        return;
    }
    _senderListRequested = true;
    connectionService->sendRequestMessage(make<GetSenderListMessage>())
        ->onResponse()
        .addOnce(bound(this, &FriendModel::onSenderList));
}

void FriendModel::onSenderList(RequestMessageResponder* responder) {
    // Cleared before the checks, so that after an answer without results the next call can ask
    // again.
    _senderListRequested = false;
    const Ref<ResponseResults> results = responder->results();
    if (!results || results->resultData().empty()) {
        core::Logger::getLogger(classOf<FriendModel>())->warn("No results in responder.");
        return;
    }
    std::map<std::string, int> senders;
    for (const ResultData* result : results->resultData()) {
        if (result->module != ModuleName::FRIEND || !result->success) {
            continue;
        }
        const Value& list = result->data[GetSenderListMessage::RESULT_KEY];
        for (const std::string& senderId : core::ReflectUtil::getFields(list)) {
            // Results are merged into one map, and a sender named twice keeps the later arrival.
            senders[senderId] = core::ReflectUtil::getIntField(list, senderId, false, FriendVO::NO_TRAIN_ARRIVAL);
        }
    }
    setSenderList(senders);
}

void FriendModel::updateSenderList(const std::string& senderId, int arrival) {
    if (!_senderList) {
        requestSenderList();
        return;
    }
    (*_senderList)[senderId] = arrival;
    if (const Ref<FriendVO> sender = getFriend(senderId)) {
        sender->lastTrainArrival = arrival;
    }
    context->dispatch(make<FriendModelEvent>(FriendModelEvent::SENDER_LIST_CHANGED, senderId));
}

void FriendModel::updateGiftSenderList(const std::vector<std::string>& friendIds) {
    for (const std::string& friendId : friendIds) {
        context->dispatch(make<FriendModelEvent>(FriendModelEvent::GIFT_SENDER_LIST_CHANGED, friendId));
    }
}

void FriendModel::setFriendSpawns(const std::string& friendId, Ref<MaterialsAndXpLoad> spawn, bool forceUpdate) {
    const Ref<FriendVO> friendVO = getFriend(friendId);
    if (!friendVO) {
        return;
    }
    // The comparison must come before setNpcSpawn, which may release the held load and takes over
    // the new one. Two loads are compared by their text, as they are separate objects; if either
    // is null, they are the same only when both are.
    const MaterialsAndXpLoad* held = friendVO->npcSpawn();
    const bool same = held && spawn ? held->toString() == spawn->toString() : held == spawn.get();
    friendVO->setNpcSpawn(std::move(spawn));
    if (!same || forceUpdate) {
        dispatchFriendChange(friendId);
    }
}

void FriendModel::removeTrainSpawn(const std::string& friendId, const MaterialsAndXpLoad* load) {
    const Ref<FriendVO> friendVO = getFriend(friendId);
    if (!friendVO || !friendVO->npcSpawn()) {
        return;
    }
    friendVO->setNpcSpawn(subtract(friendVO->npcSpawn(), load));
    // A load that leaves something behind changes the offer without an announcement; only an
    // emptied one is announced.
    if (!friendVO->npcSpawn()) {
        dispatchFriendChange(friendId);
    }
    // Asked after the load has been taken off, so the popup depends on what the friend has left.
    if (friendVO->isMrBill() && !friendVO->hasTrain()) {
        guiService->showPopupWindow(PopupId::BILLS_TRAIN_BONUS,
                                    make<BillsTrainBonusDTO>(friendVO->bonusTrainsBillPublishTime));
    }
}

void FriendModel::dispatchFriendChange(const std::string& friendId) {
    context->dispatch(make<FriendModelEvent>(FriendModelEvent::FRIEND_CHANGE, friendId));
}

} // namespace duzeva::game
