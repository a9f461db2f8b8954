/*
 * Gives each start failure its enumerator's name as text, and falls back to "Unknown" for a number
 * outside the enum.
 */
#include "billing/payments/Store.h"

namespace duzeva::billing {

std::string_view toString(StoreInitFailure failure) {
    switch (failure) {
    case StoreInitFailure::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

} // namespace duzeva::billing
