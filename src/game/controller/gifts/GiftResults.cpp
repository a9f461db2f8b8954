/*
 * Turns the gifts in a player result into new entries in the gift box and a fresh time on the
 * friends who sent them. The registered route leads to the command, which hands the response data
 * to the gifts model; the sender ids that come back then drive both updates of the friend model.
 */
#include "game/controller/gifts/GiftResults.h"

#include "core/context/ICommand.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// Puts new gifts into the box and notes when their senders last gave one.
class ResponseGiftsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseGiftsCommand>& c) {
        c.path("duzeva.game.controller.response.gifts.ResponseGiftsCommand")
            .inject(&ResponseGiftsCommand::_response)
            .inject(&ResponseGiftsCommand::_giftsModel)
            .inject(&ResponseGiftsCommand::_friendModel)
            .inject(&ResponseGiftsCommand::_timeService);
    }

    void execute() override {
        const std::vector<std::string> senders = _giftsModel->addGifts(_response->data());
        // Read once for the whole batch, so its senders all get the same time.
        const double now = _timeService->currentServerTime();
        for (const std::string& friendId : senders) {
            // An id without a friend in the model is skipped here, yet it stays in the list passed
            // on below.
            if (const auto sender = _friendModel->getFriend(friendId)) {
                sender->lastReceivedGiftMs = now;
            }
        }
        _friendModel->updateGiftSenderList(senders);
    }

private:
    Ref<ResponseData> _response;
    Ref<GiftsModel> _giftsModel;
    Ref<FriendModel> _friendModel;
    Ref<ITimeService> _timeService;
};

} // namespace

void registerGiftResults(ResultRoutes& routes) {
    routes.add<ResponseGiftsCommand>(ModuleName::PLAYER, ModuleName::GIFT);
}

} // namespace duzeva::game
