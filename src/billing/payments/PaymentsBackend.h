#pragma once

#include "runtime/Object.h"

#include <functional>
#include <map>
#include <string>

namespace duzeva::billing {

/// What the payments backend says of a purchase.
struct BackendAnswer {
    enum class Status {
        Accepted,
        /// The purchase was granted before, in an earlier run or on another device.
        AlreadyClaimed,
        Refused,
        /// No answer came, or none that parses: the backend may still know nothing.
        Unreachable,
    };

    Status status = Status::Unreachable;
    std::string error;
};

/// One purchase as the backend hears of it.
struct BackendPurchase {
    std::string playerId;
    std::string paymentSystem;
    std::string productId;
    std::string referenceId;
    /// Empty before the store has taken the payment.
    std::string transactionId;
    std::string receipt;
};

/// The payments backend: it learns of a purchase before the store takes the money, and checks the store's proof
/// afterwards, upon which the game server grants the goods.
class IPaymentsBackend : public virtual Object {
public:
    using Handler = std::function<void(const BackendAnswer&)>;

    /// The handler is called once, from a later frame.
    virtual void create(const BackendPurchase& purchase, Handler handler) = 0;
    virtual void verify(const BackendPurchase& purchase, Handler handler) = 0;
};

/// Speaks to the payments backend over HTTPS: a JSON object posted to "create" or "verify" below its address, and
/// {"status": true} or {"status": false, "error": {"code", "message"}} back.
class HttpPaymentsBackend final : public IPaymentsBackend {
public:
    static constexpr const char* ALREADY_CLAIMED = "already_claimed";
    /// Sends after the first, when no answer came or none that parses.
    static constexpr int RESENDS = 3;
    static constexpr int RESEND_DELAY_MS = 2000;

    HttpPaymentsBackend(std::string apiUrl, std::map<std::string, std::string> headers, double timeoutSeconds);

    void create(const BackendPurchase& purchase, Handler handler) override;
    void verify(const BackendPurchase& purchase, Handler handler) override;

    /// Reads one answer's body.
    static BackendAnswer parseAnswer(const std::string& body);

private:
    void post(const std::string& action, const BackendPurchase& purchase, Handler handler, int resendsLeft = RESENDS);

    std::string _apiUrl;
    std::map<std::string, std::string> _headers;
    double _timeoutSeconds;
};

} // namespace duzeva::billing
