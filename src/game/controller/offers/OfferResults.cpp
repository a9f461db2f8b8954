/*
 * Turns the server's "bp" result of the offer module into a PackagesOffer and sets it on the
 * player model.
 */
#include "game/controller/offers/OfferResults.h"

#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// Makes the package offer that the server sends the player's current one.
class ResponseBeginnersPackageReceivedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseBeginnersPackageReceivedCommand>& c) {
        c.inject(&ResponseBeginnersPackageReceivedCommand::_response)
            .inject(&ResponseBeginnersPackageReceivedCommand::_playerModel)
            .inject(&ResponseBeginnersPackageReceivedCommand::_purchaseService);
    }

    // The offer is built from the raw answer and is given the purchase service as well, which is
    // why the command injects a service that it never calls itself.
    void execute() override { _playerModel->setPackageOffer(make<PackagesOffer>(_response->data(), _purchaseService)); }

private:
    Ref<ResponseData> _response;
    Ref<IPlayerModel> _playerModel;
    Ref<IPurchaseService> _purchaseService;
};

} // namespace

void registerOfferResults(ResultRoutes& routes) {
    // No response type is named, so the command's _response is the plain ResponseData.
    routes.add<ResponseBeginnersPackageReceivedCommand>(ModuleName::OFFER, "bp");
}

} // namespace duzeva::game
