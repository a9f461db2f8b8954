/*
 * Creates all eight signals up front, so listeners can be added before `init` is called.
 */
#include "billing/PurchaseSignals.h"

namespace duzeva::billing {

// The list follows the order of the fields, because C++ initialises members in that order whatever
// the list says.
PurchaseSignals::PurchaseSignals()
    : _onInitialized(make<SlotSignal<>>()),
      _onPurchaseSuccess(make<SlotSignal<std::string>>()),
      _onPurchaseFailed(make<SlotSignal<std::string>>()),
      _onPurchaseUserCanceled(make<SlotSignal<std::string>>()),
      _onFetchDone(make<SlotSignal<UnavailableIds>>()),
      _onFetchFailed(make<SlotSignal<std::string>>()),
      _onConsume(make<SlotSignal<bool, std::string, std::optional<std::string>>>()),
      _onQpy(make<SlotSignal<bool, std::optional<std::string>>>()) {}

} // namespace duzeva::billing
