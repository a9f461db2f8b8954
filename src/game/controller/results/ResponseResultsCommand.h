#pragma once

#include "game/controller/results/ResultRoutes.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ConnectionServiceEvent;
class ResultData;

/// Hands every result of an accepted answer to the handlers that its module and data keys choose.
///
/// The results go in the server's order, and the keys of one result in the order of their routes. Only the last
/// passenger income counts, and it comes after everything else, as the server computed it last. Nothing is caught:
/// a failing handler ends the routing of that answer.
class ResponseResultsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseResultsCommand>& c);

    void execute() override;

private:
    void process(const ResultData& result);
    void processPeopleIncome(const std::vector<Ref<ResultData>>& results);
    /// Whether the result's data had the route's key, and so its handler ran.
    bool executeCommandPayload(const ResultData& result, const ResultRoutes::Route& route);

    Ref<ConnectionServiceEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<ResultRoutes> _routes;
};

} // namespace duzeva::game
