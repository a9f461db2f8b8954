/*
 * Builds one ResultRoutes table at start-up, passes it through the features so that each adds its
 * routes, and then shares it as a service. ResponseResultsCommand, mapped here to the response
 * event, gets that same table by injection and looks the routes up in it for each result.
 */
#include "game/controller/results/ResultCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/achievements/AchievementResults.h"
#include "game/controller/balloons/BalloonCommands.h"
#include "game/controller/chests/ChestCommands.h"
#include "game/controller/contractors/ContractorCommands.h"
#include "game/controller/gifts/GiftResults.h"
#include "game/controller/levelup/LevelUpResponseResult.h"
#include "game/controller/messages/MessageCommands.h"
#include "game/controller/minigame/MiniGameCommands.h"
#include "game/controller/museum/MuseumCommands.h"
#include "game/controller/offers/OfferResults.h"
#include "game/controller/payment/PaymentResults.h"
#include "game/controller/player/PlayerResults.h"
#include "game/controller/results/ResponseResultsCommand.h"
#include "game/controller/rewards/RewardResults.h"
#include "game/controller/social/SocialResults.h"
#include "game/controller/todo/TodoResults.h"
#include "game/controller/train/TrainCommands.h"
#include "game/controller/video/VideoRewardCommands.h"
#include "game/core/connection/ConnectionServiceEvent.h"

namespace duzeva::game {

void registerResults(core::IApplicationContext& context) {
    const auto routes = make<ResultRoutes>();
    // Where two features share a module, this order is the order of its keys: "player" has the level-up, then the
    // gifts and the three of the achievements, and the payment last; "friend" has the trains before the visit summary.
    registerTrainResults(*routes);
    // ResultRoutes appends, so the order of these calls is the order in which handlers run. A
    // "player" result that holds both a level-up key and a payment key runs the level-up first,
    // and moving a line changes what the later handler finds already done.
    registerLevelUpResults(*routes);
    registerGiftResults(*routes);
    registerAchievementResults(*routes);
    registerPaymentResults(*routes);
    registerPlayerResults(*routes);
    registerMuseumResults(*routes);
    registerSocialResults(*routes);
    registerOfferResults(*routes);
    registerMessageResults(*routes);
    registerVideoRewardResults(*routes);
    registerChestResults(*routes);
    registerBalloonResults(*routes);
    registerContractorResults(*routes);
    registerMiniGameResults(*routes);
    registerTodoResults(*routes);
    registerTimedRewardResults(*routes);
    registerSpecialTrainRideResults(*routes);

    // The command injects the table by its class, so this mapping has to be in place before the
    // first response is dispatched.
    context.mapService<ResultRoutes>(routes);
    context.mapCommand<ConnectionServiceEvent, ResponseResultsCommand>(ConnectionServiceEvent::RESPONSE);
    // Unlike registerMuseumResults above, this call is given the context and not the table of
    // routes.
    registerMuseum(context);
}

} // namespace duzeva::game
