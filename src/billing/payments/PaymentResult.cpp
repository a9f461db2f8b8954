#include "billing/payments/PaymentResult.h"

namespace duzeva::billing {

std::string_view toString(PaymentResult::ResultCode code) {
    using Code = PaymentResult::ResultCode;
    switch (code) {
    case Code::PaymentVerified:
        return "PaymentVerified";
    case Code::PaymentDeclined:
        return "PaymentDeclined";
    case Code::VerificationFailed:
        return "VerificationFailed";
    case Code::UserCancelled:
        return "UserCancelled";
    case Code::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case Code::BackendUnavailable:
        return "BackendUnavailable";
    case Code::ProductUnavailable:
        return "ProductUnavailable";
    case Code::AlreadyClaimed:
        return "AlreadyClaimed";
    case Code::Unknown:
        break;
    }
    return "Unknown";
}

std::string PaymentResult::toString() const {
    return "PaymentsResult ProductId=" + ProductId + ", Code=" + std::string(billing::toString(Code)) +
           ", Error=" + Error;
}

} // namespace duzeva::billing
