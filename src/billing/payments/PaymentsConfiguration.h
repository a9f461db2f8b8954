#pragma once

#include "billing/payments/Store.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::billing {

/// Options for starting the host's online services before the store. We have none to give: their presence alone
/// asks for the start.
struct HostGamingServicesOptions {};

/// Everything that a `Payments` object needs: who buys, where the backend is, which products, and the store.
class PaymentsConfiguration final : public Object {
public:
    /// Builds a configuration step by step: `Builder(player, url).AddProducts(...).Build()`.
    class Builder {
    public:
        Builder(std::string playerId, std::string consumablesApiUrl);

        /// Sent with every request to the payments backend.
        Builder& UseHttpHeaders(std::map<std::string, std::string> headers);
        Builder& AddProducts(const std::vector<ProductDefinition>& products);
        Builder& WithHostGamingServices(std::optional<HostGamingServicesOptions> options = std::nullopt);
        /// Null for a device without a store: then the store never starts.
        Builder& UseStore(Ref<IStore> store);
        /// Takes the payment system from the store that it runs on.
        Ref<PaymentsConfiguration> Build();

    private:
        Ref<PaymentsConfiguration> _configuration;
    };

    const std::string& playerId() const { return _playerId; }
    const std::string& consumablesApiUrl() const { return _consumablesApiUrl; }
    const std::map<std::string, std::string>& headers() const { return _headers; }
    const std::vector<ProductDefinition>& products() const { return _products; }
    const std::optional<HostGamingServicesOptions>& hostGamingServices() const { return _hostGamingServices; }
    const Ref<IStore>& store() const { return _store; }
    const std::string& paymentSystem() const { return _paymentSystem; }
    /// In seconds, for each request to the backend.
    double requestTimeout() const { return _requestTimeout; }

private:
    std::string _playerId;
    std::string _consumablesApiUrl;
    std::map<std::string, std::string> _headers;
    std::vector<ProductDefinition> _products;
    std::optional<HostGamingServicesOptions> _hostGamingServices;
    Ref<IStore> _store;
    std::string _paymentSystem;
    double _requestTimeout = 10;
};

} // namespace duzeva::billing
