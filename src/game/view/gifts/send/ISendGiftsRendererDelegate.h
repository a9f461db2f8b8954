#pragma once

#include "game/model/friends/FriendCustomListEnum.h"
#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IDefinitionsDatabase;
class IPlayerModel;
class ITimeService;

/// What the rows of the send side of the gifts screen ask of it: the gift tiles, the friends to choose from and the
/// friends chosen. The send side is their context.
class ISendGiftsRendererDelegate : public virtual IViewControllerDelegate {
public:
    virtual IDefinitionsDatabase* definitionDatabase() const = 0;
    virtual IPlayerModel* playerModel() const = 0;
    virtual ITimeService* timeService() const = 0;
    /// A gift from the box is being passed on, rather than the gift of the day sent.
    virtual bool isResending() const = 0;

    /// A gift tile became the selected one; a locked gift is refused and the last one selected again.
    virtual void onSelectGift(bool selected) = 0;
    virtual void selectFriend(const std::string& friendId) = 0;
    virtual void deselectFriend(const std::string& friendId) = 0;
    virtual void onFriendAddGroup(const std::string& friendId, FriendCustomListEnum group) = 0;
    virtual void onFriendRemoveFromGroup(const std::string& friendId, FriendCustomListEnum group) = 0;
};

} // namespace duzeva::game
