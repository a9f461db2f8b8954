/*
 * Lets code that handles IFriendData show the player too, by passing the calls on to the shared
 * player model.
 */
#pragma once

#include "game/model/friends/IFriendData.h"

namespace duzeva::game {

class IPlayerModel;

/// The player as a row among the friends.
class PlayerFriendDecorator final : public IFriendData {
public:
    explicit PlayerFriendDecorator(Ref<IPlayerModel> playerModel) : _playerModel(std::move(playerModel)) {}

    std::string id() const override;
    std::string firstName() const override;
    std::string fullName() const override;
    int level() const override;
    double xp() const override;
    // The flags that describe a friend's state are constant here; none of them consults the model.
    bool isNew() const override { return false; }
    bool isMrBill() const override { return false; }
    bool hasTrain() const override { return false; }
    bool canWakeup() const override { return false; }

    std::string facebookId() const override;
    std::string quillId() const override;

private:
    // Dereferenced without a check, so construct the row with a model that is not null.
    Ref<IPlayerModel> _playerModel;
};

} // namespace duzeva::game
