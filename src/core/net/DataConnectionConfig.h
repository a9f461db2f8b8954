#pragma once

#include "core/net/IConnectionConfig.h"

namespace duzeva::core {

/// The settings of a connection that needs no login: for file lists, and for the login itself.
class DataConnectionConfig final : public IConnectionConfig {
public:
    /// `checkAnswer`, when given, checks the data of every accepted answer, as `checkAnswerData` says.
    explicit DataConnectionConfig(std::string dataApiUrl, Ref<IConnectionLogger> logger = nullptr,
                                  AnswerCheck checkAnswer = {})
        : _dataApiUrl(std::move(dataApiUrl)),
          _logger(DummyLogger::unless(std::move(logger))),
          _checkAnswer(std::move(checkAnswer)) {}

    const std::string& apiUrl() const override { return _dataApiUrl; }
    Ref<IConnectionLogger> logger() const override { return _logger; }
    bool requestPost() const override { return true; }
    int resendMessageDelay() const override { return DEFAULT_RESEND_DELAY_MS; }
    int resendMessageMaxDelay() const override { return DEFAULT_RESEND_MAX_DELAY_MS; }
    std::optional<std::string> token() const override { return std::nullopt; }
    std::optional<std::string> playerId() const override { return std::nullopt; }
    std::optional<std::string> clientVersion() const override { return std::nullopt; }
    bool useAuthentication() const override { return false; }
    int logErrorAfterResendCountReachValue() const override { return 0; }
    void checkAnswerData(const Value& data) const override {
        if (_checkAnswer) {
            _checkAnswer(data);
        }
    }

private:
    std::string _dataApiUrl;
    Ref<IConnectionLogger> _logger;
    AnswerCheck _checkAnswer;
};

} // namespace duzeva::core
