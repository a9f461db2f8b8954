#pragma once

#include "core/net/IRequestMessage.h"

#include <string>

namespace duzeva::game {

/// Asks the server to write the wall post of an event that the player publishes: a caption, a description, a
/// picture and a link, for the social network's share dialog.
class GetWallpostDataMessage final : public core::IRequestMessage {
public:
    static constexpr const char* DAILY_REWARD = "daily_reward";
    static constexpr const char* QUEST = "quest";
    static constexpr const char* TIMED_DESTINATION = "timed_destination";
    static constexpr const char* LEVEL_UP = "level_up";
    static constexpr const char* SELL_MATERIAL = "material_sellout";
    static constexpr const char* MYSTERY_DEPOT = "mystery_depot";
    static constexpr const char* BILLS_TRAIN_BONUS = "bonus_trains_bill";
    static constexpr const char* TIMED_REWARD = "timed_reward";

    /// `createTime` is the time of the event in seconds of server time, as text.
    GetWallpostDataMessage(std::string type, Value data, std::string createTime);

    Value variables() const override;
    std::string action() const override { return "api/wallpost"; }
    std::string toString() const override;

private:
    std::string _type;
    Value _data;
    std::string _createTime;
};

} // namespace duzeva::game
