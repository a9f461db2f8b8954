/*
 * Builds the variables and the log text of a wall post request from the three values given to the
 * constructor.
 */
#include "game/controller/social/GetWallpostDataMessage.h"

#include "runtime/Json.h"

#include <fmt/format.h>

namespace duzeva::game {

GetWallpostDataMessage::GetWallpostDataMessage(std::string type, Value data, std::string createTime)
    : _type(std::move(type)), _data(std::move(data)), _createTime(std::move(createTime)) {}

Value GetWallpostDataMessage::variables() const {
    return Value::map({{"type", _type}, {"data", _data}, {"create_time", _createTime}});
}

std::string GetWallpostDataMessage::toString() const {
    // The event data is a structured value, so it is turned into JSON to fit the text.
    return fmt::format("[GetWallpostDataMessage type:'{}' data:'{}' createTime:'{}']", _type, toJson(_data),
                       _createTime);
}

} // namespace duzeva::game
