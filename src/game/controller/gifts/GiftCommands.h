#pragma once

#include "core/context/ICommand.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class ActionResponder;
class FriendModel;
class GiftBoxEvent;
class GiftsModel;
class GiftVO;
class IConnectionService;
class IDefinitionsDatabase;
class IGUIService;
class IMaterialsModel;
class IStationModel;
class IStorageModel;
class ITimeService;
class MarkGiftsViewedEvent;
class SendGiftEvent;

/// Does what the player chose for a gift in the gift box: accepts it, or all of them, rejects it once the player has
/// confirmed, or passes gems on to another friend. The local models change first; then the server hears of it.
class GiftBoxCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<GiftBoxCommand>& c);
    void execute() override;

private:
    void onRejectResponse(ActionResponder* responder, const std::string& action);
    /// Opens the shop on the extensions that enlarge the storage.
    void showStorageCapacityReached();
    /// Credits a material gift, and puts any other gift's items in the player's storage.
    void addGiftToStorage(const GiftVO& gift);
    void acceptAll(int freeRoom);
    void acceptOne(const GiftVO& gift, int freeRoom);

    Ref<GiftBoxEvent> event;
    Ref<GiftsModel> _giftsModel;
    Ref<IStorageModel> _storageModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IDefinitionsDatabase> _definitions;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
    Ref<core::IApplicationContext> _context;
};

/// Starts placing a flag or a building from the gift box on a station. The placement, once confirmed, takes the gift
/// from the box and tells the server.
class PlaceGiftCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<PlaceGiftCommand>& c);
    void execute() override;

private:
    Ref<core::IApplicationContext> _context;
    Ref<GiftsModel> _giftsModel;
    Ref<IStationModel> _stationModel;
    Ref<IDefinitionsDatabase> _definitions;
    Ref<GiftBoxEvent> event;
};

/// Sends the chosen gift to friends, who are then excluded from gifts for a while.
class SendGiftCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SendGiftCommand>& c);
    void execute() override;

private:
    Ref<SendGiftEvent> event;
    Ref<IConnectionService> _connectionService;
    Ref<FriendModel> _friendModel;
    Ref<ITimeService> _timeService;
};

/// Marks every gift in the box as seen.
class MarkGiftsViewedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<MarkGiftsViewedCommand>& c);
    void execute() override;

private:
    Ref<IConnectionService> _connectionService;
    Ref<GiftsModel> _giftsModel;
};

/// Maps the gift box's actions, the sending of gifts and the marking of the gifts as seen.
void registerGifts(core::IApplicationContext& context);

} // namespace duzeva::game
