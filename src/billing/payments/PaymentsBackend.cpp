#include "billing/payments/PaymentsBackend.h"

#include "core/time/TimeUtils.h"
#include "host/Http.h"
#include "runtime/Json.h"

namespace duzeva::billing {

HttpPaymentsBackend::HttpPaymentsBackend(std::string apiUrl, std::map<std::string, std::string> headers,
                                         double timeoutSeconds)
    : _apiUrl(std::move(apiUrl)), _headers(std::move(headers)), _timeoutSeconds(timeoutSeconds) {
    if (!_apiUrl.empty() && _apiUrl.back() != '/') {
        _apiUrl += '/';
    }
}

void HttpPaymentsBackend::create(const BackendPurchase& purchase, Handler handler) {
    post("create", purchase, std::move(handler));
}

void HttpPaymentsBackend::verify(const BackendPurchase& purchase, Handler handler) {
    post("verify", purchase, std::move(handler));
}

void HttpPaymentsBackend::post(const std::string& action, const BackendPurchase& purchase, Handler handler,
                               int resendsLeft) {
    const Value body = Value::map({{"player_id", purchase.playerId},
                                   {"payment_system", purchase.paymentSystem},
                                   {"product_id", purchase.productId},
                                   {"reference_id", purchase.referenceId},
                                   {"transaction_id", purchase.transactionId},
                                   {"receipt", purchase.receipt}});
    auto request = host::HttpRequest::post(_apiUrl + action, toJson(body));
    request.timeoutSeconds = _timeoutSeconds;
    request.setHeader("Content-Type", "application/json");
    for (const auto& [name, value] : _headers) {
        request.setHeader(name, value);
    }
    // A refusal comes with an error status too, so both ways read the body. The backend answers a resend as it
    // answered the first, so one whose answer was lost is simply sent again.
    const Weak<HttpPaymentsBackend> self = this;
    const auto answer = [self, action, purchase, handler, resendsLeft](const host::HttpResponse& response) {
        BackendAnswer parsed = parseAnswer(response.text());
        const Ref<HttpPaymentsBackend> backend = self.lock();
        if (parsed.status != BackendAnswer::Status::Unreachable || resendsLeft <= 0 || !backend) {
            handler(parsed);
            return;
        }
        core::TimeUtils::setTimeout(bound(backend.get(),
                                          [self, action, purchase, handler, resendsLeft] {
                                              if (const Ref<HttpPaymentsBackend> again = self.lock()) {
                                                  again->post(action, purchase, handler, resendsLeft - 1);
                                              }
                                          }),
                                    RESEND_DELAY_MS);
    };
    host::http().send(std::move(request), answer, answer);
}

BackendAnswer HttpPaymentsBackend::parseAnswer(const std::string& body) {
    const BackendAnswer unreadable{BackendAnswer::Status::Unreachable, "The payments backend sent no answer."};
    Value answer;
    try {
        answer = parseJson(body);
    } catch (const std::exception&) {
        return unreadable;
    }
    // Only a flag says yes or no. Anything else there, or an error that is no object, comes from something on the
    // way rather than from the backend, which may well have granted the purchase: so it is asked again.
    if (!answer.isMap() || !answer["status"].isBool()) {
        return unreadable;
    }
    if (answer["status"].asBool()) {
        return {BackendAnswer::Status::Accepted, {}};
    }
    const Value& error = answer["error"];
    if (!error.isNull() && !error.isMap()) {
        return unreadable;
    }
    const std::string code = error["code"].isNull() ? "0" : error["code"].toText();
    const std::string message = error["message"].isText() ? error["message"].asText() : "";
    const bool claimed = error["code"].isText() && error["code"].asText() == ALREADY_CLAIMED;
    return {claimed ? BackendAnswer::Status::AlreadyClaimed : BackendAnswer::Status::Refused,
            message.empty() ? "Refused with code " + code : message};
}

} // namespace duzeva::billing
