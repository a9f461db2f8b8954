#pragma once

#include "game/model/native/IANEAppsFlyer.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// Starts the attribution service, and keeps its answers for whoever asks, before or after they come.
class HostAppsFlyer final : public game::IANEAppsFlyer {
public:
    using DataCallback = Callback<const std::optional<std::string>&>;

    explicit HostAppsFlyer(IAttributionSdk* sdk);

    void init(const std::string& userId) override;
    void sendTracking() override {}
    std::optional<std::string> getAppsFlyerUID() const override { return _sdk->attributionId(); }
    void getConversionData(DataCallback callback) override { _conversion.ask(callback); }
    /// After a plain install no answer comes.
    void getRetargetingData(DataCallback callback) override { _retargeting.ask(callback); }

    // The service's reports, as the root component passes them on. They do nothing without a bridge.

    static void onConversionDataSuccess(const std::string& data);
    static void onConversionDataFail(const std::string& error);
    static void onAppOpenAttribution(const std::string& data);
    static void onAppOpenAttributionFailure(const std::string&) {}
    static void didFinishValidateReceipt(const std::string&) {}
    static void didFinishValidateReceiptWithError(const std::string&) {}
    static void onInviteLinkGenerated(const std::string&) {}
    static void onOpenStoreLinkGenerated(const std::string&) {}

private:
    /// A text that arrives in its own time, and the last caller who is waiting for it.
    struct AwaitedData {
        void ask(const DataCallback& callback);
        void deliver(const std::optional<std::string>& answer);

        std::optional<std::string> data;
        DataCallback waiting;
    };

    static inline Weak<HostAppsFlyer> _instance;

    Ref<IAttributionSdk> _sdk;
    AwaitedData _conversion;
    AwaitedData _retargeting;
};

} // namespace duzeva::platform
