#pragma once

#include <array>
#include <string>

namespace duzeva::game {

/// The fill and border colour of each cell state of the build grid, 0xRRGGBB, in the state order of the grid's record
/// (empty, full, valid, invalid, item_valid, item_invalid). A fill of -1 leaves such cells out. The game setting that
/// overrides them is read at start-up, before edit mode draws its first row.
class GridColors final {
public:
    static constexpr int STATES = 6;

    /// Triples of a state's name, fill and border, separated by commas, as the game setting holds them. A list that
    /// does not divide into triples changes nothing.
    static void init(const std::string& data);
    static bool isInvalid(int index);
    static unsigned getARGBColor(int index);
    static void reset();

    static std::array<int, STATES * 2> colors;
};

} // namespace duzeva::game
