#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::platform {

/// What the attribution service reports.
class IAttributionListener : public virtual Object {
public:
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void DidFinishValidateReceipt(const std::string& validateResult) = 0;
    virtual void DidFinishValidateReceiptWithError(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& validateResult) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
    virtual void OnInviteLinkGenerated(const std::string& link) = 0;
    virtual void OnOpenStoreLinkGenerated(const std::string& link) = 0;
};

/// Names the listener that the attribution service is started with: the entry component, once there is one.
struct AppsFlyerTrackerCallbacks {
    static inline Weak<IAttributionListener> receiver;
};

} // namespace duzeva::platform
