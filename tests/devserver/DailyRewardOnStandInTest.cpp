#include "ClientOnStandIn.h"

#include "game/core/MaterialId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

namespace duzeva::devserver {
namespace {

using game::MaterialId;

// 24 * 60 * 60 * 1000 milliseconds, the unit that play.advance() is given.
constexpr double DAY_MS = 86'400'000;

/// The client's daily reward against the stand-in: the offer comes with the answer to the day's first task, the
/// popup's collect credits it and reports it, and the stand-in's "OK" lets the next day's offer show.
class DailyRewardOnStandIn : public testing::Test {
protected:
    /// Something for the upkeep to answer.
    Value sellAWood() {
        play.sellMaterial(MaterialId::WOOD, 1);
        return play.flush();
    }

    std::vector<Ref<game::DailyRewardDTO>> offers() {
        std::vector<Ref<game::DailyRewardDTO>> shown;
        for (const auto& popup : client().gui()->popups) {
            if (popup.id == game::PopupId::DAILY_REWARD) {
                shown.push_back(as<game::DailyRewardDTO>(popup.data));
            }
        }
        return shown;
    }

    Value collect(const game::DailyRewardDTO& offer) {
        play.collectDailyReward(offer);
        return play.flush();
    }

    // Walks the two nested lists of an answer and keeps the data of the daily_reward results as
    // JSON text. Results of other modules are left out, but they too must have succeeded, so a
    // failed sale in the same batch is reported here.
    static std::vector<std::string> answersOf(const Value& results) {
        std::vector<std::string> answers;
        for (const Value& collection : results.items()) {
            for (const Value& result : collection.items()) {
                EXPECT_EQ(result["success"], Value(true)) << toJson(result);
                if (result["module"] == Value("daily_reward")) {
                    answers.push_back(toJson(result["data"]));
                }
            }
        }
        return answers;
    }

    // Reads the amount from the initial data and not from the client's model, which gives the
    // comparisons a second source.
    double onServer(const char* materialId) {
        return play.initialData()["material"]["player"][materialId]["amount"].asDouble();
    }

    game::TestGame& client() { return play.client(); }

    ClientOnStandIn play;
};

TEST_F(DailyRewardOnStandIn, EachDaysCollectIsGrantedOnceOnBothSidesAndItsOkLetsTheNextDayShowItsOwn) {
    sellAWood();
    EXPECT_TRUE(offers().empty()) << "Nothing on the first day";

    struct Day {
        const char* materialId;
        double amount;
    };
    for (const auto& [materialId, amount] : {Day{MaterialId::GOLD, 100}, Day{MaterialId::WOOD, 20}}) {
        SCOPED_TRACE(materialId);
        const std::size_t before = offers().size();
        play.advance(DAY_MS);
        sellAWood();
        ASSERT_EQ(offers().size(), before + 1) << "the day's offer shows";
        const Ref offer = offers().back();
        EXPECT_EQ(offer->objectDefinitionId(), materialId);
        EXPECT_TRUE(client().player()->isDailyRewardReceived());

        // Both balances are read after the sale, which moves the wood itself. On the second day
        // the difference is then the reward's 20 alone.
        const double held = client().amount(materialId);
        const double kept = onServer(materialId);
        EXPECT_THAT(answersOf(collect(*offer)), testing::ElementsAre(R"({"update":{"daily_reward":"OK"}})"));
        EXPECT_FALSE(client().player()->isDailyRewardReceived()) << "the answer clears the flag";
        EXPECT_EQ(client().amount(materialId), held + amount);
        EXPECT_EQ(onServer(materialId), kept + amount);

        // The day's reward is taken: later tasks bring no other, and the client shows none.
        sellAWood();
        // One minute, far short of DAY_MS, so no further day's offer falls due.
        play.advance(60'000);
        sellAWood();
        EXPECT_EQ(offers().size(), before + 1);
        EXPECT_EQ(onServer(materialId), client().amount(materialId));
    }
}

} // namespace
} // namespace duzeva::devserver
