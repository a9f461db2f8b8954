#pragma once

#include "game/core/ObjectType.h"
#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// One of the rewards in a chest.
struct ChestSpawnRewardDTO {
    int amount = 0;
    /// A material, experience, whistles, or the type of an item for the storage.
    std::string objectDefType;
    std::string objectDefId;
    /// "RARE" and "CUSTOM" rewards stand out in the chest's popup.
    std::string badge;
};

/// A chest at the player's station or at a friend's.
class ChestVO final : public Object {
public:
    explicit ChestVO(std::string chestId) : _chestId(std::move(chestId)) {}

    void update(double spawnTimeSecs, std::string defId, std::vector<ChestSpawnRewardDTO> rewards) {
        _spawnTimeSecs = spawnTimeSecs;
        _defId = std::move(defId);
        _rewards = std::move(rewards);
    }

    const std::string& chestId() const { return _chestId; }
    const std::string& defId() const { return _defId; }
    const std::vector<ChestSpawnRewardDTO>& rewards() const { return _rewards; }

    /// When it appears, in seconds of server time.
    double spawnTimeSecs() const { return _spawnTimeSecs; }
    bool isSpawned() const { return _isSpawned; }
    void spawn() { _isSpawned = true; }

    /// "player", or a friend's id. Empty when there was no friend to leave it with.
    const std::string& ownerId() const { return _ownerId; }
    void setOwnerId(std::string ownerId) { _ownerId = std::move(ownerId); }
    bool isFriendChest() const { return _ownerId != ObjectType::PLAYER; }

private:
    std::string _chestId;
    double _spawnTimeSecs = 0;
    std::string _defId;
    std::vector<ChestSpawnRewardDTO> _rewards;
    std::string _ownerId;
    bool _isSpawned = false;
};

} // namespace duzeva::game
