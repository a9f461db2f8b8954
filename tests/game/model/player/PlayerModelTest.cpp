/*
 * Starts a game from JSON account data and checks what the player model makes of it: level,
 * experience, whistles, login types, messages and offers. Calls on the model then change that
 * state, and the recorded events show which changes were announced and in what order. Some results
 * live in statics such as GameComponents::instance, PlayerModel::overrideDayPart() and
 * DISPATCH_MULTIPLIER, so several tests check them after a stop or a new start.
 */
#include "game/model/player/PlayerModel.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/MessagesData.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/player/Player.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/GameSettingId.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PlayerModelTest : public testing::Test {
protected:
    // Definitions and settings a test needs are added before this call, because it starts the
    // game. Recording begins after the start, so events raised while the account loads do not
    // appear in takeEvents().
    Ref<IPlayerModel> start(std::string_view data) {
        game.addData(data);
        game.start();
        game.record({PlayerModelEvent::EXPERIENCE_CHANGED, PlayerModelEvent::WHISTLES_CHANGED,
                     PlayerModelEvent::LEVEL_CHANGED, PlayerModelEvent::MESSAGES_CHANGED});
        return game.player();
    }

    TestGame game;
};

TEST_F(PlayerModelTest, ANewPlayerStartsWithoutWarningsAndEndsWithTheGame) {
    const auto player = start("{}");
    EXPECT_THAT(game.log.takeMessages(), IsEmpty());
    EXPECT_TRUE(player->isModelsInitialized());
    EXPECT_EQ(player->player()->languageCode(), "en");
    EXPECT_THAT(player->destinationsVariants(), ElementsAre(0));
    EXPECT_TRUE(player->location() == nullptr);

    game.stop();
    // The reference held here outlives the stop, and the model then answers with level 0 instead
    // of failing.
    EXPECT_EQ(player->getLevel(), 0);
    EXPECT_TRUE(GameComponents::instance == nullptr);
    EXPECT_NO_THROW(game.advance(10'000)); // No timer is left to reach into the ended game.
}

TEST_F(PlayerModelTest, ReadsTheAccountAndItsLists) {
    game.definitions.add(ObjectType::LOCATION, {{"country_iso", "GB"}});
    const auto player = start(R"({
        "trains_player": {"override_daypart": true}, "login_types": {"email": false, "apple_id": true},
        "player_removal": {"is_marked_for_removal": true, "execute_at": 5000}, "ams_message": "a,b",
        "destination_variants": "3,x,5", "location": "GB"})");

    // A login type listed in the data is available, and its value tells whether it is connected.
    // Email is listed as false, so it is available but not connected; Facebook is not listed, so
    // it is not available.
    EXPECT_TRUE(player->connectWithEmailAvailable());
    EXPECT_FALSE(player->connectedWithEmail());
    EXPECT_FALSE(player->connectWithFacebookAvailable());
    EXPECT_TRUE(player->connectedWithApple());
    EXPECT_EQ(player->willBeRemovedAt(), 5000);
    EXPECT_EQ(player->location()->countryIso(), "GB");
    EXPECT_TRUE(PlayerModel::overrideDayPart());

    // The unreadable "x" was dropped from "3,x,5" and 0 is in the list by default. Adding 3 again
    // makes no duplicate, so 7 is the one new entry.
    player->addDestinationVariant(3);
    player->addDestinationVariant(7);
    EXPECT_THAT(player->destinationsVariants(), ElementsAre(0, 3, 5, 7));
    player->removeIdFromAdaptiveMessageIds("a");
    EXPECT_FALSE(player->isAdaptiveMesageAvailableToShow("a"));
    EXPECT_TRUE(player->isAdaptiveMesageAvailableToShow("b"));

    // The flag is static and was left true by the first start, so the second account has to
    // overwrite it.
    start(R"({"trains_player": {"override_daypart": false}})");
    EXPECT_FALSE(PlayerModel::overrideDayPart());
}

TEST_F(PlayerModelTest, RideExperienceBecomesWhistlesAndStillCountsForTheLevel) {
    const auto player = start(R"({"trains_player": {"xp_train_ride": 95, "whistle_count": 3}})");
    // A whistle costs 100 ride experience: 95 + 220 = 315 gives 3 whistles and leaves 15. The
    // whistle count goes from 3 to 6, and the full 220 is also added to the experience.
    player->incrementTrainRideExperience(220);
    EXPECT_EQ(player->getWhistleCount(), 6);
    EXPECT_EQ(player->duzevaPlayer()->trainRideExperience(), 15);
    EXPECT_EQ(player->getExperience(), 220);
    EXPECT_EQ(player->getLevel(), 1);
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(PlayerModelEvent::WHISTLES_CHANGED, PlayerModelEvent::EXPERIENCE_CHANGED));
}

TEST_F(PlayerModelTest, WhistlesStayBetweenNoneAndTheCap) {
    const auto player = start(R"({"trains_player": {"whistle_count": 12}})");
    // 150 is worth one whistle and leaves 50, but a count already above the cap of 10 is neither
    // raised nor cut back here.
    player->incrementTrainRideExperience(150);
    EXPECT_EQ(player->getWhistleCount(), 12);
    EXPECT_EQ(player->duzevaPlayer()->trainRideExperience(), 50);
    game.takeEvents();

    // This path does apply the cap: the first call brings 12 down to 10. The second changes
    // nothing, which is why a single event is expected.
    player->incrementWhistles(1);
    player->incrementWhistles(1);
    EXPECT_EQ(player->getWhistleCount(), 10);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PlayerModelEvent::WHISTLES_CHANGED));

    // 10 - 9 leaves one whistle for the first useWhistle(). The second has none to take, so it
    // throws and the count stays at 0.
    player->incrementWhistles(-9);
    player->useWhistle();
    EXPECT_THROW(player->useWhistle(), Exception);
    EXPECT_EQ(player->getWhistleCount(), 0);
}

TEST_F(PlayerModelTest, ANewLevelKeepsTheExperienceAndOpensFeatures) {
    game.definitions.setting(GameSettingId::GAME_COMPONENTS, R"([{"name": "gifts", "level": 5, "state": 1}])");
    const auto player = start(R"({"trains_player": {"level": 4, "xp": 40}})");
    EXPECT_EQ(GameComponents::instance->getFeatureState(GameComponents::GIFTS), GameComponents::STATE_LOCK);
    EXPECT_EQ(GameComponents::instance->getFeatureState(GameComponents::SHOP), GameComponents::STATE_SHOW);
    EXPECT_EQ(GameComponents::instance->getStateLevel(GameComponents::GIFTS), 5);

    // The second argument is the experience needed for the next level, not the player's own, so
    // the 40 already earned stays. Reaching level 5 also unlocks gifts.
    player->setLevel(5, 5000);
    EXPECT_EQ(player->getExperience(), 40);
    EXPECT_EQ(player->duzevaPlayer()->experienceToReachNextLevel(), 5000);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PlayerModelEvent::LEVEL_CHANGED, PlayerModelEvent::EXPERIENCE_CHANGED));
    EXPECT_EQ(GameComponents::instance->getFeatureState(GameComponents::GIFTS), GameComponents::STATE_SHOW);
}

TEST_F(PlayerModelTest, OffersRegisterTheirPackagesAndEndOnTime) {
    const auto player = start(R"({
        "offer": {"end_time": 5, "packages": [
            {"package_id": "a", "definition": {"id": "11", "related_price_id": "90"}},
            {"package_id": "b", "definition": {"id": "12"}}]},
        "standard_offer": {"end_time": 5},
        "news_messages": {"url": "http://news.test", "unread_count": 2}})");

    const auto offer = player->packagesOffer();
    // The data gives end times in seconds and isValid() takes milliseconds. An end_time of 5
    // therefore holds up to 4999 and is over at exactly 5000.
    EXPECT_TRUE(offer->isValid(4999));
    EXPECT_FALSE(offer->isValid(5000));
    EXPECT_TRUE(offer->hasPackage("b"));
    // The reference comes from package "a", the one package that names a related price.
    EXPECT_EQ(offer->priceReferenceId, "90");
    // Index 2 is one past the two packages and gives null, not an exception.
    EXPECT_TRUE(offer->getPackageReference(2) == nullptr);
    EXPECT_TRUE(game.get<IPurchaseService>()->getPackage("12") != nullptr);
    EXPECT_TRUE(sameObject(player->getPromoOfferByType(PromoOfferType::PACKAGE_OFFER), offer));
    EXPECT_TRUE(player->packagesOfferGems()->isValid(9000));
    EXPECT_FALSE(player->packagesOfferGems()->hasPriceReference);

    player->onMessagesShowed();
    EXPECT_EQ(player->messages()->unreadCount(), 0);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PlayerModelEvent::MESSAGES_CHANGED));
}

TEST_F(PlayerModelTest, AnEarlierAccountsDispatchBonusDoesNotCarryOver) {
    // Stands for what an earlier account left in the static; starting an account without the bonus
    // has to put it back to 1.
    LocomotiveDefinition::DISPATCH_MULTIPLIER = 1.5;
    start("{}");
    EXPECT_EQ(LocomotiveDefinition::DISPATCH_MULTIPLIER, 1);
}

TEST(CrossPromoOfferTest, HoldsOnlyForTheTestGroupWithinItsWindow) {
    const Value data = parseJson(R"({"player_group": "test", "cross_promo_def": {"valid_from": 2, "valid_to": 4}})");
    const auto offer = make<CrossPromoOffer>(data);
    // The window of 2 to 4 seconds includes its start and excludes its end: 1999 is too early,
    // 2000 is inside and 4000 is already too late.
    EXPECT_FALSE(offer->isValid(1999));
    EXPECT_TRUE(offer->isValid(2000));
    EXPECT_FALSE(offer->isValid(4000));
    EXPECT_FALSE(offer->hasTrain());

    // 3000 lies inside the window, so the group alone makes this offer invalid.
    data.set("player_group", "control");
    EXPECT_FALSE(make<CrossPromoOffer>(data)->isValid(3000));
}

} // namespace
} // namespace duzeva::game
