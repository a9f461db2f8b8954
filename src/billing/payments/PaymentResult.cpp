/*
 * Writes a purchase's outcome as text and reads the code back out of such text. Both directions
 * share one wording: the prefix, the ", Code=" label and the comma after the name must stay the
 * same on both sides, or codeInText returns nothing.
 */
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

std::optional<PaymentResult::ResultCode> codeInText(std::string_view text) {
    constexpr std::string_view PREFIX = "PaymentsResult ";
    constexpr std::string_view CODE = ", Code=";
    if (!text.starts_with(PREFIX)) {
        return std::nullopt;
    }
    const std::size_t start = text.find(CODE);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(start + CODE.size());
    // From "PaymentsResult ProductId=gems, Code=UserCancelled, Error=" this leaves
    // "UserCancelled". With no comma after the name, find gives npos and substr takes the whole
    // rest.
    const std::string_view name = rest.substr(0, rest.find(','));
    // Relies on the enumerators running from 0 without gaps and on Unknown being the last.
    for (int code = 0; code <= static_cast<int>(PaymentResult::ResultCode::Unknown); ++code) {
        const auto candidate = static_cast<PaymentResult::ResultCode>(code);
        if (toString(candidate) == name) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace duzeva::billing
