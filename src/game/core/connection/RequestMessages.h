#pragma once

#include "core/net/IRequestMessage.h"

namespace duzeva::game {

/// The first request of the game connection.
class InitialDataMessage final : public core::IRequestMessage {
public:
    explicit InitialDataMessage(std::string clientType);

    Value variables() const override;
    std::string action() const override { return "api/init"; }
    std::string toString() const override;

private:
    std::string _clientType;
};

/// Asks for nothing, so that the server can hand over the results that it has waiting.
class PingMessage final : public core::IRequestMessage {
public:
    explicit PingMessage(const Value& variables = {});

    Value variables() const override { return _variables; }
    std::string action() const override { return "api/ping"; }
    std::string toString() const override;

private:
    Value _variables;
};

/// Asks for a list of content files: "init" before the login, and "core" after it.
class FilelistMessage final : public core::IRequestMessage {
public:
    FilelistMessage(std::string filelistType, std::string clientType, std::string applicationVersion,
                    std::optional<std::string> platform = {}, std::optional<std::string> languageCode = {},
                    std::optional<std::string> pid = {});

    Value variables() const override;
    std::string action() const override { return "api-filelist/" + _filelistType; }
    std::string toString() const override;
    /// The answer lists the files, each an object, and may name the servers that they lie on.
    void checkAnswerData(const Value& data) const override;

private:
    std::string _filelistType;
    std::string _clientType;
    std::string _applicationVersion;
    std::optional<std::string> _platform;
    std::optional<std::string> _languageCode;
    std::optional<std::string> _pid;
};

} // namespace duzeva::game
