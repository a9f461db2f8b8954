#pragma once

#include "core/net/IConnectionConfig.h"

namespace duzeva::core {

/// The settings of a connection that needs no login: for file lists, and for the login itself.
class DataConnectionConfig final : public IConnectionConfig {
public:
    explicit DataConnectionConfig(std::string dataApiUrl, Ref<IConnectionLogger> logger = nullptr)
        : _dataApiUrl(std::move(dataApiUrl)), _logger(DummyLogger::unless(std::move(logger))) {}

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

private:
    std::string _dataApiUrl;
    Ref<IConnectionLogger> _logger;
};

} // namespace duzeva::core
