#pragma once

namespace duzeva::game {

/// What kind of train a record is, and whose. The server sends and expects these texts.
struct TrainType {
    // The player's own trains
    static constexpr const char* LOCAL = "local";
    static constexpr const char* IT = "it";
    static constexpr const char* DEPOT = "depot";
    /// Open for rebuilding, and in no slot meanwhile.
    static constexpr const char* CONSTRUCTION_YARD = "construction_yard";
    static constexpr const char* DESTROYED = "destroyed";

    // Visitors
    static constexpr const char* NPC = "npc";
    static constexpr const char* PROMO = "promo";
    /// Another player's international train, with a shipment for this one.
    static constexpr const char* FRIEND_IT = "friend_it";
    /// The copy of one of the player's international trains that calls at a contractor.
    static constexpr const char* CONTRACTOR_IT = "contractor_it";
    /// A non-player train at a friend's station.
    static constexpr const char* FRIEND_NPC = "friend_npc";
};

} // namespace duzeva::game
