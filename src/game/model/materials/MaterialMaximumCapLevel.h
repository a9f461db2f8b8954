/*
 * Gives five ordered levels for how full a stock is, compared by their number. The constructor
 * that takes a number is private, so other code picks from the named constants.
 */
#pragma once

namespace duzeva::game {

/// How near a stock of material is to its cap.
class MaterialMaximumCapLevel {
public:
    /// Below 90% of the cap.
    static const MaterialMaximumCapLevel LEVEL0;
    /// From 90%, 95% and 98% of the cap.
    static const MaterialMaximumCapLevel LEVEL1;
    static const MaterialMaximumCapLevel LEVEL2;
    static const MaterialMaximumCapLevel LEVEL3;
    /// At the cap.
    static const MaterialMaximumCapLevel LEVEL4;

    // Equals LEVEL0, so a map entry that is created on access starts as OK.
    constexpr MaterialMaximumCapLevel() = default;

    constexpr int value() const { return _value; }
    constexpr bool isOK() const { return _value == 0; }
    // True for levels 1 to 3.
    constexpr bool isWarning() const { return !isOK() && !isMaximum(); }
    constexpr bool isMaximum() const { return _value == HIGHEST; }

    bool operator==(const MaterialMaximumCapLevel&) const = default;

private:
    static constexpr int HIGHEST = 4;

    constexpr explicit MaterialMaximumCapLevel(int value) : _value(value) {}

    int _value = 0;
};

// Defined out here because the class is still incomplete inside its own body, where a constexpr
// member of its own type cannot be initialized.
inline constexpr MaterialMaximumCapLevel MaterialMaximumCapLevel::LEVEL0{0};
inline constexpr MaterialMaximumCapLevel MaterialMaximumCapLevel::LEVEL1{1};
inline constexpr MaterialMaximumCapLevel MaterialMaximumCapLevel::LEVEL2{2};
inline constexpr MaterialMaximumCapLevel MaterialMaximumCapLevel::LEVEL3{3};
inline constexpr MaterialMaximumCapLevel MaterialMaximumCapLevel::LEVEL4{4};

} // namespace duzeva::game
