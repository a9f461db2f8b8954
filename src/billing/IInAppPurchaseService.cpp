/*
 * Defines the three store constants and the lookups that hand out their addresses, never copies.
 */
#include "billing/IInAppPurchaseService.h"

namespace duzeva::billing {

const QPYPaymentSystem QPYPaymentSystem::IOS("IOS");
const QPYPaymentSystem QPYPaymentSystem::GOOGLE("GP");
const QPYPaymentSystem QPYPaymentSystem::SAMSUNG("SG");

const std::vector<const QPYPaymentSystem*>& QPYPaymentSystem::values() {
    static const std::vector<const QPYPaymentSystem*> all{&IOS, &GOOGLE, &SAMSUNG};
    return all;
}

// The match is exact and case-sensitive: "google" gives the store named "GP", while "Google" or
// "GP" gives null.
const QPYPaymentSystem* QPYPaymentSystem::forPlatform(std::string_view platformKey) {
    if (platformKey == "google") {
        return &GOOGLE;
    }
    if (platformKey == "ios") {
        return &IOS;
    }
    if (platformKey == "samsung") {
        return &SAMSUNG;
    }
    return nullptr;
}

} // namespace duzeva::billing
