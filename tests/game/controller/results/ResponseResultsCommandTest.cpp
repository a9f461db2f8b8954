/*
 * Sends server answers through an application context and observes which handlers run, in what
 * order and with what data. An event with the parsed results starts the command, which matches
 * each result's module and keys against the routes and runs the handlers found. The handlers write
 * one line each into a shared log, which is not emptied within a test, so a second answer adds to
 * the lines of the first.
 */
#include "game/controller/results/ResponseResultsCommand.h"
#include "core/context/ApplicationContext.h"
#include "core/net/ResponseMessage.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What the handlers saw, in the order in which they ran.
class HandlerLog final : public virtual Object {
public:
    std::vector<std::string> lines;
};

/// Data that reads a field of its own, as the result classes do, and refuses a value without it.
class StrictData final : public ResponseData {
public:
    StrictData(bool success, Value data, Value errorData)
        : ResponseData(success, std::move(data), std::move(errorData)) {
        // The parameter named data has been moved from and hides the method of that name, so
        // this-> is needed to read the value now held by the base class.
        if (!this->data().has("id")) {
            throw Exception("Data error");
        }
    }
};

// The letter makes each instance a type of its own, which lets one template stand behind several
// routes and shows in the log which one ran.
template <char Name>
class Handler final : public core::ICommand {
public:
    static void describe(ClassBuilder<Handler>& c) { c.inject(&Handler::_log).inject(&Handler::_response); }

    void execute() override {
        const std::string flag = _response->success() ? "" : " failed";
        _log->lines.push_back(fmt::format("{} {}{}", Name, _response->data().toText(), flag));
    }

private:
    Ref<HandlerLog> _log;
    Ref<ResponseData> _response;
};

// Asks for StrictData itself, so its route must name that class as the second template argument,
// as the fixture's constructor does.
class StrictHandler final : public core::ICommand {
public:
    static void describe(ClassBuilder<StrictHandler>& c) {
        c.inject(&StrictHandler::_log).inject(&StrictHandler::_response);
    }

    void execute() override { _log->lines.push_back("strict " + _response->data()["id"].toText()); }

private:
    Ref<HandlerLog> _log;
    Ref<StrictData> _response;
};

class ResultRouting : public testing::Test {
protected:
    ResultRouting() {
        // For the keys of one module this order counts: level_up before gift before payment,
        // whatever order the JSON has.
        routes->add<Handler<'a'>>("player", "level_up")
            .add<Handler<'b'>>("player", "gift")
            .add<Handler<'c'>>("player", "payment")
            .add<Handler<'d'>>(ModuleName::PEOPLE_INCOME, "people_income")
            .add<StrictHandler, StrictData>("museum", "add_locomotive");
        context->mapService<HandlerLog>(log);
        context->mapService<ResultRoutes>(routes);
        context->mapCommand<ConnectionServiceEvent, ResponseResultsCommand>(ConnectionServiceEvent::RESPONSE);
    }

    void respond(std::string_view collections, bool done = true) {
        const auto message = make<core::ResponseMessage>(
            fmt::format(R"({{"ok": true, "data": {{"done": {}, "results": {}}}}})", done, collections));
        context->dispatch(
            make<ConnectionServiceEvent>(ConnectionServiceEvent::RESPONSE, nullptr, make<ResponseResults>(*message)));
    }

    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<ResultRoutes> routes = make<ResultRoutes>();
    Ref<HandlerLog> log = make<HandlerLog>();
};

TEST_F(ResultRouting, RunsEveryPresentKeyInTheOrderOfItsRoutes) {
    // The JSON has payment before level_up, but the routes put "a" before "c"; "b" follows because
    // its result comes second.
    respond(R"([[{"module": "player", "success": true, "data": {"payment": 3, "level_up": 1}},
                 {"module": "player", "success": true, "data": {"gift": 2}}]])");
    EXPECT_THAT(log->lines, ElementsAre("a 1", "c 3", "b 2"));
}

TEST_F(ResultRouting, RoutesTheCollectionsOfAnAnswerAsOneList) {
    // Route order holds within one result only: "b" runs before "a" here because its result comes
    // first.
    respond(R"([[{"module": "player", "success": true, "data": {"gift": 1}}],
                [{"module": "player", "success": true, "data": {"level_up": 2}}]])");
    EXPECT_THAT(log->lines, ElementsAre("b 1", "a 2"));
}

TEST_F(ResultRouting, AnUnfinishedAnswerStartsNothing) {
    respond(R"([[{"module": "player", "success": true, "data": {"gift": 1}}]])", false);
    EXPECT_THAT(log->lines, IsEmpty());
}

TEST_F(ResultRouting, DropsUnknownModulesAndMissingKeys) {
    // Neither offer nor shop has a route, though player has routes for the same keys; the third
    // result has no routed key and the last has no data.
    respond(R"([[{"module": "offer", "success": true, "data": {"gift": 1}},
                 {"module": "shop", "success": true, "data": {"level_up": 1}},
                 {"module": "player", "success": true, "data": {"other": 1}},
                 {"module": "player", "success": true}]])");
    EXPECT_THAT(log->lines, IsEmpty());
}

TEST_F(ResultRouting, HandsOnNullValuesAndFailedResults) {
    // A key whose value is null counts as present, unlike a missing key, and failure does not stop
    // the handler.
    respond(R"([[{"module": "player", "success": false, "data": {"gift": null}, "errorMsgParams": {"n": 1}}]])");
    EXPECT_THAT(log->lines, ElementsAre("b null failed"));
}

TEST_F(ResultRouting, AppliesOnlyTheLastPassengerIncomeAndAfterAllElse) {
    // The 1 is superseded, and the 3 is held until the player result that follows it has run.
    respond(R"([[{"module": "people_income", "success": true, "data": {"people_income": 1}},
                 {"module": "player", "success": true, "data": {"gift": 2}},
                 {"module": "people_income", "success": true, "data": {"people_income": 3}},
                 {"module": "player", "success": true, "data": {"level_up": 4}}]])");
    EXPECT_THAT(log->lines, ElementsAre("b 2", "a 4", "d 3"));
}

TEST_F(ResultRouting, ALastPassengerIncomeWithoutItsKeyVoidsTheEarlierOnes) {
    // The last result replaces the earlier one even when it is empty, so there is no falling back
    // on the 1.
    respond(R"([[{"module": "people_income", "success": true, "data": {"people_income": 1}},
                 {"module": "people_income", "success": true, "data": {}}]])");
    EXPECT_THAT(log->lines, IsEmpty());
}

TEST_F(ResultRouting, AFailingDataClassEndsTheRoutingOfItsAnswer) {
    // The empty object makes StrictData throw. The gift before it has been handled, the one after
    // it is skipped, and so is the held-back income.
    EXPECT_THROW(respond(R"([[{"module": "player", "success": true, "data": {"gift": 1}},
                              {"module": "museum", "success": true, "data": {"add_locomotive": {}}},
                              {"module": "player", "success": true, "data": {"gift": 2}},
                              {"module": "people_income", "success": true, "data": {"people_income": 3}}]])"),
                 Exception);
    EXPECT_THAT(log->lines, ElementsAre("b 1"));

    respond(R"([[{"module": "museum", "success": true, "data": {"add_locomotive": {"id": 7}}}]])");
    EXPECT_THAT(log->lines, ElementsAre("b 1", "strict 7"));
}

} // namespace
} // namespace duzeva::game
