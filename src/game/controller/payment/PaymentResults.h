#pragma once

#include "core/net/IRequestMessage.h"
#include "game/controller/results/ResponseData.h"

#include <optional>
#include <vector>

namespace duzeva::game {

class ResultRoutes;

/// The server's word on a purchase for real money: whether the store's receipt was verified, and which package it
/// bought.
class PaymentResponseResult final : public ResponseData {
public:
    /// Throws when the payment names no package at all.
    PaymentResponseResult(bool success, Value data, Value errorData);

    bool verified() const { return _verified; }
    /// None when the package's uid is not of the expected form.
    const std::optional<std::string>& packageId() const { return _packageId; }
    /// The order's "order_pcg_id", which names one grant.
    const std::string& orderId() const { return _orderId; }

    std::string toString() const override;

private:
    bool _verified = false;
    std::optional<std::string> _packageId;
    std::string _orderId;
};

/// Asks the server for packages that the client has not loaded.
class FetchOrderPackageData final : public core::IRequestMessage {
public:
    /// The action within the package module, and the key of its answer.
    static constexpr const char* ACTION = "fetch";

    explicit FetchOrderPackageData(std::vector<std::string> packages) : _packages(std::move(packages)) {}

    Value variables() const override;
    std::string action() const override { return "api/data"; }
    std::string toString() const override;

private:
    std::vector<std::string> _packages;
};

/// Routes the payments of the player's results.
void registerPaymentResults(ResultRoutes& routes);

} // namespace duzeva::game
