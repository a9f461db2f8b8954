/*
 * Turns a request event for a special offer into a server request and feeds the offers of the
 * answer to the offer model. The registration at the end ties the event to the command; execute
 * only sends the message, and the rest happens in the response handler. Between the two the
 * context holds the command, so detain and release must stay paired. An answer that fails, is
 * empty or lacks the expected fields leaves the model as it was.
 */
#include "game/controller/shop/SpecialOfferCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/context/ICommand.h"
#include "core/net/IRequestMessage.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopEvents.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

/// Asks for the offer that is current under an id.
class SpecialOfferRequestMessage final : public core::IRequestMessage {
public:
    explicit SpecialOfferRequestMessage(std::string offerId) : _offerId(std::move(offerId)) {}

    std::string action() const override { return "api/data"; }
    // The action is a general data address, so the data variable names the actual query. Its last
    // part, get_current_so, is also the field that process looks for in the answer.
    Value variables() const override { return Value::map({{"data", "shop/get_current_so"}, {"so_id", _offerId}}); }
    std::string toString() const override { return "[SpecialOfferRequestMessage _offerId:'" + _offerId + "']"; }

private:
    std::string _offerId;
};

/// Fetches the current special offer of an id, and hands every offer of the answer to the model. It lives until the
/// answer comes, whatever it is.
class SpecialOfferRequestCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SpecialOfferRequestCommand>& c) {
        c.path("duzeva.game.controller.shop.SpecialOfferRequestCommand")
            .inject(&SpecialOfferRequestCommand::_event)
            .inject(&SpecialOfferRequestCommand::_connectionService)
            .inject(&SpecialOfferRequestCommand::_specialOfferModel)
            .inject(&SpecialOfferRequestCommand::_context);
    }

    void execute() override {
        // Detained before the message goes out, because the answer arrives after execute has
        // returned and its handler still needs the command's fields.
        _context->detain(this);
        const auto responder =
            _connectionService->sendRequestMessage(make<SpecialOfferRequestMessage>(_event->offerId));
        responder->onResponse().addOnce(bound(this, &SpecialOfferRequestCommand::onSpecialOfferResponse));
    }

private:
    void onSpecialOfferResponse(RequestMessageResponder* responder) {
        // Released ahead of the checks, so that no early return below can leave the command
        // detained.
        _context->release(this);
        const Ref<core::IResponseMessage> response = responder->response();
        const Ref<ResponseResults> results = responder->results();
        // Each pointer is tested before it is used, so the order of these conditions matters.
        if (!responder->success() || !response || !response->isOk() || !results || !results->done() ||
            results->resultData().empty()) {
            return;
        }
        for (const Ref<ResultData>& result : results->resultData()) {
            // Results of other modules in the same answer are passed over.
            if (result->module == ModuleName::SHOP) {
                process(result->data);
            }
        }
    }

    void process(const Value& data) {
        if (!ReflectUtil::hasField(data, "get_current_so")) {
            return;
        }
        const Value current = ReflectUtil::getObjectField(data, "get_current_so");
        if (!ReflectUtil::hasField(current, "special_offer")) {
            return;
        }
        const Value offers = ReflectUtil::getObjectField(current, "special_offer");
        for (const std::string& id : ReflectUtil::getFields(offers)) {
            const Value offer = ReflectUtil::getObjectField(offers, id, false);
            // A null entry is not passed on; the remaining ids are still applied.
            if (!offer.isNull()) {
                _specialOfferModel->updateOffer(id, offer);
            }
        }
    }

    Ref<SpecialOfferRequestEvent> _event;
    Ref<IConnectionService> _connectionService;
    Ref<ISpecialOfferModel> _specialOfferModel;
    Ref<core::IApplicationContext> _context;
};

} // namespace

void registerSpecialOffers(core::IApplicationContext& context) {
    context.mapCommand<SpecialOfferRequestEvent, SpecialOfferRequestCommand>(SpecialOfferRequestEvent::REQUEST);
}

} // namespace duzeva::game
