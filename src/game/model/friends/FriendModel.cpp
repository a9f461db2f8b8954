#include "game/model/friends/FriendModel.h"

#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::game {

std::vector<Ref<IFriendData>> FriendModel::getFriendsNearByMe(int count, const IFriendData* player) const {
    auto ranking = _friends;
    stableSort(ranking, [](const IFriendData* a, const IFriendData* b) { return a->xp() > b->xp(); });

    const auto ahead =
        std::ranges::count_if(ranking, [&](const IFriendData* other) { return other->xp() > player->xp(); });
    const auto taken = std::clamp<std::ptrdiff_t>(count, 0, std::ssize(ranking));
    const auto first = std::clamp<std::ptrdiff_t>(ahead - (count + 1) / 2, 0, std::ssize(ranking) - taken);
    return {ranking.begin() + first, ranking.begin() + first + taken};
}

} // namespace duzeva::game
