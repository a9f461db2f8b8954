/*
 * Turns the outcomes of an attached payment service into `onQpy`: a verified purchase gives true
 * without a message and goes on to doConsumePurchase, while an error response or a connection
 * error gives false with a text. attachQPYService registers the three handlers and dispose removes
 * the same three, so the two lists must stay in step. The handlers log through one logger that all
 * instances share.
 */
#include "billing/IapQPYBase.h"

#include "billing/qpy/QPYService.h"

#include <stdexcept>

namespace duzeva::billing {

// Returns a reference to the static itself, so assigning to the result replaces the logger for
// every layer at once.
Ref<ILogger>& IapQPYBase::logger() {
    static Ref<ILogger> current = make<TraceLogger>("IapQPYBase");
    return current;
}

IapQPYBase::IapQPYBase(std::string qpyApiUrl, const QPYPaymentSystem* qpyPaymentSystem)
    : _qpyApiUrl(std::move(qpyApiUrl)), _qpyPaymentSystem(qpyPaymentSystem) {}

// The service must not be null, as its signals are used at once. Call dispose before attaching
// another, since only the latest service is remembered.
void IapQPYBase::attachQPYService(Ref<QPYService> service) {
    _qpyService = std::move(service);
    _qpyService->onQPYPurchaseVerified.add(bound(this, &IapQPYBase::onQPYPurchaseVerified));
    _qpyService->onQPYErrorResponse.add(bound(this, &IapQPYBase::onQPYErrorResponse));
    _qpyService->onQPYConnectionError.add(bound(this, &IapQPYBase::onQPYConnectionError));
}

void IapQPYBase::onQPYPurchaseVerified(Object* storeProductInfo, Object* transactionData) {
    logger()->debug("onQPYPurchaseVerified");
    // Listeners hear of the success before the purchase is consumed, so they have heard it even if
    // doConsumePurchase throws.
    onQpy().dispatch(true, std::nullopt);
    doConsumePurchase(storeProductInfo, transactionData);
}

void IapQPYBase::doConsumePurchase(Object*, Object*) {
    throw std::logic_error("Override this!");
}

void IapQPYBase::onQPYErrorResponse(Response* response) {
    logger()->debug("onQPYErrorResponse {0}", std::vector<Value>{response->toString()});
    // A response that carries no error is still reported as a failure, with the message of a
    // default ResponseError.
    dispatchQPYErrorEvent(response->error().value_or(ResponseError{}));
}

void IapQPYBase::dispatchQPYErrorEvent(const ResponseError& error) {
    logger()->debug("dispatchQPYErrorEvent " + error.toString());
    onQpy().dispatch(false, error.message);
}

void IapQPYBase::onQPYConnectionError(MessageResponder* responder) {
    logger()->debug("onQPYConnectionError " + responder->toString());
    dispatchQPYConnectionErrorEvent(responder->error);
}

void IapQPYBase::dispatchQPYConnectionErrorEvent(const std::string& error) {
    logger()->debug("dispatchQPYConnectionErrorEvent " + error);
    onQpy().dispatch(false, error);
}

void IapQPYBase::dispose() {
    // Nothing was attached, or an earlier call has already cleared the reference, so calling
    // dispose twice does no harm.
    if (!_qpyService) {
        return;
    }
    // The handlers go first, so nothing that the service might raise while it is being disposed
    // reaches `onQpy`.
    _qpyService->onQPYPurchaseVerified.remove(bound(this, &IapQPYBase::onQPYPurchaseVerified));
    _qpyService->onQPYErrorResponse.remove(bound(this, &IapQPYBase::onQPYErrorResponse));
    _qpyService->onQPYConnectionError.remove(bound(this, &IapQPYBase::onQPYConnectionError));
    _qpyService->dispose();
    _qpyService = nullptr;
}

} // namespace duzeva::billing
