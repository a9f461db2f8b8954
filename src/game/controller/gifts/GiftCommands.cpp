/*
 * Settles what happens to the gifts in the player's gift box and sends gifts to friends. A gift is
 * looked up by its key, its content goes to the materials or to the storage, it leaves the box,
 * and a task tells the server. Whether an item is accepted depends on the free room in the
 * player's storage, while materials need none. Rejecting waits for a dialog, and placing hands the
 * gift over to the station's edit mode by an event.
 */
#include "game/controller/gifts/GiftCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/controller/gifts/GiftTasks.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftEvents.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageVO.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

/// The extension type whose levels enlarge the player's storage.
constexpr const char* STORAGE_EXTENSION_TYPE = "39";

Ref<core::ILogger> logger(const Class& owner) {
    return core::Logger::getLogger(owner);
}

// This decides the route of a gift: materials are added to the materials model and ignore the free
// room, while everything else becomes a storage item and needs room.
bool isMaterial(const GiftVO& gift) {
    return gift.objectDefinitionType() == ObjectType::MATERIAL;
}

} // namespace

void GiftBoxCommand::describe(ClassBuilder<GiftBoxCommand>& c) {
    using Self = GiftBoxCommand;
    c.inject(&Self::event)
        .inject(&Self::_giftsModel)
        .inject(&Self::_storageModel)
        .inject(&Self::_materialsModel)
        .inject(&Self::_definitions)
        .inject(&Self::_connectionService)
        .inject(&Self::_guiService)
        .inject(&Self::_context);
}

void GiftBoxCommand::execute() {
    const std::string& type = event->type;
    Ref<GiftVO> gift;
    // These three types name a single gift. The check here is what lets the branches below use the
    // gift without testing it again; accepting all needs no key and skips it.
    if (type == GiftBoxEvent::ACCEPT_GIFT || type == GiftBoxEvent::REJECT_GIFT || type == GiftBoxEvent::RESEND_GIFT) {
        gift = _giftsModel->getGift(event->giftKey);
        if (!gift) {
            logger(getClass())->warn("No gift to accept");
            return;
        }
    }
    const Ref<StorageVO> storage = _storageModel->getStorage(ObjectType::PLAYER);
    // Without a storage nothing that needs room fits.
    const int freeRoom = storage ? storage->freeRoom() : 0;

    if (type == GiftBoxEvent::ACCEPT_ALL_GIFTS) {
        acceptAll(freeRoom);
    } else if (type == GiftBoxEvent::ACCEPT_GIFT) {
        acceptOne(*gift, freeRoom);
    } else if (type == GiftBoxEvent::REJECT_GIFT) {
        _guiService->showNewDialog(DialogId::REMOVE_GIFT)
            ->onAction()
            .addOnce(bound(this, &GiftBoxCommand::onRejectResponse));
        // The choice comes after this method has returned, so the command is kept until
        // onRejectResponse, which reads the gift's key from the event.
        _context->detain(this);
    } else if (type == GiftBoxEvent::RESEND_GIFT) {
        // The local reference keeps the gift readable after it has left the box, so its id can
        // still go into the task. A resent gift is not added to the player's own goods.
        _giftsModel->removeGift(gift->key());
        _connectionService->addTask(make<SendGemsGiftTask>(gift->giftId(), event->resendToID));
    }
}

void GiftBoxCommand::acceptAll(int freeRoom) {
    std::vector<std::string> giftIds;
    const int storageAmount = _giftsModel->storageGiftsAmount();
    // It is all or nothing for the items. With 5 storage gifts and room for 3, none of them is
    // taken and only materials are accepted; with room for 5 the whole box is. An amount of 0
    // passes whatever the room is.
    if (storageAmount != 0 && freeRoom < storageAmount) {
        // The walk removes gifts, so it goes over a copy of the box.
        const GiftsModel::Gifts box = _giftsModel->giftBoxContent();
        for (auto it = box.rbegin(); it != box.rend(); ++it) {
            const GiftVO& gift = **it;
            // Items stay in the box for lack of room, and gems stay as well in this branch,
            // although they are materials.
            if (!isMaterial(gift) || gift.objectDefinitionId() == MaterialId::GEM) {
                continue;
            }
            giftIds.push_back(gift.giftId());
            addGiftToStorage(gift);
            _giftsModel->removeGift(gift.key());
        }
        showStorageCapacityReached();
    } else {
        // The batch call takes the gifts out of the box and returns them, so they are not removed
        // one by one as in the branch above.
        for (const Ref<GiftVO>& gift : _giftsModel->batchRemoveGifts()) {
            giftIds.push_back(gift->giftId());
            addGiftToStorage(*gift);
        }
    }
    // Both branches end in one task that carries the ids collected on the way, so gifts left in
    // the box are not reported as accepted.
    _connectionService->addTask(make<AcceptGiftsTask>(std::move(giftIds)));
}

void GiftBoxCommand::acceptOne(const GiftVO& gift, int freeRoom) {
    // A gift is never split: 4 pieces with room for 3 are refused whole and stay in the box, while
    // room for exactly 4 is enough.
    if (!isMaterial(gift) && freeRoom < gift.giftCount()) {
        showStorageCapacityReached();
        return;
    }
    addGiftToStorage(gift);
    // The caller holds a reference to the gift, so its ids can still be read for the task after
    // the removal.
    _giftsModel->removeGift(event->giftKey);
    _connectionService->addTask(make<AcceptGiftTask>(gift.giftId(), gift.friendId()));
}

void GiftBoxCommand::onRejectResponse(ActionResponder*, const std::string& action) {
    // Released first, so that the command is let go whichever way the dialog ends. Any action but
    // OK leaves the gift where it is.
    _context->release(this);
    if (action != ActionResponder::ACTION_OK) {
        return;
    }
    // The gift may have left the box while the dialog was open.
    const Ref<GiftVO> gift = _giftsModel->getGift(event->giftKey);
    if (!gift) {
        logger(getClass())->warn("No gift to reject: {0}", {event->giftKey});
        return;
    }
    _giftsModel->removeGift(gift->key());
    _connectionService->addTask(make<RejectGiftTask>(gift->giftId(), gift->friendId()));
}

void GiftBoxCommand::showStorageCapacityReached() {
    _context->dispatch(
        make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, STORAGE_EXTENSION_TYPE));
    // The shop alone would not say why it opened, nor that the gift is still in the box.
    StorageHelper::showNoRoom(*_guiService, "GIFT_NO_ROOM");
}

void GiftBoxCommand::addGiftToStorage(const GiftVO& gift) {
    if (isMaterial(gift)) {
        _materialsModel->addMaterial(ObjectType::PLAYER, gift.objectDefinitionId(), gift.giftCount());
        return;
    }
    // An item without a definition is kept out of the storage and only logged. Materials have
    // returned above and are not checked.
    if (!_definitions->getDefinition(gift.objectDefinitionType(), gift.objectDefinitionId())) {
        logger(getClass())
            ->warn("No definition for the gift {0}: {1} {2}",
                   {gift.giftId(), gift.objectDefinitionType(), gift.objectDefinitionId()});
        return;
    }
    _storageModel->addItem(ObjectType::PLAYER, gift.objectDefinitionType(), gift.objectDefinitionId(),
                           gift.giftCount());
}

void PlaceGiftCommand::describe(ClassBuilder<PlaceGiftCommand>& c) {
    using Self = PlaceGiftCommand;
    c.inject(&Self::_context)
        .inject(&Self::_giftsModel)
        .inject(&Self::_stationModel)
        .inject(&Self::_definitions)
        .inject(&Self::event);
}

void PlaceGiftCommand::execute() {
    const Ref<GiftVO> gift = _giftsModel->getGift(event->giftKey);
    if (!gift) {
        logger(getClass())->warn("No gift to place: {0}", {event->giftKey});
        return;
    }
    // The gift and its definition are both checked before the station changes, so a failed
    // placement leaves the player where they were.
    const Ref<Definition> definition =
        _definitions->getDefinition(gift->objectDefinitionType(), gift->objectDefinitionId());
    if (!definition) {
        logger(getClass())
            ->warn("No definition for the gift {0}: {1} {2}",
                   {gift->giftId(), gift->objectDefinitionType(), gift->objectDefinitionId()});
        return;
    }
    // The target station has to be current before edit mode starts, and edit mode has to be on
    // before the placement event goes out below.
    _stationModel->changeCurrentStation(event->targetStationUId);
    _stationModel->startEditMode(true);
    // A larger count is only logged and does not stop the command: for a count of 3 a single
    // placement is still started.
    if (gift->giftCount() > 1) {
        logger(getClass())
            ->warn("PlaceGiftCommand cannot place multiple items from giftbox! itemType:{0} count:{1}",
                   {gift->objectDefinitionType(), gift->giftCount()});
    }
    auto placement = make<BuildablePlacementEvent>(BuildablePlacementEvent::START, definition);
    // The gift stays in the box here and no task is queued. The key travels with the event, so
    // that the placement can be traced back to its gift.
    placement->giftKey = gift->key();
    _context->dispatch(placement);
}

void SendGiftCommand::describe(ClassBuilder<SendGiftCommand>& c) {
    using Self = SendGiftCommand;
    c.inject(&Self::event).inject(&Self::_connectionService).inject(&Self::_friendModel).inject(&Self::_timeService);
}

void SendGiftCommand::execute() {
    // The time is read once, so all friends of one send get the same stamp.
    const double now = _timeService->currentServerTime();
    std::vector<std::string> friendIds;
    for (const std::string& friendId : event->friendsList) {
        const Ref<FriendVO> friendVO = _friendModel->getFriend(friendId);
        // The server would refuse the whole send for one stranger, so a stranger is left out.
        if (!friendVO) {
            logger(getClass())->warn("No friend {0} to send a gift to", {friendId});
            continue;
        }
        // The stamp is set at the sending, without waiting for the server. Of three ids with one
        // unknown, two friends are stamped and the same two go into the task.
        friendVO->lastGiftSentMs = now;
        friendIds.push_back(friendId);
    }
    _connectionService->addTask(make<SendGiftTask>(event->giftDefId, std::move(friendIds)));
}

void MarkGiftsViewedCommand::describe(ClassBuilder<MarkGiftsViewedCommand>& c) {
    c.inject(&MarkGiftsViewedCommand::_connectionService).inject(&MarkGiftsViewedCommand::_giftsModel);
}

void MarkGiftsViewedCommand::execute() {
    // The model is updated at once, and the task names no gifts, as it concerns all of them.
    _giftsModel->markAllViewed();
    _connectionService->addTask(make<MarkGiftsViewedTask>());
}

void registerGifts(core::IApplicationContext& context) {
    // Four event types share one command, which branches on the type, so a new type needs both an
    // entry here and a branch in GiftBoxCommand. PLACE uses the same event class but has a command
    // of its own.
    for (const char* type : {GiftBoxEvent::ACCEPT_GIFT, GiftBoxEvent::REJECT_GIFT, GiftBoxEvent::ACCEPT_ALL_GIFTS,
                             GiftBoxEvent::RESEND_GIFT}) {
        context.mapCommand<GiftBoxEvent, GiftBoxCommand>(type);
    }
    context.mapCommand<GiftBoxEvent, PlaceGiftCommand>(GiftBoxEvent::PLACE);
    context.mapCommand<SendGiftEvent, SendGiftCommand>(SendGiftEvent::SEND_GIFT_TO_FRIENDS);
    context.mapCommand<MarkGiftsViewedEvent, MarkGiftsViewedCommand>(MarkGiftsViewedEvent::MARK_ALL_VIEWED);
}

} // namespace duzeva::game
