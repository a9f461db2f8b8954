#pragma once

#include "core/net/ErrorMessage.h"
#include "core/net/IResponseMessage.h"

namespace duzeva::core {

/// Parses the JSON envelope that wraps every server answer: an object that says whether the request was accepted, all
/// of whose other fields are optional.
class ResponseMessage final : public IResponseMessage {
public:
    /// Throws `JsonException` when the text is not JSON, or is no object, or lacks the flag "ok", or one of the other
    /// fields of the envelope has a type that it cannot have ("error" an object, "time" a number or text, "flags" a
    /// list, "_debug" text; null for any). The request, which may be null, goes into the error part.
    explicit ResponseMessage(std::string rawResponseData, const Ref<IRequestMessage>& request = nullptr);

    bool isOk() const override { return _isOk; }
    Ref<ErrorMessage> error() const override { return _error; }
    double time() const override { return _time; }
    const Value& data() const override { return _source["data"]; }
    const std::string& rawResponseData() const override { return _rawResponseData; }

    /// Throws `JsonException` unless `source` is an object with the flag "ok" whose other envelope fields have the
    /// types that they may have.
    static void requireEnvelope(const Value& source);

    /// The whole envelope.
    const Value& source() const { return _source; }
    /// These two mean nothing to the client.
    const Value& flags() const { return _source["flags"]; }
    std::optional<std::string> debug() const;

private:
    std::string _rawResponseData;
    Value _source;
    bool _isOk = false;
    Ref<ErrorMessage> _error;
    double _time = -1;
};

} // namespace duzeva::core
