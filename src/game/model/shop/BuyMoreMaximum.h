#pragma once

namespace duzeva::game {

/// What holds a purchase of several copies at its largest count.
enum class BuyMoreLimit {
    /// Nothing said: the opener did not tell.
    None,
    /// The shop's most at a time.
    Shop,
    /// The price's own limit of copies owned.
    Item,
    /// The room left in the storage.
    Storage,
    /// What the owner can pay.
    Materials,
    /// The free flag places.
    FlagPlaces,
};

/// The largest number of copies that may be bought at once, and what holds it there.
struct BuyMoreMaximum {
    int count = 0;
    BuyMoreLimit limit = BuyMoreLimit::None;
};

} // namespace duzeva::game
