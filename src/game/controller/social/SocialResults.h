#pragma once

#include "game/controller/results/ResponseData.h"

namespace duzeva::game {

class ResultRoutes;
class VisitFriendSummaryCollection;

/// What a friend's station offers the visiting player: the materials of its visiting trains, and their locomotives.
class VisitFriendSummaryResponseResult final : public ResponseData {
public:
    static constexpr const char* DATA_KEY = "visit_summary";

    VisitFriendSummaryResponseResult(bool success, Value data, Value errorData);

    /// One material for each key, in order.
    static Ref<VisitFriendSummaryCollection> parseCollection(const Value& data);

    std::string friendId;
    Ref<VisitFriendSummaryCollection> npcsCollection;
};

/// Routes the news, the analytics data and the summaries of friends' stations that the server sends along.
void registerSocialResults(ResultRoutes& routes);

} // namespace duzeva::game
