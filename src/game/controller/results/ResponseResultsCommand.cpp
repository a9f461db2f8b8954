/*
 * Walks the results of one answer in two passes: the first sends each result except passenger
 * income through the route table, the second looks for the last passenger income and routes that
 * one alone. Both passes end in executeCommandPayload, which builds the data object with the
 * route's own factory and starts the route's command with it.
 */
#include "game/controller/results/ResponseResultsCommand.h"

#include "core/context/IApplicationContext.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/core/connection/ResponseResults.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void ResponseResultsCommand::describe(ClassBuilder<ResponseResultsCommand>& c) {
    c.path("duzeva.game.controller.response.ResponseResultsCommand")
        .inject(&ResponseResultsCommand::_event)
        .inject(&ResponseResultsCommand::_context)
        .inject(&ResponseResultsCommand::_routes);
}

void ResponseResultsCommand::execute() {
    // This Ref holds the results while the handlers run, whatever becomes of the event's own field
    // meanwhile.
    const Ref<ResponseResults> results = _event->results;
    // An answer that is not done is dropped whole, before a single handler runs.
    if (!results || !results->done()) {
        return;
    }
    const auto& list = results->resultData();
    for (std::size_t i = 0; i < list.size(); ++i) {
        process(*list[i]);
    }
    processPeopleIncome(list);
}

void ResponseResultsCommand::process(const ResultData& result) {
    if (result.module == ModuleName::PEOPLE_INCOME) {
        return;
    }
    for (const ResultRoutes::Route& route : _routes->routesOf(result.module)) {
        executeCommandPayload(result, route);
    }
}

void ResponseResultsCommand::processPeopleIncome(const std::vector<Ref<ResultData>>& results) {
    // With incomes at positions 1 and 4, the scan from the end meets 4 first, routes it and
    // returns, so 1 is passed over.
    for (auto it = results.rbegin(); it != results.rend(); ++it) {
        if ((*it)->module != ModuleName::PEOPLE_INCOME) {
            continue;
        }
        // Only the last one counts, even when it lacks the key.
        for (const ResultRoutes::Route& route : _routes->routesOf(ModuleName::PEOPLE_INCOME)) {
            executeCommandPayload(**it, route);
        }
        return;
    }
}

bool ResponseResultsCommand::executeCommandPayload(const ResultData& result, const ResultRoutes::Route& route) {
    // The map test comes first, so data that is null, a number or a list starts nothing and is not
    // searched for a key.
    if (!result.data.isMap() || !result.data.has(route.key)) {
        return false;
    }
    const Ref<ResponseData> data = route.makeData(result.success, result.data[route.key], result.errorMessageParams);
    _context->executeCommandPayload(*route.command, core::Payload().set(*route.dataClass, data));
    return true;
}

} // namespace duzeva::game
