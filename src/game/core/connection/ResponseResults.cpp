/*
 * Checks the payload of a server answer and flattens it into one list of results. `checkData` only
 * tests types and builds nothing, whereas the constructor reads the fields and, through
 * `parseResults`, makes a `ResultData` for each result. Both treat null data as an error and a
 * bare list as a payload without results, so a change to the accepted shape has to be made in
 * both.
 */
#include "game/core/connection/ResponseResults.h"

#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ConnectionServiceError.h"
#include "runtime/Json.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

ResultData::ResultData(const Value& result)
    : module(ReflectUtil::getTextField(result, MODULE_FIELD_NAME)),
      data(ReflectUtil::getObjectField(result, DATA_FIELD_NAME)),
      success(ReflectUtil::getBoolField(result, SUCCESS)),
      errorMessage(ReflectUtil::getStringField(result, ERROR_MSG, false)),
      errorMessageParams(ReflectUtil::getObjectField(result, ERROR_MSG_PARAMS, false)) {}

namespace {

// A missing field reads as null, which passes here and in the two checks below, so absence is not
// reported as a wrong type.
bool isFlag(const Value& field) {
    return field.isNull() || ReflectUtil::isBool(field) || ReflectUtil::isInt(field) || ReflectUtil::isString(field);
}

// Numbers count as text: an id or module of 17 passes just like "17".
bool isText(const Value& field) {
    return field.isNull() || field.isNumber() || field.isText();
}

bool isObject(const Value& field) {
    return field.isNull() || ReflectUtil::isObject(field);
}

void require(bool fits, const std::string& what) {
    if (!fits) {
        throw Exception("The game data of the answer is not well formed: " + what);
    }
}

} // namespace

void ResponseResults::checkData(const Value& data) {
    // Null data gets an error with its own code; the other mismatches throw a plain `Exception`
    // through `require`.
    if (data.isNull()) {
        throw core::ThrownError(make<ConnectionServiceError>("No data in response message!",
                                                             ConnectionServiceErrorCodes::NO_DATA_IN_RESPONSE_MESSAGE));
    }
    if (data.isList()) {
        return;
    }
    require(data.isMap(), "it is no object");
    require(isText(data[ID]), "its id");
    require(isFlag(data[DONE]), "its done flag");
    const Value& groups = data[RESULTS];
    // Null passes as well: it has no items, so the loops below do nothing.
    require(groups.isNull() || groups.isList(), "its results are no list");
    for (const Value& group : groups.items()) {
        require(group.isList(), "a group of its results is no list");
        for (const Value& result : group.items()) {
            require(result.isMap(), "a result is no object");
            require(isText(result[ResultData::MODULE_FIELD_NAME]), "the module of a result");
            require(isObject(result[ResultData::DATA_FIELD_NAME]), "the data of a result");
            require(isFlag(result[ResultData::SUCCESS]), "the success of a result");
            require(isText(result[ResultData::ERROR_MSG]), "the error of a result");
            require(isObject(result[ResultData::ERROR_MSG_PARAMS]), "the error of a result");
        }
    }
}

ResponseResults::ResponseResults(const core::IResponseMessage& response) {
    const Value& data = response.data();
    if (data.isNull()) {
        const std::string message = fmt::format("No data in response message! {}, responseRaw:{}",
                                                response.getClass().path(), response.rawResponseData());
        throw core::ThrownError(
            make<ConnectionServiceError>(message, ConnectionServiceErrorCodes::NO_DATA_IN_RESPONSE_MESSAGE));
    }
    // Leaves `_done` false and the results empty, whatever the list holds.
    if (data.isList()) {
        return;
    }
    _id = ReflectUtil::getStringField(data, ID, false);
    _done = ReflectUtil::getBoolField(data, DONE, false);
    parseResults(ReflectUtil::getArrayField(data, RESULTS, false));
    _error = ReflectUtil::getDynamicField(data, ERROR, false);
}

// Drops the grouping but keeps the order: `[[a, b], [], [c]]` gives a, b, c. A group that is no
// list throws, and since this runs inside the constructor, no half-filled object gets out.
void ResponseResults::parseResults(const Value& groups) {
    for (const Value& group : groups.items()) {
        if (!group.isList()) {
            throw Exception("result data from server isn't array " + toJson(groups));
        }
        for (const Value& result : group.items()) {
            _results.push_back(make<ResultData>(result));
        }
    }
}

} // namespace duzeva::game
