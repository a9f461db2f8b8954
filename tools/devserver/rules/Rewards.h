#pragma once

#include "devserver/Rules.h"

#include <cstdint>
#include <random>
#include <string>

namespace duzeva::devserver {

struct World;

/// One thing that the server hands out: a level's reward, a balloon's, a chest's or a mystery depot's.
struct Reward {
    /// An object type ("material", "xp", "whistle", "extension", or one of the items kept in storage).
    std::string type;
    std::string definitionId;
    std::int64_t amount = 0;

    /// {"object_def_type", "object_def_id", "amount"}, as the client reads a reward.
    Value toValue() const;
    static Reward fromValue(const Value& reward);
};

/// Whether items of a type are kept in storage: buildings, decorations, flags, locomotives and wagons.
bool isStoredType(const std::string& type);

/// Gives a reward to the player. Returns false, and gives nothing, for a type that is neither a material,
/// experience, whistles, an extension nor an item that storage holds. A rewarded locomotive also joins the museum.
bool grantReward(const Turn& turn, const World& world, const Reward& reward);

/// A new id for something that the server hands out, such as a balloon or a chest: a decimal, never given before.
std::string nextServerId(const Turn& turn);

/// The player's level.
int playerLevel(const Turn& turn);

/// The server's dice, the same for the same turn: a test with a fixed clock sees the same draws each time.
std::mt19937 diceFor(const Turn& turn, std::string_view purpose);

} // namespace duzeva::devserver
