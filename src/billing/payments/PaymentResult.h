#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duzeva::billing {

/// How one purchase ended.
struct PaymentResult {
    enum class ResultCode {
        /// The payments backend verified the purchase.
        PaymentVerified = 0,
        PaymentDeclined = 1,
        /// The backend refused the store's proof of payment.
        VerificationFailed = 2,
        UserCancelled = 3,
        /// The store is not ready.
        PurchasingUnavailable = 4,
        /// The backend could not be reached; the purchase is kept and checked again at the next start.
        BackendUnavailable = 5,
        ProductUnavailable = 6,
        /// The backend has granted this purchase before.
        AlreadyClaimed = 7,
        Unknown = 8,
    };

    std::string ProductId;
    ResultCode Code = ResultCode::Unknown;
    std::string Error;

    bool IsSuccess() const { return Code == ResultCode::PaymentVerified; }
    bool IsCanceled() const { return Code == ResultCode::UserCancelled; }

    /// "PaymentsResult ProductId=..., Code=..., Error=...".
    std::string toString() const;
};

std::string_view toString(PaymentResult::ResultCode code);

/// The code that a result's text form names, as the purchase layer passes its failures on; none for another text.
std::optional<PaymentResult::ResultCode> codeInText(std::string_view text);

} // namespace duzeva::billing
