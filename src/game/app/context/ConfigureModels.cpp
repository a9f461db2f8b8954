/*
 * Fills the game's context with one shared object for each model and helper service. Each
 * statement builds an object and hands it to the context under the type in angle brackets, and
 * that type is the key by which other classes have it injected. Nothing is looked up or started
 * here, so the statements depend on each other only through the order of construction. The
 * implementation headers are included because `make` needs the complete class, and the conversion
 * to an interface needs to see that the class derives from it.
 */
#include "game/app/context/ConfigureModels.h"
#include "game/model/achievements/AchievementsModel.h"
#include "game/model/contractors/ContractorsModel.h"
#include "game/model/destinations/DestinationManager.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/leaderboard/LeaderBoardModel.h"
#include "game/model/materials/MaterialsModel.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/WebMessagesService.h"
#include "game/model/minigame/MiniGameModel.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/ABTest.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/player/PlayerModel.h"
#include "game/model/purchases/SubscriptionsModel.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/settings/GameConfigurationService.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/TimedDefinitions.h"
#include "game/model/shop/BuyValidationService.h"
#include "game/model/shop/PricesDefinitionsService.h"
#include "game/model/shop/ShopHelperZentile.h"
#include "game/model/shop/SpecialOfferModel.h"
#include "game/model/specialride/SpecialTrainRideModel.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/ChestsModel.h"
#include "game/model/station/EngineFrameSource.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/StationModel.h"
#include "game/model/storage/StorageModel.h"
#include "game/model/todo/TodoModel.h"
#include "game/model/train/NPCTimerService.h"
#include "game/model/train/TrainDispatcherService.h"
#include "game/model/train/TrainHelper.h"
#include "game/model/train/TrainRideModel.h"
#include "game/model/train/TrainsModel.h"
#include "game/services/gui/GUIService.h"
#include "game/services/messages/WhatsNewService.h"
#include "game/services/purchases/PurchaseService.h"
#include "game/services/sound/SoundService.h"
#include "game/services/tracking/TrackingService.h"
#include "game/services/train/PromoTrainTimerService.h"
#include "game/services/train/PromoTrainsService.h"
#include "game/services/video/VideoRewardService.h"
#include "game/view/hints/GameHintsService.h"
#include "game/view/tooltip/ProfitTooltipService.h"

namespace duzeva::game {

// `context` is injected through `GameConfig`, so it must be filled before this runs. An argument
// is evaluated before its call, so each object is fully built before it is mapped, and one
// statement ends before the next begins. There is no condition here: each object exists from the
// start, whether or not the player ever reaches its feature. A constructor that began to use
// another service would break this scheme, since the objects are not yet connected to each other.
void ConfigureModels::configure() {
    // The order is the one in which the constructors run.
    context->mapService<IPlayerModel>(make<PlayerModel>());
    // The root UI comes later, with the last step of the start-up.
    context->mapService<IGUIService>(make<GUIService>());
    // Where the key is an interface, as here, users declare a `Ref` to the interface, and the
    // implementation can be exchanged on this line alone. The key and the made class must stay
    // related by inheritance, or the line does not compile.
    context->mapService<IPricesDefinitionsService>(make<PricesDefinitionsService>());
    context->mapService<IPurchaseService>(make<PurchaseService>());
    context->mapService<IGameConfigurationService>(make<GameConfigurationService>());
    context->mapService<ITimedDefinitions>(make<TimedDefinitions>());
    // Here the key is the class itself, so users name the concrete type. Putting an interface in
    // its place means changing the injected fields that use it as well as this line.
    context->mapService<WhatsNewService>(make<WhatsNewService>());
    context->mapService<IMaterialsModel>(make<MaterialsModel>());
    context->mapService<IStorageModel>(make<StorageModel>());
    context->mapService<GiftsModel>(make<GiftsModel>());
    context->mapService<IAchievementsModel>(make<AchievementsModel>());
    // The frames that move the trains on the rails of the stations.
    context->mapService<IFrameSource>(make<EngineFrameSource>());
    context->mapService<IStationModel>(make<StationModel>());
    context->mapService<IChestsModel>(make<ChestsModel>());
    context->mapService<ITrainsModel>(make<TrainsModel>());
    context->mapService<IPromoTrainsService>(make<PromoTrainsService>());
    context->mapService<IDestinationManager>(make<DestinationManager>());
    context->mapService<ITrainRideModel>(make<TrainRideModel>());
    context->mapService<BalloonsModel>(make<BalloonsModel>());
    context->mapService<FriendModel>(make<FriendModel>());
    context->mapService<ISpecialOfferModel>(make<SpecialOfferModel>());
    context->mapService<IExtensionsModel>(make<ExtensionsModel>());
    context->mapService<IContractorsModel>(make<ContractorsModel>());
    context->mapService<TimedRewardModel>(make<TimedRewardModel>());
    context->mapService<ISpecialTrainRideModel>(make<SpecialTrainRideModel>());
    context->mapService<TodoModel>(make<TodoModel>());
    context->mapService<MuseumModel>(make<MuseumModel>());
    context->mapService<NPCTimerService>(make<NPCTimerService>());
    // An example of the sharing: `ApplicationFocusCommand` and `ApplicationExitCommand` both hold
    // a `Ref<ISoundService>`, so the sounds that the one switches on are the same that the other
    // mutes.
    context->mapService<ISoundService>(make<SoundService>());
    // This key is close to `IPromoTrainsService` above, but it stands for a separate object. An
    // injected field has to name the exact one that it means.
    context->mapService<IPromoTrainTimerService>(make<PromoTrainTimerService>());
    context->mapService<IGameHintsService>(make<GameHintsService>());
    context->mapService<IProfitTooltipService>(make<ProfitTooltipService>());
    context->mapService<ABTest>(make<ABTest>());
    context->mapService<IBuyValidationService>(make<BuyValidationService>());
    context->mapService<TrainDispatcherService>(make<TrainDispatcherService>());
    context->mapService<AdaptiveMessagingModel>(make<AdaptiveMessagingModel>());
    context->mapService<ISubscriptionsModel>(make<SubscriptionsModel>());
    context->mapService<PlayerBonuses>(make<PlayerBonuses>());
    // Not to be confused with `IGameConfigurationService` above or with
    // `IGameSettingsDefinitions`, which `ConfigureServices` maps. The three are separate keys with
    // separate objects.
    context->mapService<GameSettingsService>(make<GameSettingsService>());
    context->mapService<ITrackingService>(make<TrackingService>());
    context->mapService<ShopHelperZentile>(make<ShopHelperZentile>());
    context->mapService<IVideoRewardService>(make<VideoRewardService>());
    context->mapService<ILeaderBoardModel>(make<LeaderBoardModel>());
    context->mapService<IWebMessagesService>(make<WebMessagesService>());
    context->mapService<TrainHelper>(make<TrainHelper>());
    // A model added after this line leaves the construction order of the others as it is. Its key
    // should be new, as each key occurs only once in this list.
    context->mapService<IMiniGameModel>(make<MiniGameModel>());
}

} // namespace duzeva::game
