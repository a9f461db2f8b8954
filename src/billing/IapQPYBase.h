#pragma once

#include "billing/ILogger.h"
#include "billing/PurchaseSignals.h"

namespace duzeva::billing {

class MessageResponder;
class QPYService;
class Response;
struct ResponseError;

/// The base of the purchase layers that carry the older payment-service route: its signals, its settings, and the
/// hookup that turns the payment service's outcomes into `onQpy`.
class IapQPYBase : public PurchaseSignals {
public:
    /// The logger of every purchase layer; a console logger until the platform puts the game's in its place.
    static Ref<ILogger>& logger();

    IapQPYBase(std::string qpyApiUrl, const QPYPaymentSystem* qpyPaymentSystem);

    virtual void onQPYPurchaseVerified(Object* storeProductInfo, Object* transactionData);
    /// A layer that attaches a payment service must give this its own meaning.
    virtual void doConsumePurchase(Object* storeProductInfo, Object* transactionData);
    virtual void onQPYErrorResponse(Response* response);
    virtual void onQPYConnectionError(MessageResponder* responder);
    virtual void dispatchQPYErrorEvent(const ResponseError& error);
    virtual void dispatchQPYConnectionErrorEvent(const std::string& error);
    /// Lets go of an attached payment service.
    virtual void dispose();

    const std::string& qpyApiUrl() const { return _qpyApiUrl; }
    const QPYPaymentSystem* qpyPaymentSystem() const { return _qpyPaymentSystem; }

protected:
    /// Listens to the payment service from now on.
    void attachQPYService(Ref<QPYService> service);

private:
    Ref<QPYService> _qpyService;
    std::string _qpyApiUrl;
    const QPYPaymentSystem* _qpyPaymentSystem;
};

/// The purchase layer of a build without a store: it offers nothing, and no purchase ever ends.
class DummyIAPService final : public IapQPYBase, public IInAppPurchaseService {
public:
    DummyIAPService(std::string qpyApiUrl = {}, const QPYPaymentSystem* qpyPaymentSystem = nullptr)
        : IapQPYBase(std::move(qpyApiUrl), qpyPaymentSystem) {}

    void init() override { onInitializedSignal().dispatch(); }
    void dispose() override { IapQPYBase::dispose(); }
    bool isInitialized() const override { return false; }
    void setUserData(IUserData*) override {}
    bool needFetch() const override { return false; }
    bool makePurchase(const std::string&, const std::string&) override { return true; }
    void fetch(const std::vector<std::string>&) override {}
    Ref<IProductInfo> getProductInfo(const std::string&) const override { return nullptr; }
    void restorePurchases() override {}
    void restoreAllPurchases() override {}
    void confirmPendingProduct(const std::string&) override {}
    bool haveToConfirmManually() const override { return false; }
};

} // namespace duzeva::billing
