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

ResponseResults::ResponseResults(const core::IResponseMessage& response) {
    const Value& data = response.data();
    if (data.isNull()) {
        const std::string message = fmt::format("No data in response message! {}, responseRaw:{}",
                                                response.getClass().path(), response.rawResponseData());
        throw core::ThrownError(
            make<ConnectionServiceError>(message, ConnectionServiceErrorCodes::NO_DATA_IN_RESPONSE_MESSAGE));
    }
    if (data.isList()) {
        return;
    }
    _id = ReflectUtil::getStringField(data, ID, false);
    _done = ReflectUtil::getBoolField(data, DONE, false);
    parseResults(ReflectUtil::getArrayField(data, RESULTS, false));
    _error = ReflectUtil::getDynamicField(data, ERROR, false);
}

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
