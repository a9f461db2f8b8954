/*
 * Keeps the list of chests, decides when each one appears and turns their rewards into gains for
 * the player. Data comes in through init or update, is merged into the list by chest id, and is
 * followed by a pass that spawns what is due and sets one timer for the nearest chest still
 * waiting. When the timer fires, the same pass runs again. Lookups by owner or id show spawned
 * chests only. Paying out rewards and removing chests are separate steps, so a caller has to do
 * both.
 */
#include "game/model/station/ChestsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "core/util/ArrayUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/PlayerFriendDecorator.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/SectionEntries.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/ClassBuilder.h"

#include <algorithm>

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

/// The rewards of some chests, sorted by where they go.
struct RewardSums {
    // Sums over all the given chests, so 5 experience in one and 10 in another come out as a
    // single 15.
    explicit RewardSums(const std::vector<Ref<ChestVO>>& chests) {
        for (const auto& chest : chests) {
            for (const ChestSpawnRewardDTO& reward : chest->rewards()) {
                add(reward);
            }
        }
    }

    // Experience and whistles are plain totals, so their definition id is not used. A type that is
    // none of the three known ones is taken as an item for the storage and kept as its own entry,
    // not merged with others.
    void add(const ChestSpawnRewardDTO& reward) {
        if (reward.objectDefType == ObjectType::MATERIAL) {
            materials->addMaterial(reward.objectDefId, reward.amount);
        } else if (reward.objectDefType == ObjectType::WHISTLE) {
            whistles += reward.amount;
        } else if (reward.objectDefType == ObjectType::XP) {
            xp += reward.amount;
        } else {
            items.push_back(reward);
        }
    }

    Ref<MaterialsCollection> materials = make<MaterialsCollection>();
    double xp = 0;
    double whistles = 0;
    std::vector<ChestSpawnRewardDTO> items;
};

std::vector<ChestSpawnRewardDTO> parseRewards(const Value& list) {
    std::vector<ChestSpawnRewardDTO> rewards;
    for (const Value& reward : list.items()) {
        rewards.push_back({.amount = ReflectUtil::getIntField(reward, "amount"),
                           .objectDefType = ReflectUtil::getTextField(reward, "object_def_type"),
                           .objectDefId = ReflectUtil::getTextField(reward, "object_def_id"),
                           .badge = ReflectUtil::getTextField(reward, "badge")});
    }
    return rewards;
}

/// Each friend is drawn once, and the last one left gets all further chests.
std::string drawFriendId(std::vector<Ref<IFriendData>>& candidates) {
    // With nobody to draw, the id stays empty, and the chest then counts as a friend's chest
    // without an owner.
    if (candidates.empty()) {
        return {};
    }
    const auto drawn = candidates.begin() + core::ArrayUtils::getRandomIndex(candidates);
    // The id is copied before the erase, which makes the iterator invalid.
    const std::string id = (*drawn)->id();
    // With 3 candidates and 5 chests, the first three chests go to different friends, and the
    // fourth and fifth go to the same friend as the third.
    if (candidates.size() > 1) {
        candidates.erase(drawn);
    }
    return id;
}

} // namespace

void ChestsModel::describe(ClassBuilder<ChestsModel>& c) {
    c.inject(&ChestsModel::timeService)
        .inject(&ChestsModel::friendModel)
        .inject(&ChestsModel::playerModel)
        .inject(&ChestsModel::context)
        .preDestroy(&ChestsModel::destroy);
}

void ChestsModel::init(const Value& data) {
    // Null data leaves the list as it is, with no timer and no event.
    if (!data.isNull()) {
        parseData(data);
        // Chests that are already due at the start are marked as spawned without a CHEST_SPAWNED
        // event; CHESTS_UPDATED is still sent for each.
        spawnChest(true);
    }
}

void ChestsModel::update(const Value& data) {
    parseData(data);
    spawnChest(false);
    // Sent even if nothing spawned, because owners, times or rewards may have changed.
    announceUpdate();
}

void ChestsModel::destroy() {
    _chestVOs.clear();
    stopTimer();
}

// Merges the entries into the list. A known chest is changed in place and stays spawned if it was;
// a chest that the data does not mention is kept.
void ChestsModel::parseData(const Value& data) {
    // Fetched once for all entries, so that the draw can spread the chests of one message over
    // different friends.
    auto candidates = friendModel->getFriendsNearByMe(FRIENDS_MAX, make<PlayerFriendDecorator>(playerModel));
    for (const Value& entry : entriesOf(data)) {
        const auto chest = getOrCreateChest(ReflectUtil::getTextField(entry, "chest_id"));
        const double spawnTime = ReflectUtil::getFloatField(entry, "spawn_time");
        const std::string defId = ReflectUtil::getTextField(entry, "def_id");
        const std::string station = ReflectUtil::getTextField(entry, "station");
        if (station == ObjectType::PLAYER) {
            chest->setOwnerId(ObjectType::PLAYER);
        } else if (friendModel->getFriend(station)) {
            // The server placed it at this friend's, and takes it back only from there.
            chest->setOwnerId(station);
        } else {
            chest->setOwnerId(drawFriendId(candidates));
        }
        chest->update(spawnTime, defId, parseRewards(ReflectUtil::getArrayField(entry, "reward")));
    }
}

// Returns the object already in the list if there is one, so references held elsewhere see the new
// data too.
Ref<ChestVO> ChestsModel::getOrCreateChest(const std::string& chestId) {
    const auto known = std::ranges::find(_chestVOs, chestId, &ChestVO::chestId);
    return known != _chestVOs.end() ? *known : _chestVOs.emplace_back(make<ChestVO>(chestId));
}

void ChestsModel::spawnChest(bool initial) {
    // The old timer goes first, since this pass may be run by new data while a timer is still
    // waiting.
    stopTimer();
    std::optional<int> secondsToNext;
    // A copy, because a listener may collect a chest.
    for (const auto& chest : std::vector(_chestVOs)) {
        if (chest->isSpawned()) {
            continue;
        }
        // The server time is in milliseconds and the spawn time in seconds. Rounding down means
        // that a chest less than a second away gives 0 and still waits; the result turns negative
        // only once the time has passed.
        const int seconds = floorToInt(chest->spawnTimeSecs() - timeService->currentServerTime() / 1000);
        if (seconds >= 0) {
            // Keeps the shortest wait: 40 and then 15 leaves 15. The first chest found is compared
            // with itself.
            secondsToNext = std::min(seconds, secondsToNext.value_or(seconds));
            continue;
        }
        // Marked before the events go out, so that a listener can already find the chest through
        // getChest.
        chest->spawn();
        announceUpdate();
        // A chest with an empty owner counts as a friend's, so it gets no event of its own either.
        if (!initial && !chest->isFriendChest()) {
            context->dispatch(make<ChestModelEvent>(ChestModelEvent::CHEST_SPAWNED, chest->chestId()));
        }
    }
    if (secondsToNext) {
        // The extra second covers the fraction that was cut off.
        _newSpawnTimerId = core::TimeUtils::setTimeout(bound(this, &ChestsModel::scheduledSpawnChest),
                                                       toInt((*secondsToNext + 1.0) * 1000));
    }
}

void ChestsModel::scheduledSpawnChest() {
    // Not the initial pass, so a chest of the player's that comes due during play is announced by
    // id.
    spawnChest(false);
}

void ChestsModel::stopTimer() {
    // The id is reset to 0 as it is cleared, so the same timer is not cleared twice.
    core::TimeUtils::clearTimeout(std::exchange(_newSpawnTimerId, 0));
}

bool ChestsModel::isChestAtOwner(const std::string& ownerId) const {
    return !getChestsAtOwner(ownerId).empty();
}

std::vector<Ref<ChestVO>> ChestsModel::getChestsAtOwner(const std::string& ownerId) const {
    std::vector<Ref<ChestVO>> chests;
    std::ranges::copy_if(_chestVOs, std::back_inserter(chests),
                         [&](const ChestVO* chest) { return chest->isSpawned() && chest->ownerId() == ownerId; });
    return chests;
}

Ref<ChestVO> ChestsModel::getChest(const std::string& chestId) const {
    const auto found = std::ranges::find(_chestVOs, chestId, &ChestVO::chestId);
    // A chest that is known but not yet spawned gives null, just like an unknown id.
    return found != _chestVOs.end() && (*found)->isSpawned() ? *found : nullptr;
}

void ChestsModel::clickOutChestsAtOwner(const std::string& ownerId) {
    // Walks a separate list of the matches, so erasing from the model's own list does not disturb
    // the loop.
    for (const auto& chest : getChestsAtOwner(ownerId)) {
        std::erase(_chestVOs, chest);
    }
    announceUpdate();
}

void ChestsModel::clickOutChest(const std::string& chestId) {
    // For an unknown or unspawned chest this looks for null, which the list does not hold, so
    // nothing is removed; the update is announced all the same.
    std::erase(_chestVOs, getChest(chestId));
    announceUpdate();
}

Ref<MaterialsAndXpLoad> ChestsModel::createMaterialCollectionFromChestsRewards(const std::string& ownerId) const {
    const RewardSums sums(getChestsAtOwner(ownerId));
    // Items meant for the storage are left out, as the load has room for materials, experience and
    // whistles only.
    return make<MaterialsAndXpLoad>(sums.materials, sums.xp, sums.whistles);
}

void ChestsModel::processRewards(const std::vector<Ref<ChestVO>>& chests, IMaterialsModel* materialsModel,
                                 IStorageModel* storageModel, IPlayerModel* player) {
    // Works on the chests handed in and leaves the model's list alone; clickOutChest or
    // clickOutChestsAtOwner takes them out.
    const RewardSums sums(chests);
    for (const ChestSpawnRewardDTO& item : sums.items) {
        storageModel->addItem(ObjectType::PLAYER, item.objectDefType, item.objectDefId, item.amount);
    }
    materialsModel->addMaterials(ObjectType::PLAYER, sums.materials);
    // The player is not called for a sum of zero.
    if (sums.xp > 0) {
        player->incrementExperience(sums.xp);
    }
    if (sums.whistles > 0) {
        player->incrementWhistles(sums.whistles);
    }
}

void ChestsModel::announceUpdate() {
    context->dispatch(make<ChestModelEvent>(ChestModelEvent::CHESTS_UPDATED));
}

} // namespace duzeva::game
