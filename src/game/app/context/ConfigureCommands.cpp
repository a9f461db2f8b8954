/*
 * Registers the game's commands on one shared context, one feature group after another. Each group
 * has its own register function, declared in the included headers, and `configure` does no more
 * than call them in turn. The sequence is part of the behaviour: where two groups deal with the
 * same event, one may have to be registered ahead of the other, as purchases are before trains.
 */
#include "game/app/context/ConfigureCommands.h"

#include "game/app/lifecycle/ApplicationCommands.h"
#include "game/app/startup/GameInitCommand.h"
#include "game/controller/achievements/AchievementCommands.h"
#include "game/controller/balloons/BalloonCommands.h"
#include "game/controller/buildables/BuildableCommands.h"
#include "game/controller/chests/ChestCommands.h"
#include "game/controller/connection/ConnectionCommands.h"
#include "game/controller/contractors/ContractorCommands.h"
#include "game/controller/destinations/DestinationCommands.h"
#include "game/controller/extensions/ExtensionCommands.h"
#include "game/controller/friends/FriendCommands.h"
#include "game/controller/gifts/GiftCommands.h"
#include "game/controller/gui/OpenScreenCommands.h"
#include "game/controller/international/InternationalScreenCommands.h"
#include "game/controller/materials/MaterialCommands.h"
#include "game/controller/messages/MessageCommands.h"
#include "game/controller/minigame/MiniGameCommands.h"
#include "game/controller/purchases/PurchaseCommands.h"
#include "game/controller/results/ResultCommands.h"
#include "game/controller/rewards/RewardCommands.h"
#include "game/controller/settings/SettingsCommands.h"
#include "game/controller/shop/ShopCommands.h"
#include "game/controller/shop/ShopPurchaseCommands.h"
#include "game/controller/shop/SpecialOfferCommands.h"
#include "game/controller/specialride/SpecialTrainRideCommands.h"
#include "game/controller/station/CreateStationViewCommand.h"
#include "game/controller/station/StationCommands.h"
#include "game/controller/storage/StorageCommands.h"
#include "game/controller/todo/TodoCommands.h"
#include "game/controller/train/TrainCommands.h"
#include "game/controller/video/VideoRewardCommands.h"
#include "game/controller/yard/ConstructionYardCommands.h"

namespace duzeva::game {

// The context is dereferenced at the first call, so it must be set before `configure` runs. A new
// group needs its header above and a call here, placed with regard to the groups whose events it
// shares.
void ConfigureCommands::configure() {
    registerApplication(*context);
    registerConnection(*context);
    registerStartup(*context);
    registerScreens(*context);
    registerShop(*context);
    registerShopPurchases(*context);
    registerStorage(*context);
    registerSettings(*context);
    registerStationView(*context);
    registerMaterials(*context);
    registerResults(*context);
    // An offer's popup opens before its train comes in.
    registerPurchases(*context);
    // This call must stay below `registerPurchases`. Sorting the list by name or by feature would
    // keep that order only by chance.
    registerTrains(*context);
    registerChests(*context);
    registerBalloons(*context);
    registerDestinations(*context);
    registerBuildables(*context);
    registerStation(*context);
    registerExtensions(*context);
    registerInternationalScreens(*context);
    registerConstructionYard(*context);
    registerSpecialOffers(*context);
    registerMessages(*context);
    registerVideoRewards(*context);
    registerContractors(*context);
    registerMiniGame(*context);
    registerFriends(*context);
    registerTodo(*context);
    registerGifts(*context);
    registerAchievements(*context);
    registerSpecialTrainRide(*context);
    // Nothing is caught along the way: if one group throws while registering, the groups after it
    // are not registered and the exception reaches the caller.
    registerRewards(*context);
}

} // namespace duzeva::game
