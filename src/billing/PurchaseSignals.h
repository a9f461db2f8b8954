/*
 * Implements the signal accessors once, so that a purchase layer gets them by inheriting. Because
 * the dispatcher is a virtual base, a layer can derive from both this class and
 * IInAppPurchaseService and still hold a single dispatcher, whose accessors are the ones here.
 */
#pragma once

#include "billing/IInAppPurchaseService.h"

namespace duzeva::billing {

/// Holds the eight signals of a purchase layer, made in the order in which the layers declare them.
class PurchaseSignals : public virtual IInAppPurchaseServiceDispatcher {
public:
    PurchaseSignals();

    // The accessors dereference without a null check, relying on the constructor having filled
    // every field. The references are valid only while this object keeps the signals alive.
    SlotSignal<>& onInitializedSignal() override { return *_onInitialized; }
    SlotSignal<UnavailableIds>& onFetchDoneSignal() override { return *_onFetchDone; }
    SlotSignal<std::string>& onFetchFailedSignal() override { return *_onFetchFailed; }
    SlotSignal<std::string>& onPurchaseSuccessSignal() override { return *_onPurchaseSuccess; }
    SlotSignal<std::string>& onPurchaseUserCanceledSignal() override { return *_onPurchaseUserCanceled; }
    SlotSignal<std::string>& onPurchaseFailedSignal() override { return *_onPurchaseFailed; }
    SlotSignal<bool, std::string, std::optional<std::string>>& onConsumeSignal() override { return *_onConsume; }
    SlotSignal<bool, std::optional<std::string>>& onQpy() override { return *_onQpy; }

private:
    Ref<SlotSignal<>> _onInitialized;
    // This field, the next two and `_onFetchFailed` have the same type, so the compiler would not
    // notice if two of them were swapped.
    Ref<SlotSignal<std::string>> _onPurchaseSuccess;
    Ref<SlotSignal<std::string>> _onPurchaseFailed;
    Ref<SlotSignal<std::string>> _onPurchaseUserCanceled;
    Ref<SlotSignal<UnavailableIds>> _onFetchDone;
    Ref<SlotSignal<std::string>> _onFetchFailed;
    Ref<SlotSignal<bool, std::string, std::optional<std::string>>> _onConsume;
    Ref<SlotSignal<bool, std::optional<std::string>>> _onQpy;
};

} // namespace duzeva::billing
