#pragma once

#include "core/net/IResponseMessage.h"

#include <vector>

namespace duzeva::game {

/// What one server module has to say about a request.
class ResultData final : public virtual Object {
public:
    static constexpr const char* MODULE_FIELD_NAME = "module";
    static constexpr const char* DATA_FIELD_NAME = "data";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* ERROR_MSG = "errorMsg";
    static constexpr const char* ERROR_MSG_PARAMS = "errorMsgParams";

    explicit ResultData(const Value& result);

    /// One of `ModuleName`; empty when the server named none.
    std::string module;
    Value data;
    bool success;
    std::optional<std::string> errorMessage;
    Value errorMessageParams;
};

/// The payload of an accepted answer of the game server, as one flat list of results.
class ResponseResults final : public virtual Object {
public:
    static constexpr const char* ID = "id";
    static constexpr const char* DONE = "done";
    static constexpr const char* RESULTS = "results";
    static constexpr const char* ERROR = "error";

    /// Throws when the answer has no data, or its results are not lists in a list.
    explicit ResponseResults(const core::IResponseMessage& response);

    /// Throws unless `data` is the payload of an accepted answer of the game server: a list, or an object whose
    /// fields, and those of its results, have types that their readers take. Any of them may be missing.
    static void checkData(const Value& data);

    /// In the server's order.
    const std::vector<Ref<ResultData>>& resultData() const { return _results; }
    /// Whether the server finished the request. Only then do the results count.
    bool done() const { return _done; }

    /// These two mean nothing to the client.
    const std::optional<std::string>& id() const { return _id; }
    const Value& error() const { return _error; }

private:
    void parseResults(const Value& groups);

    std::optional<std::string> _id;
    bool _done = false;
    std::vector<Ref<ResultData>> _results;
    Value _error;
};

} // namespace duzeva::game
