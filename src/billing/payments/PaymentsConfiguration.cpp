/*
 * Fills one configuration through chained calls and hands it out. Build returns the very object
 * the builder has been writing to, so further calls on that builder would change a configuration
 * already in use.
 */
#include "billing/payments/PaymentsConfiguration.h"

namespace duzeva::billing {

PaymentsConfiguration::Builder::Builder(std::string playerId, std::string consumablesApiUrl)
    : _configuration(make<PaymentsConfiguration>()) {
    _configuration->_playerId = std::move(playerId);
    _configuration->_consumablesApiUrl = std::move(consumablesApiUrl);
}

PaymentsConfiguration::Builder&
PaymentsConfiguration::Builder::UseHttpHeaders(std::map<std::string, std::string> headers) {
    _configuration->_headers = std::move(headers);
    return *this;
}

PaymentsConfiguration::Builder&
PaymentsConfiguration::Builder::AddProducts(const std::vector<ProductDefinition>& products) {
    // Repeated calls add up, whereas UseHttpHeaders replaces the earlier headers.
    _configuration->_products.insert(_configuration->_products.end(), products.begin(), products.end());
    return *this;
}

PaymentsConfiguration::Builder&
PaymentsConfiguration::Builder::WithHostGamingServices(std::optional<HostGamingServicesOptions> options) {
    // Even without options an engaged value is stored, so having called this is what counts as
    // asking.
    _configuration->_hostGamingServices = options.value_or(HostGamingServicesOptions{});
    return *this;
}

PaymentsConfiguration::Builder& PaymentsConfiguration::Builder::UseStore(Ref<IStore> store) {
    _configuration->_store = std::move(store);
    return *this;
}

Ref<PaymentsConfiguration> PaymentsConfiguration::Builder::Build() {
    // Read only here, so UseStore must come before Build; without a store the name stays empty.
    _configuration->_paymentSystem = _configuration->_store ? _configuration->_store->paymentSystemName() : "";
    return _configuration;
}

} // namespace duzeva::billing
