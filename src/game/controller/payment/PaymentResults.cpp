/*
 * Takes the server's word on a real-money purchase and turns it into goods, at most once for each
 * order. PaymentResponseResult reads the order id and derives the package id from it, and
 * ResponsePaymentCommand then looks the package up in the purchase service or, failing that,
 * requests it with FetchOrderPackageData. Both ways meet in process(), which claims the order
 * before it shows or grants anything. The purchase service holds the record of taken orders, which
 * outlives the single command and so stops repeated grants.
 */
#include "game/controller/payment/PaymentResults.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/net/IResponseMessage.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/Product.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/BoughtPackageReceivedDialogDTO.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

// Both errors of the constructor below go to this one logger, which is named by a fixed string.
Ref<core::ILogger> paymentLogger() {
    return core::Logger::getLogger("duzeva.game.controller.response.payment.PaymentResponseResult");
}

} // namespace

PaymentResponseResult::PaymentResponseResult(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)) {
    const Value& payment = this->data();
    _verified = ReflectUtil::getBoolField(payment, "verified");
    // Without the order id a grant can be neither matched to a package nor recognised when it is
    // repeated, so the constructor throws and no response object comes into being.
    if (!ReflectUtil::hasField(payment, "order_pcg_id")) {
        paymentLogger()->error("Missing field order_pcg_id in data {0}", {toString()});
        throw Exception("Data error " + toString());
    }
    const std::string uid = ReflectUtil::getTextField(payment, "order_pcg_id");
    _orderId = uid;
    // An id that cannot be parsed is only logged. The object is still built, with its order id set
    // and its package id empty, and execute() stops at that empty value.
    try {
        _packageId = OrderPackageData::getPackId(uid);
    } catch (const std::exception& error) {
        paymentLogger()->error("Invalid data {0}", {toJson(payment)}, core::AbstractError::fromException(error));
    }
}

std::string PaymentResponseResult::toString() const {
    return "[PaymentResponseResult data:'" + toJson(data()) + "']";
}

// The package ids travel as one comma-separated string: the ids a and b are sent as "a,b".
Value FetchOrderPackageData::variables() const {
    return Value::map(
        {{"data", fmt::format("{}/{}", ModuleName::ORDER_PACKAGE, ACTION)}, {"packages", text::join(_packages, ",")}});
}

std::string FetchOrderPackageData::toString() const {
    return "[FetchOrderPackageData packages:" + text::join(_packages, ",") + "]";
}

namespace {

/// Delivers a package that the player bought for real money, once the server has verified the purchase: fetched
/// from the server when the client does not hold it, shown, and granted product by product.
class ResponsePaymentCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponsePaymentCommand>& c) {
        c.path("duzeva.game.controller.response.payment.ResponsePaymentCommand")
            .inject(&ResponsePaymentCommand::_response)
            .inject(&ResponsePaymentCommand::_guiService)
            .inject(&ResponsePaymentCommand::_purchaseService)
            .inject(&ResponsePaymentCommand::_materialsModel)
            .inject(&ResponsePaymentCommand::_storageModel)
            .inject(&ResponsePaymentCommand::_playerModel)
            .inject(&ResponsePaymentCommand::_subscriptionsModel)
            .inject(&ResponsePaymentCommand::_connectionService)
            .inject(&ResponsePaymentCommand::_context);
    }

    void execute() override {
        // An unverified purchase is announced as failed and leaves the order untaken, so a later
        // verified answer for the same order can still deliver.
        if (!_response->verified()) {
            const auto failure = make<PurchaseServiceEvent>(PurchaseServiceEvent::PURCHASE_FAILED, false);
            failure->errorMessage = "Purchase could not be verified.";
            _context->dispatch(failure);
            return;
        }
        // The server tells of a grant again while the client has not confirmed it; its goods come once.
        if (_purchaseService->isOrderTaken(_response->orderId())) {
            return;
        }
        const auto& packageId = _response->packageId();
        // Empty when the constructor could not derive a package from the order id.
        if (!packageId) {
            logger()->error("Verified payment without a package! {0}", {_response->toString()});
            return;
        }
        // A package that the client already holds is delivered at once, with no request.
        if (const auto package = _purchaseService->getPackage(*packageId)) {
            process(package);
            return;
        }
        // The answer comes after execute() has returned, so the command is detained until then.
        // The handler undoes this with release().
        _context->detain(this);
        _connectionService->sendRequestMessage(make<FetchOrderPackageData>(std::vector{*packageId}))
            ->onResponse()
            .addOnce(bound(this, &ResponsePaymentCommand::onFetchOrderPackageDataResponse));
    }

private:
    Ref<core::ILogger> logger() const { return core::Logger::getLogger(getClass()); }

    void onFetchOrderPackageDataResponse(RequestMessageResponder* responder) {
        // Released ahead of the checks, so that each early return below leaves the command
        // released too.
        _context->release(this);
        if (!responder->success() || !responder->response() || !responder->response()->isOk() ||
            !responder->results()) {
            return;
        }
        // The optional can be read without a test, because execute() sends the request only after
        // it has found a package id.
        const std::string& packageId = *_response->packageId();
        // The answer may hold results of other modules, so the loop looks for the package by its
        // path: module ORDER_PACKAGE, then the action's name, then the package id. The first match
        // is delivered and ends the search. With no match the order stays untaken.
        for (const auto& result : responder->results()->resultData()) {
            if (result->module != ModuleName::ORDER_PACKAGE) {
                continue;
            }
            const Value fetched = ReflectUtil::getObjectField(result->data, FetchOrderPackageData::ACTION, false);
            if (fetched.isNull()) {
                continue;
            }
            const Value package = ReflectUtil::getObjectField(fetched, packageId);
            if (package.isNull()) {
                continue;
            }
            process(make<OrderPackageData>(package));
            return;
        }
    }

    // The order counts as taken only here, as its goods are given: a grant whose package could not be fetched is
    // taken up again when the server tells of it next. Two of its grants fetched at once give their goods once.
    void process(OrderPackageData* package) {
        // This call both tests and records the order, so it is the one that decides. The earlier
        // isOrderTaken() only saves the lookup and the request, and two grants that are both
        // waiting for an answer have both passed it.
        if (!_purchaseService->takeOrder(_response->orderId())) {
            return;
        }
        _purchaseService->markDelivered(package);
        showDialog(package);
        for (const auto& product : package->getProducts()) {
            processProduct(*product);
        }
        // The player may have no offer, or one for other packages. Only an offer that contains the
        // delivered package is marked as bought.
        const auto offer = _playerModel->packagesOffer();
        if (offer && offer->hasPackage(package->id())) {
            offer->setIsBought(true);
        }
    }

    void showDialog(OrderPackageData* package) {
        // Some packages are delivered without a dialog. Their products are granted all the same,
        // since process() goes on after this return.
        if (!BoughtPackageReceivedDialogDTO::isShownFor(*package)) {
            return;
        }
        _guiService->showNewDialog(DialogId::BOUGHT_PACKAGE_RECEIVED, make<BoughtPackageReceivedDialogDTO>(package));
    }

    // Sends one product to the model that keeps its type. An unknown type is logged and skipped,
    // and the package's other products are still granted.
    void processProduct(const Product& product) {
        const std::string& type = product.objectTypeId();
        if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::LOCOMOTIVE ||
            type == ObjectType::WAGON) {
            _storageModel->addItem(ObjectType::PLAYER, type, product.objectDefId(), product.amount(), product.amount());
        } else if (type == ObjectType::EXTENSION) {
            // The server applies it.
        } else if (type == ObjectType::MATERIAL) {
            _materialsModel->addMaterial(ObjectType::PLAYER, product.objectDefId(), product.amount());
        } else if (type == ObjectType::SUBSCRIPTION) {
            // A subscription is added by its id alone; the product's amount is not used.
            _subscriptionsModel->addSubscription(product.objectDefId());
        } else {
            logger()->warn("Unknown product definition: {0}", {product.toString()});
        }
    }

    Ref<PaymentResponseResult> _response;
    Ref<IGUIService> _guiService;
    Ref<IPurchaseService> _purchaseService;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IStorageModel> _storageModel;
    Ref<IPlayerModel> _playerModel;
    Ref<ISubscriptionsModel> _subscriptionsModel;
    Ref<IConnectionService> _connectionService;
    Ref<core::IApplicationContext> _context;
};

} // namespace

void registerPaymentResults(ResultRoutes& routes) {
    // The second type makes the answer arrive as a PaymentResponseResult, with the order and
    // package ids already read when the command starts.
    routes.add<ResponsePaymentCommand, PaymentResponseResult>(ModuleName::PLAYER, "payment");
}

} // namespace duzeva::game
