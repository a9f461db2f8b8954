#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class FriendVO;

/// Opens a friend's museum.
class FriendMuseumData final : public IViewData {
public:
    explicit FriendMuseumData(Ref<FriendVO> friendVO) : friendVO(std::move(friendVO)) {}

    /// May be null.
    Ref<FriendVO> friendVO;
};

} // namespace duzeva::game
