#pragma once

#include "core/net/IConnection.h"
#include "core/net/IConnectionConfig.h"
#include "core/net/SignatureGenerator.h"

#include <deque>

namespace duzeva::core {

/// The connection to a game server. A request that fails is sent again, with the same id and signature so that the
/// server can tell a repeat, until an answer parses. It never gives up: that is for its owner to decide.
class QuillConnection final : public IConnection {
public:
    explicit QuillConnection(Ref<IConnectionConfig> config);

    double currentServerTime() const override;
    ResponderSignal& onConnectionResponse() override { return _onConnectionResponse; }
    ResponderSignal& onConnectionResend() override { return _onConnectionResend; }
    ResponderSignal& onConnectionSend() override { return _onConnectionSend; }
    Ref<IConnectionLogger> logger() const override { return _logger; }

    Ref<IMessageResponder> sendRequestMessage(IRequestMessage* message) override;
    void setEnabled(bool value) override;
    void close() override;

    /// Aborts the current request, forgets the queue, and numbers requests from 0 again.
    void clearAndReset();

private:
    static constexpr int NO_TIMER = -1;

    Ref<IResponder> createResponder(IRequestMessage* message) const;
    void sendCurrentMessage();
    void sign(IResponder* responder);
    void sendResponder(IResponder* responder);
    void onResponse(IMessageResponder* responder);
    void onResponseError(IMessageResponder* responder);
    bool isWorthLogging(const IMessageResponder* responder) const;
    void resendAfter(int delayMs);
    void cancelResend();
    void resendResponderWeak();
    void updateServerTime(const IResponseMessage& response);

    Ref<IConnectionConfig> _config;
    Ref<IConnectionLogger> _logger;
    std::optional<SignatureGenerator> _signatureGenerator;

    /// Server time less the local clock, in milliseconds, as the first answer gave it.
    double _timeDifference = 0;
    /// Whether the first answer has come.
    bool _differenceSet = false;

    std::deque<Ref<IResponder>> _respondersBuffer;
    /// The request whose turn it is, also while it waits for a resend.
    Ref<IResponder> _currentResponder;
    /// The request that is on the wire.
    Ref<IResponder> _currentPendingResponder;
    int _resendTimerId = NO_TIMER;
    /// The id of the next request to start.
    int _lastMessageId = 0;
    bool _closed = false;
    bool _disabled = false;

    ResponderSignal _onConnectionResponse;
    ResponderSignal _onConnectionResend;
    ResponderSignal _onConnectionSend;
};

} // namespace duzeva::core
